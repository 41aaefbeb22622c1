// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// Bad input through the real command: every row runs the built genwright on a script made for it,
// under a memory limit and a timeout, and checks that the run ends with exactly one message of the
// "..., Line %d, File %s" form, a failing exit status, and the output written before the error
// still on disk.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "tests/robustness/child.h"
#include "tests/support/testsupport.h"

namespace fs = std::filesystem;
using kez::test::ChildLimits;
using kez::test::ChildResult;
using kez::test::ReadFileBytes;
using kez::test::TempDir;
using kez::test::TreeImage;
using kez::test::WriteFileBytes;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

constexpr std::size_t kMiB = 1 << 20;
// Address space for one run; the sanitizers reserve terabytes of shadow, so they go without and
// are held to the peak-memory check alone.
constexpr unsigned long long kAddressSpace = 1024ull * kMiB;
constexpr long kPeakMemoryKb = 1536 * 1024;
constexpr unsigned long long kFileSizeLimit = 64 * 1024;
// A limit a long output passes only after a thread of its own has taken over its writes.
constexpr unsigned long long kLateFileSizeLimit = 8 * kMiB;

// Every script that writes starts like this; the line "kept line" reaches out.txt before the
// fault that follows on line 4.
const std::string kPrologue = "##SCRIPT robust;\n##begin\n##fopen out.txt\nkept line\n";
const std::string kKept = "kept line\r\n";

std::string CrLf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

std::string Repeat(const std::string& piece, std::size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

// Numbered lines of about 40 bytes, more than the file-size limit lets through.
std::string ManyLines(std::size_t count) {
  std::string out;
  char line[64];
  for (std::size_t i = 0; i < count; ++i) {
    std::snprintf(line, sizeof line, "line %06zu of text that does not fit\n", i);
    out += line;
  }
  return out;
}

enum class Setup {
  Plain,             // -s DIR -o DIR/out
  NoOutputDir,       // -s DIR only: fopen names are used as they stand
  MissingOutputDir,  // -o names a directory that does not exist
  ReadOnlyOutput,    // out.txt exists, read-only, and the run is not privileged
  OutputIsDirectory, // out/sub is a directory
  FileSizeLimit,     // the child may write at most kFileSizeLimit bytes to a file
  FullDiskOverOldOutput,  // the file-size limit, and out.txt holds "old content\n"
  LateFullDiskOverOldOutput,  // the same with kLateFileSizeLimit
  ScriptAlias,       // alias.inf is a hard link to main.inf
  SpecialInputs,     // fifo.inf is a FIFO, zero a symbolic link to /dev/zero
  OutputIsAFifo,     // out/pipe.txt is a FIFO nobody reads
  StandardOutputFull,        // genwright's standard output is /dev/full
  StandardOutputReaderGone,  // its standard output is a pipe nobody reads any more
  StandardErrorFull,         // its standard error is /dev/full
  LinksOut,          // out/editor.cpp links to ../victim.txt, out/res to ../elsewhere (a folder)
  FolderLocked,      // another run holds the lock of out
  DeadRunJournal,    // a run killed in out left its journal and a temporary file
};

struct ExpectedOutput {
  std::string Name{};  // below the output directory
  std::string Bytes{};
  bool PrefixOnly = false;  // a full disk: the file holds a prefix, at least MinSize bytes
  std::size_t MinSize = 0;
};

// Script files of a row: name and bytes.
using ScriptFiles = std::vector<std::pair<std::string, std::string>>;

struct BadInput {
  const char* Name = "";
  std::function<ScriptFiles()> Scripts{};  // built when the row runs: some are large
  Setup Kind = Setup::Plain;
  int ExitStatus = 1;
  std::string Message{};  // the text before ", Line"; empty: no message at all
  int Line = 0;          // -1: Message is the whole message, without line and file
  std::string File = "{dir}/main.inf";
  std::vector<ExpectedOutput> Outputs{};
  bool ExactOutputSet = true;  // no file but Outputs in the output directory
  std::string StandardErrorHas{};  // a text the standard error must contain
  std::string StandardOutputHas{};  // a text the standard output must contain
  std::vector<std::string> Options{};  // before SCRIPT
  std::string Script = "main.inf";
};

void PrintTo(const BadInput& row, std::ostream* os) { *os << row.Name; }

ScriptFiles Main(std::string bytes) { return {{"main.inf", std::move(bytes)}}; }

std::vector<BadInput> Table() {
  const std::string deepIf = Repeat("##if a = a begin\n", 100000);
  const std::string tooMany = "##SCRIPT robust;\n##begin\n##fopen out.txt\n" + ManyLines(20000);
  // The output file's earlier contents survive a write that does not fit.
  const ExpectedOutput fullDisk{"out.txt", "old content\n"};
  return {
      {.Name = "WellFormedControl", .Scripts = [] { return Main(kPrologue + "##end.\n"); },
       .ExitStatus = 0, .Outputs = {{"out.txt", kKept}}},
      {.Name = "ScriptNotFound", .Scripts = [] { return ScriptFiles{}; },
       .Message = "Input script file: main.inf Not found.", .Line = -1},
      {.Name = "EmptyFile", .Scripts = [] { return Main(""); }, .Message = "End of File encoured"},
      {.Name = "ByteOrderMarkAndCrLf",
       .Scripts = [] { return Main("\xEF\xBB\xBF" + CrLf(kPrologue + "##end.\n")); },
       .Message = "Expected \"Name\""},
      {.Name = "CrLfScript", .Scripts = [] { return Main(CrLf(kPrologue + "##x = (1;\n")); },
       .Message = "Expected \")\"", .Line = 4, .Outputs = {{"out.txt", kKept}}},
      {.Name = "LoneCrLineEnds", .Scripts = [] { return Main("##SCRIPT robust;\r##begin\r##end.\r"); },
       .Message = "Expected \"Name\""},
      {.Name = "UnterminatedQuotedText", .Scripts = [] { return Main(kPrologue + "##x = \"abc\n"); },
       .Message = "End of File encoured", .Line = 5,
       .Outputs = {{"out.txt", kKept}}},
      {.Name = "UnterminatedReferenceInText",
       .Scripts = [] { return Main(kPrologue + "text @Target\n"); },
       .Message = "End of File encoured", .Line = 5,
       .Outputs = {{"out.txt", kKept + "text "}}},
      // A reference without its closing '@' inside a quoted text stays as it stands.
      {.Name = "UnterminatedReferenceInQuotedText",
       .Scripts = [] { return Main(kPrologue + "##x = \"a@bc\";\n[@x@]\n##x = (1;\n"); },
       .Message = "Expected \")\"", .Line = 6,
       .Outputs = {{"out.txt", kKept + "[a@bc]\r\n"}}},
      {.Name = "UnterminatedFileName",
       .Scripts = [] { return Main(kPrologue + "##fopen \"second.txt\n"); },
       .Message = "End of File encoured", .Line = 5,
       .Outputs = {{"out.txt", kKept}}},
      {.Name = "UnterminatedBlock",
       .Scripts = [] { return Main(kPrologue + "##if a = a begin\ninside\n"); },
       .Message = "End of File encoured", .Line = 6,
       .Outputs = {{"out.txt", kKept + "inside\r\n"}}},
      {.Name = "UnterminatedMainBlock", .Scripts = [] { return Main(kPrologue); },
       .Message = "End of File encoured", .Line = 4,
       .Outputs = {{"out.txt", kKept}}},
      {.Name = "UnterminatedIf", .Scripts = [] { return Main(kPrologue + "##if a = a\n##end.\n"); },
       .Message = "Expected \"BEGIN\"", .Line = 4,
       .Outputs = {{"out.txt", kKept}}},
      {.Name = "UnterminatedParenthesis",
       .Scripts = [] { return Main(kPrologue + "##x = (1 + 2\n##end.\n"); },
       .Message = "Expected \")\"", .Line = 4, .Outputs = {{"out.txt", kKept}}},
      {.Name = "UnterminatedCall",
       .Scripts = [] { return Main(kPrologue + "##x = CreateDir(\"d\"\n"); },
       .Message = "End of File encoured", .Line = 5,
       .Outputs = {{"out.txt", kKept}}},
      {.Name = "ScriptEndsAtFinalDot", .Scripts = [] { return Main(kPrologue + "##end."); },
       .Message = "End of File encoured", .Line = 4,
       .Outputs = {{"out.txt", kKept}}},
      {.Name = "IncludeNotFound",
       .Scripts = [] { return Main(kPrologue + "##include nothere.inf\n##end.\n"); },
       .Message = "Input script file: \"nothere.inf\" not found", .Line = 4,
       .File = "{dir}/nothere.inf", .Outputs = {{"out.txt", kKept}}},
      {.Name = "ErrorInIncludedScript",
       .Scripts =
           [] {
             return ScriptFiles{{"main.inf", kPrologue + "##include bad.inf\n##end.\n"},
                            {"bad.inf", "##SCRIPT bad;\n##begin\nbad text\n##x = (1;\n"}};
           },
       // An included script counts from 1: the line feed of the include line is still the
       // current character when its first character is read.
       .Message = "Expected \")\"", .Line = 4, .File = "{dir}/bad.inf",
       .Outputs = {{"out.txt", kKept + "bad text\r\n"}}},
      // The included script closes the shared output file and opens another: the including
      // script then writes into that one, and the closed file is never touched again.
      {.Name = "IncludedScriptSwitchesOutput",
       .Scripts =
           [] {
             return ScriptFiles{{"main.inf", kPrologue + "##include inc.inf\n##x = 1;\nafter\n##x = (1;\n"},
                            {"inc.inf", "##SCRIPT inc;\n##begin\ninto shared\n##fclose out.txt\n"
                                        "##fopen second.txt\nin second\n##end.\n"}};
           },
       .Message = "Expected \")\"", .Line = 7,
       .Outputs = {{"out.txt", kKept + "into shared\r\n"}, {"second.txt", "in second\r\nafter\r\n"}}},
      // The nesting limit is 200 levels and the main block is the first: the 200th if (line
      // 4 + 199) is one too many.
      {.Name = "NestedBlocks100000", .Scripts = [deepIf] { return Main(kPrologue + deepIf); },
       .Message = "Nesting too deep (limit is 200)", .Line = 4 + 199,
       .Outputs = {{"out.txt", kKept}}},
      {.Name = "NestedSkippedBlocks100000",
       .Scripts = [deepIf] { return Main(kPrologue + "##if a # a begin\n" + deepIf); },
       .Message = "Nesting too deep (limit is 200)", .Line = 4 + 199,
       .Outputs = {{"out.txt", kKept}}},
      {.Name = "NestedParentheses100000",
       .Scripts =
           [] {
             return Main(kPrologue + "##x = " + Repeat("(", 100000) + "1" + Repeat(")", 100000) +
                         ";\n##end.\n");
           },
       .Message = "Nesting too deep (limit is 200)", .Line = 4,
       .Outputs = {{"out.txt", kKept}}},
      {.Name = "ScriptIncludesItself",
       .Scripts = [] { return Main("##SCRIPT self;\n##begin\n##include main.inf\n##end.\n"); },
       .Message = "Nesting too deep (limit is 200)", .Line = 2},
      {.Name = "TextLine64MiB",
       .Scripts = [] { return Main(kPrologue + std::string(64 * kMiB, 'x') + "\n##x = (1;\n"); },
       .Message = "Expected \")\"", .Line = 5,
       .Outputs = {{"out.txt", kKept + std::string(64 * kMiB, 'x') + "\r\n"}}},
      {.Name = "StatementLine64MiB",
       .Scripts =
           [] {
             return Main(kPrologue + "##x = \"" + std::string(64 * kMiB, 'A') +
                         "\";\n##x = (1;\n");
           },
       .Message = "Expected \")\"", .Line = 5, .Outputs = {{"out.txt", kKept}}},
      {.Name = "MacroNameAndValue16MiB",
       .Scripts =
           [] {
             const std::string name(16 * kMiB, 'N');
             const std::string value(16 * kMiB, 'V');
             return Main(kPrologue + "##" + name + " = \"" + value + "\";\n[@" + name +
                         "@]\n##x = (1;\n");
           },
       .Message = "Expected \")\"", .Line = 6,
       .Outputs = {{"out.txt", kKept + "[" + std::string(16 * kMiB, 'V') + "]\r\n"}}},
      {.Name = "NulFfSubAndLoneCrInText",
       .Scripts =
           [] {
             return Main(kPrologue + std::string("a\0b\xFF" "c\x1A" "d\re\n", 10) + "##x = (1;\n");
           },
       .Message = "Expected \")\"", .Line = 5,
       .Outputs = {{"out.txt", kKept + std::string("a\0b\xFF" "c\x1A" "de\r\n", 10)}}},
      {.Name = "NulInStatement",
       .Scripts = [] { return Main(kPrologue + std::string("##\0\n##end.\n", 11)); },
       .Message = "Expected \"Name\"", .Line = 4,
       .Outputs = {{"out.txt", kKept}}},
      {.Name = "FfInStatement", .Scripts = [] { return Main(kPrologue + "##\xFF\n##end.\n"); },
       .Message = "Expected \"Name\"", .Line = 4,
       .Outputs = {{"out.txt", kKept}}},
      {.Name = "OutputDirectoryMissing",
       .Scripts = [] { return Main("##SCRIPT robust;\n##begin\n##fopen missing/deeper/out.txt\n"); },
       .Message = "Fault to open file: {out}/missing/deeper/out.txt", .Line = 2},
      // genwright itself refuses an output directory that does not exist: a bad command line.
      {.Name = "CommandLineOutputDirectoryMissing",
       .Scripts = [] { return Main(kPrologue + "##end.\n"); }, .Kind = Setup::MissingOutputDir,
       .ExitStatus = 2, .StandardErrorHas = "{dir}/missing/deeper"},
      {.Name = "OutputFileReadOnly", .Scripts = [] { return Main(kPrologue + "##end.\n"); },
       .Kind = Setup::ReadOnlyOutput, .Message = "Fault to open file: {out}/out.txt",
       .Line = 2, .Outputs = {{"out.txt", "old content\n"}}},
      {.Name = "OutputPathIsDirectory",
       .Scripts = [] { return Main("##SCRIPT robust;\n##begin\n##fopen sub\nkept line\n##end.\n"); },
       .Kind = Setup::OutputIsDirectory, .Message = "Fault to open file: {out}/sub",
       .Line = 2},
      // A write past the file-size limit fails as on a full disk; the message names the reason.
      {.Name = "DiskFullAtFclose",
       .Scripts = [tooMany] { return Main(tooMany + "##fclose out.txt\n##end.\n"); },
       .Kind = Setup::FullDiskOverOldOutput, .Message = "Fault to write file: {out}/out.txt: File too large",
       .Line = 3 + 20000, .Outputs = {fullDisk}},
      {.Name = "DiskFullAtNextFopen",
       .Scripts = [tooMany] { return Main(tooMany + "##fopen second.txt\n##end.\n"); },
       .Kind = Setup::FullDiskOverOldOutput, .Message = "Fault to write file: {out}/out.txt: File too large",
       .Line = 3 + 20000, .Outputs = {fullDisk},
       .ExactOutputSet = false},
      {.Name = "DiskFullAtEndOfRun", .Scripts = [tooMany] { return Main(tooMany + "##end.\n"); },
       .Kind = Setup::FullDiskOverOldOutput, .Message = "Fault to write file: {out}/out.txt: File too large",
       .Line = 3 + 20000, .Outputs = {fullDisk}},
      // A long output is written by a thread of its own: a write of it that fails ends the run the same way.
      {.Name = "DiskFullBehindALongOutput",
       .Scripts = [] { return Main("##SCRIPT robust;\n##begin\n##fopen out.txt\n" + ManyLines(300000) + "##end.\n"); },
       .Kind = Setup::LateFullDiskOverOldOutput, .Message = "Fault to write file: {out}/out.txt: File too large",
       .Line = 3 + 300000, .Outputs = {fullDisk}},
      // A copy takes its destination's place only when complete, as an output file does: a new
      // file is not there, an old one keeps its contents.
      {.Name = "DiskFullInWriteBinary",
       .Scripts =
           [] {
             return ScriptFiles{
                 {"main.inf",
                  "##SCRIPT robust;\n##begin\n##r = WriteBinary(\"big.bin\",\"out/copy.bin\");\n"
                  "##end.\n"},
                 {"big.bin", std::string(kMiB, 'x')}};
           },
       .Kind = Setup::FullDiskOverOldOutput, .Message = "Fault to write file: out/copy.bin: File too large", .Line = 2,
       .Outputs = {fullDisk}},
      {.Name = "DiskFullInWriteBinaryOverAnOldFile",
       .Scripts =
           [] {
             return ScriptFiles{{"main.inf", "##SCRIPT robust;\n##begin\n##r = WriteBinary(\"big.bin\",\"out/out.txt\");\n"
                                             "##end.\n"},
                                {"big.bin", std::string(kMiB, 'x')}};
           },
       .Kind = Setup::FullDiskOverOldOutput, .Message = "Fault to write file: out/out.txt: File too large", .Line = 2,
       .Outputs = {fullDisk}},
      // The trace is written beside the trace file and takes its place at the end: never over
      // an input, which stays as it was. Those of the command line are refused before the run,
      // the others when the run comes to open them.
      {.Name = "TraceIsTheScript", .Scripts = [] { return Main(kPrologue + "##end.\n"); },
       .ExitStatus = 2, .StandardErrorHas = "genwright: the trace file is an input of this run: {dir}/main.inf\n",
       .Options = {"-t", "{dir}/main.inf"}},
      {.Name = "TraceIsAMacrosFile",
       .Scripts = [] { return ScriptFiles{{"main.inf", kPrologue + "##end.\n"}, {"m.macros", "Target=demo\n"}}; },
       .ExitStatus = 2, .StandardErrorHas = "genwright: the trace file is an input of this run: {dir}/m.macros\n",
       .Options = {"-f", "{dir}/m.macros", "-t", "{dir}/m.macros"}},
      {.Name = "TraceIsTheScriptUnderAnotherName", .Scripts = [] { return Main(kPrologue + "##end.\n"); },
       .Kind = Setup::ScriptAlias, .ExitStatus = 2,
       .StandardErrorHas = "genwright: the trace file is an input of this run: {dir}/main.inf\n",
       .Options = {"-t", "alias.inf"}},
      {.Name = "TraceIsAnIncludedScript",
       .Scripts =
           [] {
             return ScriptFiles{{"main.inf", kPrologue + "##include inc.inf\nnot reached\n##end.\n"},
                                {"inc.inf", "##SCRIPT inc;\n##begin\nincluded\n##end.\n"}};
           },
       .Outputs = {{"out.txt", kKept}},
       .StandardErrorHas = "genwright: the trace file is an input of this run: {dir}/inc.inf\n",
       .Options = {"-t", "{dir}/inc.inf"}},
      {.Name = "TraceIsAWriteBinarySource",
       .Scripts =
           [] {
             return ScriptFiles{{"main.inf", kPrologue + "##r = WriteBinary(\"app.ico\",\"out/app.ico\");\n##end.\n"},
                                {"app.ico", std::string("ICON\0\r\n", 7)}};
           },
       .Outputs = {{"out.txt", kKept}},
       .StandardErrorHas = "genwright: the trace file is an input of this run: app.ico\n",
       .Options = {"-t", "{dir}/app.ico"}},
      // A macros file as other editors write it: a byte-order mark before the first name, lines
      // that end with a lone CR.
      {.Name = "MacrosFileWithAByteOrderMark",
       .Scripts =
           [] {
             return ScriptFiles{{"main.inf", kPrologue + "[@Target@]\n##end.\n"},
                                {"m.macros", "\xEF\xBB\xBFTarget=demo\r\n"}};
           },
       .ExitStatus = 0, .Outputs = {{"out.txt", kKept + "[demo]\r\n"}}, .Options = {"-f", "{dir}/m.macros"}},
      {.Name = "MacrosFileWithLoneCrLineEnds",
       .Scripts =
           [] {
             return ScriptFiles{{"main.inf", kPrologue + "[@Target@][@Title@]\n##end.\n"},
                                {"m.macros", "# answers\rTarget=demo\rTitle=Editor\r"}};
           },
       .ExitStatus = 0, .Outputs = {{"out.txt", kKept + "[demo][Editor]\r\n"}}, .Options = {"-f", "{dir}/m.macros"}},
      // A FIFO or a device is no script and no source: they would block the run or never end.
      {.Name = "ScriptIsAFifo", .Scripts = [] { return ScriptFiles{}; }, .Kind = Setup::SpecialInputs,
       .Message = "Input script file: fifo.inf Not found.", .Line = -1, .Script = "fifo.inf"},
      {.Name = "IncludeIsAFifo", .Scripts = [] { return Main(kPrologue + "##include fifo.inf\n##end.\n"); },
       .Kind = Setup::SpecialInputs, .Message = "Input script file: \"fifo.inf\" not found", .Line = 4,
       .File = "{dir}/fifo.inf", .Outputs = {{"out.txt", kKept}}},
      {.Name = "WriteBinaryFromAFifoOrADevice",
       .Scripts =
           [] {
             return Main(kPrologue + "##r = WriteBinary(\"fifo.inf\",\"out/fifo.bin\");\n"
                                     "##r = WriteBinary(\"zero\",\"out/zero.bin\");\n##end.\n");
           },
       .Kind = Setup::SpecialInputs, .ExitStatus = 0, .Outputs = {{"out.txt", kKept}}},
      // Writing a pipe nobody reads would block for ever once its buffer is full.
      {.Name = "OutputIsAFifo",
       .Scripts = [] { return Main(kPrologue + "##fopen pipe.txt\n" + ManyLines(4000) + "##end.\n"); },
       .Kind = Setup::OutputIsAFifo, .Message = "Fault to open file: {out}/pipe.txt", .Line = 4,
       .Outputs = {{"out.txt", kKept}}},
      // A write to standard output or error that fails ends the run with status 1 (and a message
      // where standard error still takes one); the file open at that moment is closed with what
      // it holds, as at a script error.
      {.Name = "StandardOutputFull",
       .Scripts = [] { return Main(kPrologue + "##m = AddModule(\"a.cpp\");\nnot reached\n##end.\n"); },
       .Kind = Setup::StandardOutputFull, .Outputs = {{"out.txt", kKept}},
       .StandardErrorHas = "genwright: cannot write to standard output: No space left on device\n"},
      {.Name = "StandardOutputReaderGone",
       .Scripts = [] { return Main(kPrologue + "##m = AddModule(\"a.cpp\");\nnot reached\n##end.\n"); },
       .Kind = Setup::StandardOutputReaderGone, .Outputs = {{"out.txt", kKept}},
       .StandardErrorHas = "genwright: cannot write to standard output: Broken pipe\n"},
      {.Name = "StandardErrorFull",
       .Scripts = [] { return Main(kPrologue + "##msgbox \"shown\";\nnot reached\n##end.\n"); },
       .Kind = Setup::StandardErrorFull, .Outputs = {{"out.txt", kKept}}},
      // A device is no output file, and one outside the folder (here the current directory) is
      // never reached.
      {.Name = "DevFull",
       .Scripts =
           [] {
             return Main("##SCRIPT robust;\n##begin\n##fopen /dev/full\nsome text\n"
                         "##fclose /dev/full\n##end.\n");
           },
       .Kind = Setup::NoOutputDir, .Message = "Path outside the project folder: /dev/full", .Line = 2},
      // Every path a run writes, copies to or creates lies inside the output directory, before
      // anything is written there.
      {.Name = "OutputOutsideTheFolder",
       .Scripts = [] { return Main(kPrologue + "##fopen ../escaped.txt\nescaped\n##end.\n"); },
       .Message = "Path outside the project folder: {dir}/escaped.txt", .Line = 4,
       .Outputs = {{"out.txt", kKept}}},
      {.Name = "CreateDirOutsideTheFolder",
       .Scripts = [] { return Main(kPrologue + "##r = CreateDir(\"sub/../../made\");\n##end.\n"); },
       .Message = "Path outside the project folder: {dir}/made", .Line = 4, .Outputs = {{"out.txt", kKept}}},
      {.Name = "WriteBinaryOutsideTheFolder",
       .Scripts = [] { return Main(kPrologue + "##r = WriteBinary(\"main.inf\",\"@FullProjDir@/../copy.inf\");\n##end.\n"); },
       .Message = "Path outside the project folder: {dir}/copy.inf", .Line = 4, .Outputs = {{"out.txt", kKept}}},
      // A kept macros file whose project name climbs out.
      {.Name = "MacrosFileNameClimbsOut",
       .Scripts = [] { return ScriptFiles{{"main.inf", kPrologue + "##fopen @Target@.txt\n##end.\n"}, {"m.macros", "Target=../x\n"}}; },
       .Message = "Path outside the project folder: {dir}/x.txt", .Line = 4, .Outputs = {{"out.txt", kKept}},
       .Options = {"-f", "{dir}/m.macros"}},
      {.Name = "MacrosFileSetsTheProjectFolderOutside",
       .Scripts = [] { return ScriptFiles{{"main.inf", kPrologue + "##end.\n"}, {"m.macros", "Target=x\nFullProjDir={dir}\n"}}; },
       .ExitStatus = 2,
       .StandardErrorHas = "genwright: {dir}/m.macros:2: the project folder lies outside the output directory {out}",
       .Options = {"-f", "{dir}/m.macros"}},
      // Links that lead out of the folder are not written through; the file behind stays as it was.
      {.Name = "LinkToAFileOutside",
       .Scripts = [] { return ScriptFiles{{"main.inf", kPrologue + "##fopen editor.cpp\ngenerated\n##end.\n"}, {"victim.txt", "victim\n"}}; },
       .Kind = Setup::LinksOut, .Message = "Path outside the project folder: {out}/editor.cpp", .Line = 4,
       .Outputs = {{"out.txt", kKept}}},
      {.Name = "LinkToAFolderOutside",
       .Scripts = [] { return ScriptFiles{{"main.inf", kPrologue + "##fopen res/app.rc\ngenerated\n##end.\n"}, {"victim.txt", "victim\n"}}; },
       .Kind = Setup::LinksOut, .Message = "Path outside the project folder: {out}/res/app.rc", .Line = 4,
       .Outputs = {{"out.txt", kKept}}},
      // A dry run lists the link it refuses.
      {.Name = "LinkToAFolderOutsideInADryRun",
       .Scripts = [] { return ScriptFiles{{"main.inf", kPrologue + "##fopen res/app.rc\ngenerated\n##end.\n"}, {"victim.txt", "victim\n"}}; },
       .Kind = Setup::LinksOut, .Message = "Path outside the project folder: {out}/res/app.rc", .Line = 4,
       .StandardOutputHas = "new {out}/out.txt\nlink {out}/res -> {dir}/elsewhere\n", .Options = {"--dry-run"}},
      // The system's limits are checked before a file is opened.
      {.Name = "FileNameTooLong",
       .Scripts = [] { return Main(kPrologue + "##fopen " + std::string(256, 'n') + ".txt\n##end.\n"); },
       .Message = "File name too long (limit is 255 bytes): {out}/" + std::string(256, 'n') + ".txt", .Line = 4,
       .Outputs = {{"out.txt", kKept}}},
      {.Name = "PathTooLong",
       .Scripts = [] { return Main(kPrologue + "##fopen " + Repeat("d/", 2100) + "x.txt\n##end.\n"); },
       .Message = "Path too long (limit is 4063 bytes): {out}/" + Repeat("d/", 2100) + "x.txt", .Line = 4,
       .Outputs = {{"out.txt", kKept}}},
      // One run at a time into a folder: the second gives up after a moment, writing nothing.
      {.Name = "FolderLockedByAnotherRun", .Scripts = [] { return Main(kPrologue + "##end.\n"); },
       .Kind = Setup::FolderLocked, .StandardErrorHas = "genwright: another run is writing into {out}\n"},
      // What a killed run left is rolled back before the run, which says so.
      {.Name = "JournalOfADeadRun", .Scripts = [] { return Main(kPrologue + "##end.\n"); },
       .Kind = Setup::DeadRunJournal, .ExitStatus = 0,
       .Outputs = {{"out.txt", kKept}},
       .StandardErrorHas = "genwright: A run into {out} was cut short: it is rolled back (0 files restored, 1 removed)\n"},
      {.Name = "JournalOfADeadRunInADryRun", .Scripts = [] { return Main(kPrologue + "##end.\n"); },
       .Kind = Setup::DeadRunJournal, .ExitStatus = 0,
       .Outputs = {{".old.txt.kez-AbCdEf", "half a file"}, {".genwright-journal", "T{out}/.old.txt.kez-AbCdEf" + std::string(1, '\0')}},
       .StandardErrorHas = "genwright: a run into {out} was cut short; a run without --dry-run rolls it back first\n",
       .StandardOutputHas = "new {out}/out.txt\n", .Options = {"--dry-run"}},
  };
}

std::string Substitute(std::string text, const std::string& dir) {
  for (const auto& [key, value] : {std::pair<std::string, std::string>{"{dir}", dir},
                                   {"{out}", dir + "/out"}}) {
    for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
      text.replace(at, key.size(), value);
  }
  return text;
}

std::vector<std::string> MessageLines(const std::string& standardError) {
  std::vector<std::string> lines;
  std::istringstream in(standardError);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("Genwright: ", 0) == 0) lines.push_back(line.substr(11));
  return lines;
}

// The message must be "TEXT, Line N, File FILE" with the row's line.
void ExpectMessage(const BadInput& row, const std::string& dir, const std::string& message) {
  const std::string text = Substitute(row.Message, dir);
  if (row.Line < 0) {
    EXPECT_EQ(message, text);
    return;
  }
  EXPECT_EQ(message, text + ", Line " + std::to_string(row.Line) + ", File " + Substitute(row.File, dir));
}

// Expected bytes may name the row's folders: {dir} and {out}.
void ExpectOutputs(const BadInput& row, const std::string& dir, const fs::path& out) {
  std::set<std::string> expectedNames;
  for (const auto& given : row.Outputs) {
    ExpectedOutput file = given;
    file.Bytes = Substitute(file.Bytes, dir);
    expectedNames.insert(file.Name);
    const fs::path path = out / file.Name;
    ASSERT_TRUE(fs::exists(path)) << file.Name;
    const std::string bytes = ReadFileBytes(path);
    if (file.PrefixOnly) {
      EXPECT_GE(bytes.size(), file.MinSize) << file.Name;
      EXPECT_LE(bytes.size(), file.Bytes.size()) << file.Name;
      EXPECT_TRUE(file.Bytes.compare(0, bytes.size(), bytes) == 0) << file.Name << " is no prefix";
    } else {
      EXPECT_EQ(bytes.size(), file.Bytes.size()) << file.Name;
      EXPECT_TRUE(bytes == file.Bytes) << file.Name << " differs";
    }
  }
  if (!row.ExactOutputSet || !fs::is_directory(out)) return;
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(out)) names.insert(entry.path().filename());
  if (row.Kind == Setup::OutputIsDirectory) names.erase("sub");
  if (row.Kind == Setup::OutputIsAFifo) names.erase("pipe.txt");
  if (row.Kind == Setup::LinksOut) names.erase("editor.cpp"), names.erase("res");
  EXPECT_EQ(names, expectedNames);
}

class BadInputTest : public testing::TestWithParam<BadInput> {};

std::vector<std::string> Arguments(const BadInput& row, const std::string& dir) {
  std::vector<std::string> args;
  switch (row.Kind) {
    case Setup::NoOutputDir:
      args = {"-s", dir};
      break;
    case Setup::MissingOutputDir:
      args = {"-s", dir, "-o", dir + "/missing/deeper"};
      break;
    default:
      args = {"-s", dir, "-o", dir + "/out"};
  }
  for (const std::string& option : row.Options) args.push_back(Substitute(option, dir));
  args.push_back(row.Script);
  return args;
}

// Prepares the row's directory and answers the names it adds beside the scripts.
std::set<std::string> Prepare(Setup kind, const fs::path& dir, ChildLimits& limits) {
  const fs::path out = dir / "out";
  fs::create_directories(out);
  switch (kind) {
    case Setup::ReadOnlyOutput:
      // The run goes unprivileged, so the read-only mode holds even for root.
      fs::permissions(dir, fs::perms::all, fs::perm_options::add);
      fs::permissions(out, fs::perms::all, fs::perm_options::add);
      WriteFileBytes(out / "out.txt", "old content\n");
      fs::permissions(out / "out.txt", fs::perms::owner_read | fs::perms::group_read |
                                           fs::perms::others_read);
      limits.DropPrivileges = true;
      break;
    case Setup::OutputIsDirectory:
      fs::create_directories(out / "sub");
      break;
    case Setup::FileSizeLimit:
      limits.FileSizeBytes = kFileSizeLimit;
      break;
    case Setup::FullDiskOverOldOutput:
    case Setup::LateFullDiskOverOldOutput:
      limits.FileSizeBytes = kind == Setup::FullDiskOverOldOutput ? kFileSizeLimit : kLateFileSizeLimit;
      WriteFileBytes(out / "out.txt", "old content\n");
      break;
    case Setup::ScriptAlias:
      fs::create_hard_link(dir / "main.inf", dir / "alias.inf");
      return {"alias.inf"};
    case Setup::OutputIsAFifo:
      if (::mkfifo((out / "pipe.txt").c_str(), 0600) != 0) ADD_FAILURE() << "no FIFO";
      break;
    case Setup::StandardOutputFull:
      limits.StandardOutput = kez::test::ChildStream::Full;
      break;
    case Setup::StandardOutputReaderGone:
      limits.StandardOutput = kez::test::ChildStream::ReaderGone;
      break;
    case Setup::StandardErrorFull:
      limits.StandardError = kez::test::ChildStream::Full;
      break;
    case Setup::SpecialInputs:
      if (::mkfifo((dir / "fifo.inf").c_str(), 0600) != 0) ADD_FAILURE() << "no FIFO";
      fs::create_symlink("/dev/zero", dir / "zero");
      return {"fifo.inf", "zero"};
    case Setup::LinksOut:
      fs::create_directories(dir / "elsewhere");
      fs::create_symlink("../victim.txt", out / "editor.cpp");
      fs::create_symlink("../elsewhere", out / "res");
      return {"elsewhere"};
    case Setup::DeadRunJournal:
      WriteFileBytes(out / ".old.txt.kez-AbCdEf", "half a file");
      WriteFileBytes(out / ".genwright-journal", "T" + (out / ".old.txt.kez-AbCdEf").string() + std::string(1, '\0'));
      break;
    default:
      break;
  }
  return {};
}

TEST_P(BadInputTest, EndsWithOneMessageAndKeepsTheOutput) {
  const BadInput& row = GetParam();
  TempDir temp;
  const std::string dir = temp.Path().string();
  std::set<std::string> expectedEntries{"out"};
  const ScriptFiles scripts = row.Scripts();
  for (const auto& [name, bytes] : scripts) {
    WriteFileBytes(temp.Path() / name, bytes);
    expectedEntries.insert(name);
  }
  ChildLimits limits;
  limits.AddressSpaceBytes = kSanitized ? 0 : kAddressSpace;
  limits.TimeoutSeconds = kSanitized ? 120 : 30;
  const std::set<std::string> added = Prepare(row.Kind, temp.Path(), limits);
  expectedEntries.insert(added.begin(), added.end());

  // Another run's lock: flock on the folder, as every run takes it.
  const int lock = row.Kind == Setup::FolderLocked ? ::open((temp.Path() / "out").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
  if (lock >= 0) {
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
  }
  const ChildResult run = kez::test::RunChild(KEZ_GENWRIGHT_PATH, Arguments(row, dir), dir, limits);
  if (lock >= 0) ::close(lock);

  ASSERT_FALSE(run.TimedOut) << "no end within " << limits.TimeoutSeconds << " s";
  ASSERT_EQ(run.Signal, 0) << run.StandardError.substr(0, 2000);
  EXPECT_EQ(run.ExitStatus, row.ExitStatus) << run.StandardError.substr(0, 2000);
  EXPECT_LT(run.PeakMemoryKb, kPeakMemoryKb);
  EXPECT_EQ(run.StandardError.find("Sanitizer"), std::string::npos) << run.StandardError;
  EXPECT_EQ(run.StandardError.find("runtime error"), std::string::npos) << run.StandardError;

  const auto messages = MessageLines(run.StandardError);
  if (row.Message.empty()) {
    EXPECT_TRUE(messages.empty()) << run.StandardError.substr(0, 2000);
  } else {
    ASSERT_EQ(messages.size(), 1u) << run.StandardError.substr(0, 2000);
    ExpectMessage(row, dir, messages.front());
  }
  EXPECT_NE(run.StandardError.find(Substitute(row.StandardErrorHas, dir)), std::string::npos)
      << run.StandardError;
  EXPECT_NE(run.StandardOutput.find(Substitute(row.StandardOutputHas, dir)), std::string::npos)
      << run.StandardOutput;
  ExpectOutputs(row, dir, temp.Path() / "out");

  // Nothing written beside the scripts and the output directory, and every script as it was.
  std::set<std::string> entries;
  for (const auto& entry : fs::directory_iterator(temp.Path())) entries.insert(entry.path().filename());
  EXPECT_EQ(entries, expectedEntries);
  for (const auto& [name, bytes] : scripts) EXPECT_TRUE(ReadFileBytes(temp.Path() / name) == bytes) << name;
}

INSTANTIATE_TEST_SUITE_P(Genwright, BadInputTest, testing::ValuesIn(Table()),
                         [](const testing::TestParamInfo<BadInput>& param) { return param.param.Name; });

}  // namespace

// A run stopped from outside (Ctrl+C, kill, a closed terminal) while it writes a file: the
// temporary file goes, the file keeps its previous contents, the files closed before it stay,
// and the run says so and ends with 128 + the signal.
class InterruptTest : public testing::TestWithParam<int> {};

TEST_P(InterruptTest, RemovesTheTemporaryFileAndKeepsEveryFile) {
  const int signal = GetParam();
  TempDir temp;
  const fs::path out = temp.Path() / "out";
  fs::create_directories(out);
  WriteFileBytes(out / "out.txt", "old content\n");
  // While out.txt is open the run prints far more AddModule lines than a pipe holds, and its
  // standard output is left unread: it stops there until the signal comes. By then out.txt is
  // long enough to be written by a thread of its own.
  WriteFileBytes(temp.Path() / "main.inf",
                 "##SCRIPT robust;\n##begin\n##fopen first.txt\nfirst\n##fclose first.txt\n"
                 "##fopen out.txt\n" + ManyLines(100000) +
                     Repeat("##m = AddModule(\"" + std::string(4000, 'm') + "\");\n", 64) + "##end.\n");
  ChildLimits limits;
  limits.Interrupt.Signal = signal;
  limits.Interrupt.Ready = [&out] {
    for (const auto& entry : fs::directory_iterator(out))
      if (entry.path().filename().string().rfind(".out.txt.", 0) == 0) {
        std::error_code ignored;
        return fs::file_size(entry.path(), ignored) >= 3 * kMiB;  // past the 2 MiB written at once
      }
    return false;
  };

  const std::string dir = temp.Path().string();
  const ChildResult run = kez::test::RunChild(KEZ_GENWRIGHT_PATH, {"-s", dir, "-o", dir + "/out", "main.inf"}, dir, limits);

  ASSERT_FALSE(run.TimedOut);
  EXPECT_EQ(run.Signal, 0);
  EXPECT_EQ(run.ExitStatus, 128 + signal);
  const std::string name = signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "SIGHUP";
  EXPECT_EQ(run.StandardError, "genwright: stopped by " + name + "; no file was left half-written\n");
  EXPECT_EQ(kez::test::ImageOf(out), (kez::test::TreeImage{{"first.txt", "first\r\n"}, {"out.txt", "old content\n"}}));
}

INSTANTIATE_TEST_SUITE_P(Genwright, InterruptTest, testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const testing::TestParamInfo<int>& param) {
                           return param.param == SIGINT ? "Sigint" : param.param == SIGTERM ? "Sigterm" : "Sighup";
                         });

// Two runs at once into one folder, each marking every file it writes. The first stops halfway
// (its standard output, full of AddModule lines, is left unread) while the second starts: the
// second waits a moment for the folder, gives up and says so, and the first then ends. The folder
// holds every file of the first run and nothing of the second, never a mix.
TEST(Genwright, TwoRunsAtOnceNeverMixTheirFiles) {
  TempDir temp;
  const std::string dir = temp.Path().string();
  const fs::path out = temp.Path() / "out";
  fs::create_directories(out);
  std::string script = "##SCRIPT two;\n##begin\n";
  for (int file = 0; file < 20; ++file) {
    if (file == 10) script += Repeat("##m = AddModule(\"" + std::string(4000, 'm') + "\");\n", 64);
    script += "##fopen file" + std::to_string(file) + ".txt\n@MARK@\n";
  }
  WriteFileBytes(temp.Path() / "main.inf", script + "##end.\n");
  const auto run = [&dir](const std::string& mark, const ChildLimits& limits) {
    return kez::test::RunChild(KEZ_GENWRIGHT_PATH, {"-s", dir, "-o", dir + "/out", "-D", "MARK=" + mark, "main.inf"},
                               dir, limits);
  };

  std::atomic<bool> secondDone = false;
  ChildLimits held;
  held.Interrupt.Signal = SIGCONT;  // no more than a sign that its output is read again
  held.Interrupt.Ready = [&secondDone] { return secondDone.load(); };
  ChildResult first;
  std::thread firstRun([&] { first = run("first", held); });
  for (int i = 0; i < 1000 && !fs::exists(out / "file9.txt"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const ChildResult second = run("second", {});
  secondDone = true;
  firstRun.join();

  EXPECT_EQ(first.ExitStatus, 0) << first.StandardError;
  EXPECT_EQ(second.ExitStatus, 1);
  EXPECT_EQ(second.StandardError, "genwright: another run is writing into " + dir + "/out\n");
  TreeImage expected;
  for (int file = 0; file < 20; ++file) expected["file" + std::to_string(file) + ".txt"] = "first\r\n";
  EXPECT_EQ(kez::test::ImageOf(out), expected);  // no temporary file, no journal either
}
