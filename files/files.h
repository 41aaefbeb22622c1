// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The generator reads scripts through MIFile and writes generated text through MOFile; it never
// touches the file system itself. The disk implementations keep the Windows text-mode contract on
// every platform: reading delivers CR LF as LF, writing turns every LF into CR LF.
#include <cstddef>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/line_ends.h"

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

  // Buffered reading, for callers that copy long runs of text (the engine's copy of template
  // text): the bytes ahead as far as they are buffered, as they stand in the file. Where
  // FoldsCrLf, GetChar would deliver each CR LF among them as one LF; the caller folds them
  // itself, and leaves a CR at the end of the view to GetChar, which sees the byte after it.
  // Empty when nothing is buffered and at the end; the caller then goes on with GetChar. Valid
  // up to the following call on the file.
  virtual std::string_view PeekBuffered() { return {}; }
  // Passes over count bytes of the view PeekBuffered gave (count <= its size).
  virtual void SkipBuffered(std::size_t count) { (void)count; }
  virtual bool FoldsCrLf() const { return false; }
  // The file is not read for a while (a script it includes runs): it may give back its buffer,
  // and reads its bytes again when it is read next.
  virtual void Suspend() {}
};

class MOFile {
public:
  virtual ~MOFile() = default;
  virtual bool IsOpen() = 0;
  virtual std::string GetPath() = 0;
  // Writes size bytes as they stand; false when the file is closed or a write has failed (the
  // failures show in Commit in any case).
  virtual bool WriteBlock(const void* data, int size) = 0;
  // True when the text was written.
  virtual bool WriteText(const char* text) = 0;
  // Writes the low 8 bits of c; always true (failures show in Commit).
  virtual bool WriteChar(int c) = 0;
  // Writes size characters as WriteChar would, one after the other; always true (failures show
  // in Commit).
  virtual bool WriteSpan(const char* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) WriteChar(static_cast<unsigned char>(data[i]));
    return true;
  }
  // Direct writing, for callers that copy long runs of text (the engine's copy of template text):
  // room for at least least bytes (least <= kMaxDirectLeast) in the file's own block, to be
  // filled with the bytes as the file stores them: the caller turns each line feed into CR LF
  // where ConvertsLineFeeds. Empty when the file has no block of its own; the caller then uses
  // WriteSpan. Valid up to the following call on the file.
  static constexpr std::size_t kMaxDirectLeast = 4096;
  virtual std::span<char> BeginDirectWrite(std::size_t least) {
    (void)least;
    return {};
  }
  // The first used bytes of the room BeginDirectWrite gave are written (used <= its size).
  virtual void EndDirectWrite(std::size_t used) { (void)used; }
  // True when every line feed written reaches the file as CR LF (text mode).
  virtual bool ConvertsLineFeeds() const { return false; }
  // Flushes and closes the file. False when anything written since the open did not reach the
  // file (disk full, an I/O error); the object is closed either way.
  virtual bool Commit() = 0;
  // Why a write or the Commit failed, as the system says it ("No space left on device"); empty
  // while nothing failed, or when the file does not know.
  virtual std::string FailureReason() const { return {}; }
};

// Reads through a buffer of its own, so that PeekBuffered can show the text ahead.
class MIDiskFile final : public MIFile {
public:
  static constexpr std::size_t kDefaultBufferSize = 64 * 1024;

  // bufferSize: bytes read from the file at a time (at least 1).
  explicit MIDiskFile(std::size_t bufferSize = kDefaultBufferSize);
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
  std::string_view PeekBuffered() override;
  void SkipBuffered(std::size_t count) override;
  bool FoldsCrLf() const override { return true; }
  // Moves the stream back over the bytes buffered and not yet read, and frees the buffer: an
  // include chain holds one buffer, not one a level.
  void Suspend() override;

private:
  // True when a byte is buffered, reading the following block of the file when none is left.
  bool Fill() { return Pos < End || Refill(); }
  bool Refill();

  std::FILE* Stream = nullptr;
  std::string Path;
  std::size_t BufferSize;
  // The file's bytes as read, CR LF not yet folded. Allocated at the first read and not
  // zero-filled: a script open costs no more than the bytes it reads.
  std::unique_ptr<char[]> Buffer;
  std::size_t Pos = 0;       // the following byte
  std::size_t End = 0;       // the end of the bytes read
};

class TBlockWriter;

// Small files are written a block at a time as the text comes; once a file has grown past a few
// megabytes, a thread of its own writes the following blocks while the text goes on
// (files/block_writer.h).
class MODiskFile final : public MOFile {
public:
  explicit MODiskFile(TLineEnds lineEnds = TLineEnds::CrLf);
  MODiskFile(const MODiskFile&) = delete;
  MODiskFile& operator=(const MODiskFile&) = delete;
  ~MODiskFile() override;

  // Creates or truncates path. False, leaving an open file untouched, when one is already open.
  bool Open(const char* path);
  void Close();

  bool IsOpen() override { return Fd >= 0; }
  std::string GetPath() override { return Path; }
  bool WriteBlock(const void* data, int size) override;
  bool WriteText(const char* text) override;
  bool WriteChar(int c) override;
  bool WriteSpan(const char* data, std::size_t size) override;
  std::span<char> BeginDirectWrite(std::size_t least) override;
  void EndDirectWrite(std::size_t used) override { PendingSize += used; }
  bool ConvertsLineFeeds() const override { return LineEnds == TLineEnds::CrLf; }
  bool Commit() override;
  std::string FailureReason() const override;

private:
  // Passes the full block on: writes it, or hands it to the writer thread and takes the
  // following one.
  void PassPending();
  // Writes what is pending and waits for the writer thread to write the rest and end.
  void WriteRest();
  // Keeps the first failure's errno (0: none).
  void Note(int error);
  bool Failed() const;

  TLineEnds LineEnds;
  int Fd = -1;
  std::string Path;
  // Text goes to Pending, and from there to the file a block at a time: one system call for a
  // block, not one for each character or run.
  std::unique_ptr<char[]> OwnBlock;  // Pending until a writer thread gives its blocks
  char* Pending = nullptr;  // written, line ends converted, not yet handed on
  std::size_t PendingCapacity = 0;
  std::size_t PendingSize = 0;
  std::size_t WrittenSize = 0;  // bytes written before a writer thread started
  bool InRing = false;          // Pending is a block of the writer thread
  bool MayWriteBehind = true;   // false when the writer thread could not be had for the file
  TBlockWriter* Behind = nullptr;  // the writer thread, while the file has it
  int Failure = 0;  // errno of the first write or close that failed since the open
};

// The rest of file's text, to its end, as GetChar would deliver it; a buffer at a time where the
// file shows its buffer.
std::string ReadRestOfText(MIFile& file);

// The generator's default openers: an open disk file, or null when the path cannot be opened.
// Neither creates directories nor reports anything; the caller decides what null means.
std::unique_ptr<MIFile> DefaultOpenInput(const char* path);
std::unique_ptr<MOFile> DefaultOpenOutput(const char* path);
