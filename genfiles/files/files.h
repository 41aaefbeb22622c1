#pragma once
// The generator reads scripts through MIFile and writes generated text through MOFile; it never
// touches the file system itself. The disk implementations keep the Windows text-mode contract on
// every platform: reading delivers CR LF as LF, writing turns every LF into CR LF.
#include <cstddef>
#include <cstdio>
#include <string>

// GetChar's answer at the end of the input; every byte of the file, 0xFF included, comes back as
// 0..255, so a data byte never ends a script.
constexpr int kEndOfInput = -1;

class MIFile {
public:
  virtual ~MIFile() = default;
  virtual bool IsOpen() = 0;
  virtual std::string GetPath() = 0;
  // 1 when a whole block of size bytes was read, else 0.
  virtual int ReadBlock(void* buffer, int size) = 0;
  // The following line (at most size - 1 characters, line feed kept, NUL-terminated) or null.
  virtual char* ReadLine(char* buffer, int size) = 0;
  // The following byte as 0..255, or kEndOfInput.
  virtual int GetChar() = 0;
};

class MOFile {
public:
  virtual ~MOFile() = default;
  virtual bool IsOpen() = 0;
  virtual std::string GetPath() = 0;
  // True when all size bytes were written.
  virtual bool WriteBlock(const void* data, int size) = 0;
  // True when the text was written.
  virtual bool WriteText(const char* text) = 0;
  // Writes the low 8 bits of c; always true (failures show in Commit).
  virtual bool WriteChar(int c) = 0;
  // Flushes and closes the file. False when anything written since the open did not reach the
  // file (disk full, an I/O error); the object is closed either way.
  virtual bool Commit() = 0;
};

class MIDiskFile : public MIFile {
public:
  MIDiskFile() = default;
  MIDiskFile(const MIDiskFile&) = delete;
  MIDiskFile& operator=(const MIDiskFile&) = delete;
  ~MIDiskFile() override;

  // Opens path for reading. False, leaving an open stream untouched, when one is already open.
  bool Open(const char* path);
  void Close();

  bool IsOpen() override { return Stream != nullptr; }
  std::string GetPath() override { return Path; }
  int ReadBlock(void* buffer, int size) override;
  char* ReadLine(char* buffer, int size) override;
  int GetChar() override;

private:
  std::FILE* Stream = nullptr;
  std::string Path;
};

class MODiskFile : public MOFile {
public:
  MODiskFile() = default;
  MODiskFile(const MODiskFile&) = delete;
  MODiskFile& operator=(const MODiskFile&) = delete;
  ~MODiskFile() override;

  // Creates or truncates path. False, leaving an open stream untouched, when one is already open.
  bool Open(const char* path);
  void Close();

  bool IsOpen() override { return Stream != nullptr; }
  std::string GetPath() override { return Path; }
  bool WriteBlock(const void* data, int size) override;
  bool WriteText(const char* text) override;
  bool WriteChar(int c) override;
  bool Commit() override;

private:
  std::FILE* Stream = nullptr;
  std::string Path;
};

// The generator's default openers: an open disk file, or null when the path cannot be opened.
// Neither creates directories nor reports anything; the caller decides what null means.
MIFile* DefaultOpenInput(const char* path);
MOFile* DefaultOpenOutput(const char* path);
