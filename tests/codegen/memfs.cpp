/*
 * Serves the generator's two file openers from the maps of a MemoryFs instead of a disk. An input
 * reads from its own copy of the bytes, taken when it is opened, and an output gathers text in a
 * buffer that Commit stores under its path. Both kinds of file count themselves in the MemoryFs
 * while they live, which lets a test see whether all were closed, so the MemoryFs must outlive
 * them.
 */
#include "tests/codegen/memfs.h"

namespace kez::test {

namespace {

class MemoryInput : public MIFile {
public:
  MemoryInput(MemoryFs& fs, std::string path, std::string bytes)
      : Fs(fs), Path(std::move(path)), Bytes(std::move(bytes)) {
    ++Fs.OpenInputs;
  }
  ~MemoryInput() override { --Fs.OpenInputs; }

  bool IsOpen() override { return true; }
  std::string GetPath() override { return Path; }
  int ReadBlock(void*, int) override { return 0; }
  char* ReadLine(char*, int) override { return nullptr; }
  int GetChar() override {
    // The cast keeps a byte such as 0xFF at 255; a signed char would turn it into a negative
    // number.
    return Pos < Bytes.size() ? static_cast<unsigned char>(Bytes[Pos++]) : kEndOfInput;
  }

private:
  MemoryFs& Fs;
  std::string Path;
  std::string Bytes;
  std::size_t Pos = 0;
};

class MemoryOutput : public MOFile {
public:
  MemoryOutput(MemoryFs& fs, std::string path) : Fs(fs), Path(std::move(path)) { ++Fs.OpenOutputs; }
  ~MemoryOutput() override { --Fs.OpenOutputs; }

  bool IsOpen() override { return !Committed; }
  std::string GetPath() override { return Path; }
  bool WriteBlock(const void* data, int size) override {
    Bytes.append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    return true;
  }
  bool WriteText(const char* text) override {
    Bytes += text;
    return *text != '\0';
  }
  bool WriteChar(int c) override {
    Bytes += static_cast<char>(c);
    return true;
  }
  // Only a commit puts the bytes into the file system: output that is never committed is lost.
  bool Commit() override {
    if (Committed) return true;
    // Set before the failure check, so IsOpen answers false after a failed commit as well.
    Committed = true;
    if (Fs.FailCommit.count(Path)) return false;
    Fs.Files[Path] = Bytes;
    return true;
  }

private:
  MemoryFs& Fs;
  std::string Path;
  std::string Bytes;
  bool Committed = false;
};

}  // namespace

MIFile* MemoryFs::OpenInput(const char* path) {
  const auto found = Files.find(path);
  if (found == Files.end()) return nullptr;
  return new MemoryInput(*this, path, found->second);
}

MOFile* MemoryFs::OpenOutput(const char* path) {
  if (Uncreatable.count(path)) return nullptr;
  return new MemoryOutput(*this, path);
}

void MemoryFs::Install(TCodeGenerator& gen) {
  // Both openers keep this pointer, and the caller owns the file object they return.
  gen.OpenInput = [this](const char* path) { return OpenInput(path); };
  gen.OpenOutput = [this](const char* path) { return OpenOutput(path); };
}

}  // namespace kez::test
