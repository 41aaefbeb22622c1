// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// libFuzzer target: the input bytes are a template script, run once by a fresh generator whose
// files live in memory. Input that holds the separator line "%%inc" is two scripts: main.inf
// before it and inc2.inf after it, so the fuzzer shapes both sides of an include. A script error
// (the host error) is an expected outcome; any other exception, a crash, a hang, a leak or a
// sanitizer report is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "codegen/codegen.h"
#include "files/memory.h"
#include "ide/ide.h"
#include "platform/messagebox.h"

namespace {

constexpr std::string_view kSeparator = "\n%%inc\n";

// A complete script the fuzzed one may include, so includes reach a real second file.
constexpr const char* kIncludedScript =
    "##SCRIPT inc;\n"
    "##begin\n"
    "included @Target@\n"
    "##x = WriteBinary(\"a\",\"b\");\n"
    "##end.\n";

// Host functions that only look at what they are given. Echo hands back its first argument
// (as much of it as the result buffer takes), so long results meet the buffer limit.
bool AnswerTrue(std::uint32_t, const char** args, char* result) {
  std::size_t seen = 0;
  for (int i = 0; i < 3; ++i) seen += std::strlen(args[i]);
  std::snprintf(result, kHostResultSize, "%s", seen % 2 ? "-1" : "0");
  return true;
}

bool AnswerFalse(std::uint32_t, const char** args, char*) { return std::strlen(args[0]) > 1000; }

bool Echo(std::uint32_t, const char** args, char* result) {
  std::snprintf(result, kHostResultSize, "%s", args[0]);
  return true;
}

int SilentMessageBox(HWND, const std::string&, const std::string&, unsigned) { return IDOK; }

// A traced run exercises the trace's formatting on hostile names; an untraced one the text
// copy's own handling of references, which a trace sends down the character path instead.
std::FILE* OpenTraceSink() { return std::fopen("/dev/null", "w"); }

void Prepare(TCodeGenerator& generator, TMemoryFileSystem& files, bool traced) {
  generator.OpenInput = files.InputOpener();
  generator.OpenOutput = files.OutputOpener();
  generator.TraceFile = traced ? OpenTraceSink() : nullptr;
  // Texts stop at 1 MiB, so that a run of doublings ends in the text-limit error long before the
  // fuzzer's memory limit.
  generator.TextLimit = std::size_t{1} << 20;
  generator.SetMacro("Target", "Demo");
  generator.SetMacro("MODTYPE_EXE", "-1");
  generator.SetMacro("EMPTY", "");
  generator.SetMacro("NUMBER", "12");
  generator.RegisterHostFunction("WriteBinary", AnswerTrue, 0);
  generator.RegisterHostFunction("CreateDir", AnswerTrue, 0);
  generator.RegisterHostFunction("AddModule", AnswerFalse, 0);
  generator.RegisterHostFunction("Echo", Echo, 7);
}

}  // namespace

// FUZZ_SHOW_MESSAGES=1 keeps the message boxes on standard error, to see what an input does.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!std::getenv("FUZZ_SHOW_MESSAGES")) SetMessageBoxHandler(SilentMessageBox);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TMemoryFileSystem files;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto cut = input.find(kSeparator);
  files.Files["main.inf"] = input.substr(0, cut == std::string_view::npos ? cut : cut + 1);
  if (cut != std::string_view::npos) files.Files["inc2.inf"] = input.substr(cut + kSeparator.size());
  files.Files["inc.inf"] = kIncludedScript;
  // The input's own length picks the path, the span size and the trace: one input in eight goes
  // a character at a time, the others meet every span size from 1 to 64; every other block of
  // 64 lengths is traced.
  files.Spans = size % 8 != 0;
  files.SpanSize = 1 + size % 64;
  files.Uncreatable.insert("refused*");
  files.FailCommit.insert("full*");
  {
    TCodeGenerator generator;
    Prepare(generator, files, size / 64 % 2 == 0);
    try {
      generator.RunScript("main.inf");
    } catch (const EHostError&) {
      // A script error: the message box was shown and the files were closed.
    }
    // An abandoned run leaves the trace open; a completed one has closed it.
    if (generator.TraceFile) std::fclose(generator.TraceFile);
    generator.TraceFile = nullptr;
  }
  return 0;
}
