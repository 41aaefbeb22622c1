// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// In-memory files for the tests, the fuzzer and the benchmarks: scripts are read from strings and
// generated text lands in strings, so a run never touches the disk. Bytes pass unchanged in both
// directions (no text-mode conversion), so the engine also meets the carriage returns that the
// disk layer would have folded away. The files offer the span operations as the disk files do,
// or, for the character path, only the character operations.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "files/files.h"

// Reads one text that it holds. PeekBuffered shows at most spanSize bytes ahead, so the copy's
// span path meets short and odd-sized views as well as long ones; with spanSize 0 there is no
// view at all and every character comes through GetChar.
class MIMemoryFile final : public MIFile {
public:
  static constexpr std::size_t kWholeText = std::string_view::npos;

  MIMemoryFile(std::string path, std::string bytes, std::size_t spanSize = kWholeText,
               int* openCount = nullptr);
  ~MIMemoryFile() override;
  MIMemoryFile(const MIMemoryFile&) = delete;
  MIMemoryFile& operator=(const MIMemoryFile&) = delete;

  bool IsOpen() override { return true; }
  std::string GetPath() override { return Path; }
  int ReadBlock(void* buffer, int size) override;
  char* ReadLine(char* buffer, int size) override;
  int GetChar() override;
  std::string_view PeekBuffered() override;
  void SkipBuffered(std::size_t count) override;

private:
  std::string Path;
  std::string Bytes;
  std::size_t SpanSize;
  int* OpenCount;
  std::size_t Pos = 0;
};

// Writes into a text of its own, which Commit hands to publish (unless the commit is to fail, as
// on a full disk). Without publish the bytes are only counted: a benchmark's output then takes no
// memory. With spans false the file has only the character operations (WriteSpan falls back to
// WriteChar, and there is no direct writing).
class MOMemoryFile final : public MOFile {
public:
  using TPublish = std::function<void(std::string&& bytes)>;

  MOMemoryFile(std::string path, TPublish publish, bool failCommit = false, bool spans = true,
               int* openCount = nullptr);
  ~MOMemoryFile() override;
  MOMemoryFile(const MOMemoryFile&) = delete;
  MOMemoryFile& operator=(const MOMemoryFile&) = delete;

  bool IsOpen() override { return Open; }
  std::string GetPath() override { return Path; }
  bool WriteBlock(const void* data, int size) override;
  bool WriteText(const char* text) override;
  bool WriteChar(int c) override;
  bool WriteSpan(const char* data, std::size_t size) override;
  std::span<char> BeginDirectWrite(std::size_t least) override;
  void EndDirectWrite(std::size_t used) override;
  bool Commit() override;

  // Bytes written so far.
  std::size_t Written() const { return Count; }

private:
  void Append(const char* data, std::size_t size);

  std::string Path;
  TPublish Publish;
  bool FailCommit;
  bool Spans;
  int* OpenCount;
  std::string Bytes;    // what was written (kept only with publish): Count bytes outside a direct write
  std::string Scratch;  // the room of direct writes that are only counted
  std::size_t Count = 0;
  bool Open = true;
};

// A map from path to bytes with the generator's two openers: scripts are read from it, and an
// output file lands in it when it is committed.
class TMemoryFileSystem {
public:
  // Scripts to read; committed outputs are stored here too.
  std::map<std::string, std::string> Files;
  // Paths that cannot be opened for output; an entry "PREFIX*" stands for every path that starts
  // with PREFIX.
  std::set<std::string> Uncreatable;
  // Paths (or "PREFIX*") whose commit fails, as on a full disk; their bytes stay out of Files.
  std::set<std::string> FailCommit;
  // The span operations (false: the character path), and the longest input view.
  bool Spans = true;
  std::size_t SpanSize = MIMemoryFile::kWholeText;
  // False: outputs are only counted (benchmarks), and Files never grows.
  bool KeepOutputs = true;
  int OpenInputs = 0;   // input files alive now
  int OpenOutputs = 0;  // output files alive now

  // The opened file, or null for a missing script or an uncreatable output.
  std::unique_ptr<MIFile> OpenInput(const char* path);
  std::unique_ptr<MOFile> OpenOutput(const char* path);
  // The two openers for a generator, bound to this file system (which must outlive them).
  std::function<std::unique_ptr<MIFile>(const char*)> InputOpener();
  std::function<std::unique_ptr<MOFile>(const char*)> OutputOpener();

  // True when path is in paths, literally or through a "PREFIX*" entry.
  static bool Matches(const std::set<std::string>& paths, const std::string& path);
};
