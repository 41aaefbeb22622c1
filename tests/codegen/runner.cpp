// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "tests/codegen/runner.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace kez::test {

namespace {

// Input buffers this small put a block boundary inside or in front of most constructs of a case.
constexpr std::size_t kDiskBufferSize = 29;

// A path of a test case as a path below the scratch folder; empty for anything that might leave
// it (the disk path only runs the tables, whose paths are plain).
std::filesystem::path Below(const std::filesystem::path& root, const std::string& path) {
  std::string relative = path;
  while (!relative.empty() && relative.front() == '/') relative.erase(0, 1);
  if (relative.empty()) return {};
  for (const char c : relative) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '.' || c == '_' || c == '-' || c == '/';
    if (!plain) return {};
  }
  for (const auto& part : std::filesystem::path(relative))
    if (part == "..") return {};
  return root / relative;
}

// What the engine wrote, read back from a disk file: each CR LF that the text mode made of a line
// feed is a line feed again. A line feed without its CR is marked, so that no case can pass over
// a file that broke the text mode.
std::string FromTextMode(const std::string& bytes) {
  std::string text;
  for (const char c : bytes) {
    if (c == '\n') {
      if (!text.empty() && text.back() == '\r')
        text.pop_back();
      else
        text += "<LF without CR>";
    }
    text += c;
  }
  return text;
}

// A disk input counted as the file system's inputs are.
class CountedInput : public MIFile {
public:
  CountedInput(std::unique_ptr<MIDiskFile> file, int& count) : File(std::move(file)), Count(count) { ++Count; }
  ~CountedInput() override { --Count; }
  bool IsOpen() override { return File->IsOpen(); }
  std::string GetPath() override { return File->GetPath(); }
  int ReadBlock(void* buffer, int size) override { return File->ReadBlock(buffer, size); }
  char* ReadLine(char* buffer, int size) override { return File->ReadLine(buffer, size); }
  int GetChar() override { return File->GetChar(); }
  std::string_view PeekBuffered() override { return File->PeekBuffered(); }
  void SkipBuffered(std::size_t count) override { File->SkipBuffered(count); }
  bool FoldsCrLf() const override { return File->FoldsCrLf(); }
  void Suspend() override { File->Suspend(); }

private:
  std::unique_ptr<MIDiskFile> File;
  int& Count;
};

// A disk output whose committed bytes are read back into the file system under the engine's path.
class CountedOutput : public MOFile {
public:
  CountedOutput(std::unique_ptr<MODiskFile> file, std::string enginePath, TMemoryFileSystem& fs)
      : File(std::move(file)), EnginePath(std::move(enginePath)), Fs(fs) {
    ++Fs.OpenOutputs;
  }
  ~CountedOutput() override { --Fs.OpenOutputs; }
  bool IsOpen() override { return File->IsOpen(); }
  std::string GetPath() override { return EnginePath; }
  bool WriteBlock(const void* data, int size) override { return File->WriteBlock(data, size); }
  bool WriteText(const char* text) override { return File->WriteText(text); }
  bool WriteChar(int c) override { return File->WriteChar(c); }
  bool WriteSpan(const char* data, std::size_t size) override { return File->WriteSpan(data, size); }
  std::span<char> BeginDirectWrite(std::size_t least) override { return File->BeginDirectWrite(least); }
  void EndDirectWrite(std::size_t used) override { File->EndDirectWrite(used); }
  bool ConvertsLineFeeds() const override { return File->ConvertsLineFeeds(); }
  bool Commit() override {
    if (!File->IsOpen()) return true;
    const std::string diskPath = File->GetPath();
    if (!File->Commit() || TMemoryFileSystem::Matches(Fs.FailCommit, EnginePath)) return false;
    Fs.Files[EnginePath] = FromTextMode(ReadFileBytes(diskPath));
    return true;
  }

private:
  std::unique_ptr<MODiskFile> File;
  std::string EnginePath;
  TMemoryFileSystem& Fs;
};

}  // namespace

// The disk path: a script is written to the scratch folder when the engine opens it, and an output
// file goes to the disk and, once committed, back into the file system.
class DiskMirror {
public:
  explicit DiskMirror(TMemoryFileSystem& fs) : Fs(fs) {}

  std::unique_ptr<MIFile> OpenInput(const char* path) {
    const auto found = Fs.Files.find(path);
    const std::filesystem::path disk = Below(Dir.Path(), path);
    if (found == Fs.Files.end() || disk.empty()) return nullptr;
    std::filesystem::create_directories(disk.parent_path());
    WriteFileBytes(disk, found->second);
    auto file = std::make_unique<MIDiskFile>(kDiskBufferSize);
    if (!file->Open(disk.c_str())) return nullptr;
    return std::make_unique<CountedInput>(std::move(file), Fs.OpenInputs);
  }

  std::unique_ptr<MOFile> OpenOutput(const char* path) {
    const std::filesystem::path disk = Below(Dir.Path(), path);
    if (disk.empty() || TMemoryFileSystem::Matches(Fs.Uncreatable, path)) return nullptr;
    std::filesystem::create_directories(disk.parent_path());
    auto file = std::make_unique<MODiskFile>();
    if (!file->Open(disk.c_str())) return nullptr;
    return std::make_unique<CountedOutput>(std::move(file), path, Fs);
  }

private:
  TMemoryFileSystem& Fs;
  TempDir Dir;
};

ScriptRunner::ScriptRunner(TFilePath path) {
  Fs.Spans = path != TFilePath::Characters;
  if (path == TFilePath::Disk) {
    Disk = std::make_unique<DiskMirror>(Fs);
    Gen.OpenInput = [this](const char* name) { return Disk->OpenInput(name); };
    Gen.OpenOutput = [this](const char* name) { return Disk->OpenOutput(name); };
  } else {
    Gen.OpenInput = Fs.InputOpener();
    Gen.OpenOutput = Fs.OutputOpener();
  }
}

ScriptRunner::~ScriptRunner() = default;

bool ScriptRunner::Run(const std::string& script, const std::string& name) {
  Fs.Files[Gen.ScriptDir.empty() ? name : Gen.ScriptDir + "/" + name] = script;
  try {
    Gen.RunScript(name.c_str());
    return true;
  } catch (const EHostError& error) {
    HostError = error.Message();
    ++HostErrors;
    return false;
  }
}

std::string ScriptRunner::OnlyError() const {
  if (Boxes.Messages().size() != 1) return "(" + std::to_string(Boxes.Messages().size()) + " boxes)";
  const std::string& box = Boxes.Messages().front();
  const std::string caption = "Genwright: ";
  return box.compare(0, caption.size(), caption) == 0 ? box.substr(caption.size()) : box;
}

std::string ScriptRunner::Output(const std::string& path) const {
  const auto found = Fs.Files.find(path);
  return found == Fs.Files.end() ? "(no file)" : found->second;
}

namespace {

const char* NameOf(TFilePath path) {
  switch (path) {
    case TFilePath::Characters: return "Characters";
    case TFilePath::Spans: return "Spans";
    case TFilePath::Disk: return "Disk";
  }
  return "Unknown";
}

}  // namespace

std::string PathName(const ::testing::TestParamInfo<TFilePath>& info) { return NameOf(info.param); }

void PrintTo(TFilePath path, std::ostream* os) { *os << NameOf(path); }

std::string TracedRun(ScriptRunner& run, const std::string& script) {
  char* data = nullptr;
  std::size_t size = 0;
  run.Gen.TraceFile = open_memstream(&data, &size);
  run.Run(script);
  EXPECT_EQ(run.Gen.TraceFile, nullptr);  // the run closed it
  std::string text(data, size);
  std::free(data);
  return text;
}

}  // namespace kez::test
