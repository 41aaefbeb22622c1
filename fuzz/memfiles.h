#pragma once
// In-memory files for the fuzzer and the micro-benchmarks: scripts are read from strings and
// generated text is written into strings, so a run never touches the disk. The bytes pass
// unchanged in both directions (no text-mode conversion): the engine then also meets the carriage
// returns that the disk layer would have folded away.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "files/files.h"

namespace kez::mem {

// Reads one string; the string must outlive the file. PeekSpan shows at most spanSize characters
// ahead and stops before a CR, as a buffered disk file does, so the copy's span path meets short
// and odd-sized views as well as long ones.
class TMemoryInput : public MIFile {
public:
  TMemoryInput(std::string path, std::string_view bytes,
               std::size_t spanSize = std::string_view::npos)
      : Path(std::move(path)), Bytes(bytes), SpanSize(spanSize) {}

  bool IsOpen() override { return true; }
  std::string GetPath() override { return Path; }

  int ReadBlock(void* buffer, int size) override {
    if (size <= 0 || Bytes.size() - Pos < static_cast<std::size_t>(size)) return 0;
    std::memcpy(buffer, Bytes.data() + Pos, static_cast<std::size_t>(size));
    Pos += static_cast<std::size_t>(size);
    return 1;
  }

  char* ReadLine(char* buffer, int size) override {
    if (size <= 0 || Pos == Bytes.size()) return nullptr;
    int used = 0;
    while (used < size - 1 && Pos < Bytes.size()) {
      const char c = Bytes[Pos++];
      buffer[used++] = c;
      if (c == '\n') break;
    }
    buffer[used] = '\0';
    return buffer;
  }

  int GetChar() override {
    return Pos < Bytes.size() ? static_cast<unsigned char>(Bytes[Pos++]) : kEndOfInput;
  }

  std::string_view PeekSpan() override {
    if (CrFreeEnd <= Pos) {
      // Searched once for each CR, not once for each view.
      const auto cr = Bytes.find('\r', Pos);
      CrFreeEnd = cr == std::string_view::npos ? Bytes.size() : cr;
    }
    return Bytes.substr(Pos, std::min(CrFreeEnd - Pos, SpanSize));
  }

  void SkipSpan(std::size_t count) override { Pos += count; }

private:
  std::string Path;
  std::string_view Bytes;
  std::size_t SpanSize;
  std::size_t Pos = 0;
  std::size_t CrFreeEnd = 0;  // the view ends here: the following CR or the end
};

// How an output file behaves when it is closed.
enum class TSinkMode {
  Keep,       // the bytes land in the file system's map
  Discard,    // only counted (benchmarks: no memory grows with the output)
  FailCommit  // the bytes are kept, but the close reports a failed write (a full disk)
};

// Writes into a string that the file system publishes when the file is committed or deleted, so a
// test sees what an abandoned run had written so far.
class TMemoryOutput : public MOFile {
public:
  TMemoryOutput(std::string path, std::string* target, TSinkMode mode)
      : Path(std::move(path)), Target(target), Mode(mode) {}
  ~TMemoryOutput() override { Publish(); }

  bool IsOpen() override { return Open; }
  std::string GetPath() override { return Path; }

  bool WriteBlock(const void* data, int size) override {
    if (!Open || size < 0) return false;
    Append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    return true;
  }

  bool WriteText(const char* text) override {
    if (!Open || !text) return false;
    Append(text, std::strlen(text));
    return *text != '\0';
  }

  bool WriteSpan(const char* data, std::size_t size) override {
    if (Open) Append(data, size);
    return true;
  }

  bool WriteChar(int c) override {
    if (!Open) return true;
    if (Mode == TSinkMode::Discard) {
      ++Count;
    } else {
      Bytes.push_back(static_cast<char>(c));
    }
    return true;
  }

  bool Commit() override {
    if (!Open) return true;
    Publish();
    return Mode != TSinkMode::FailCommit;
  }

  std::size_t Written() const { return Mode == TSinkMode::Discard ? Count : Bytes.size(); }

private:
  void Append(const char* data, std::size_t size) {
    if (Mode == TSinkMode::Discard) {
      Count += size;
    } else {
      Bytes.append(data, size);
    }
  }

  void Publish() {
    if (!Open) return;
    Open = false;
    if (Target) *Target = std::move(Bytes);
  }

  std::string Path;
  std::string* Target;
  TSinkMode Mode;
  std::string Bytes;
  std::size_t Count = 0;
  bool Open = true;
};

// A map from path to bytes with the two openers of the generator. An output path found in
// Refused cannot be opened; one whose name starts with FailPrefix fails when it is closed.
class TMemoryFileSystem {
public:
  std::map<std::string, std::string> Inputs;
  std::map<std::string, std::string> Outputs;
  TSinkMode Mode = TSinkMode::Keep;
  std::string RefusedPrefix;  // empty: every output opens
  std::string FailPrefix;     // empty: no output fails
  std::size_t SpanSize = std::string_view::npos;  // the inputs' PeekSpan limit

  MIFile* OpenInput(const char* path) {
    const auto found = Inputs.find(path ? path : "");
    if (found == Inputs.end()) return nullptr;
    return new TMemoryInput(found->first, found->second, SpanSize);
  }

  MOFile* OpenOutput(const char* path) {
    const std::string name = path ? path : "";
    if (StartsWith(name, RefusedPrefix)) return nullptr;
    const TSinkMode mode = StartsWith(name, FailPrefix) ? TSinkMode::FailCommit : Mode;
    std::string* target = Mode == TSinkMode::Discard ? nullptr : &Outputs[name];
    return new TMemoryOutput(name, target, mode);
  }

private:
  static bool StartsWith(const std::string& text, const std::string& prefix) {
    return !prefix.empty() && text.compare(0, prefix.size(), prefix) == 0;
  }
};

}  // namespace kez::mem
