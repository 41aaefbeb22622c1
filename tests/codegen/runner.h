// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// Runs a script through a fresh generator and keeps what came out: the files written, the message
// boxes shown and the host error raised. The files live in an in-memory file system, read and
// written along one of three paths: a character at a time, in spans (as the engine's fast copy
// reads and writes), or through the disk files in a scratch folder. The tables of cases run on
// all three, so every case meets every path.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "codegen/codegen.h"
#include "files/memory.h"
#include "ide/ide.h"
#include "tests/support/testsupport.h"

namespace kez::test {

enum class TFilePath { Characters, Spans, Disk };

// The lines joined with line feeds, one after the last line too.
inline std::string Lines(std::initializer_list<const char*> lines) {
  std::string script;
  for (const char* line : lines) script.append(line).append("\n");
  return script;
}

// A complete script whose main block holds the given lines.
inline std::string MainBlock(std::initializer_list<const char*> lines) {
  std::string script = "## SCRIPT test;\n## begin\n";
  for (const char* line : lines) script.append(line).append("\n");
  return script + "## end.\n";
}

class DiskMirror;

class ScriptRunner {
public:
  explicit ScriptRunner(TFilePath path = TFilePath::Spans);
  ~ScriptRunner();
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  // Runs the script stored as name; true when it ended without a host error.
  bool Run(const std::string& script, const std::string& name = "main.inf");

  const std::vector<std::string>& Messages() const { return Boxes.Messages(); }
  // The one message box of a failed run, without its caption.
  std::string OnlyError() const;
  // A committed output file, with its line ends as the engine wrote them (LF); "(no file)" when
  // it was never committed.
  std::string Output(const std::string& path = "out.txt") const;
  bool FilesClosed() const { return Fs.OpenInputs == 0 && Fs.OpenOutputs == 0 && !Gen.ifd && !Gen.ofd; }

  TMemoryFileSystem Fs;

private:
  std::unique_ptr<DiskMirror> Disk;  // the disk path's scratch folder; declared before Gen

public:
  TCodeGenerator Gen;
  MessageRecorder Boxes;
  std::string HostError;
  int HostErrors = 0;
};

// Runs the script with a trace into memory and answers the trace's text; the run must have
// closed the trace file.
std::string TracedRun(ScriptRunner& run, const std::string& script);

// Every test of a suite derived from this runs once on each path (GetParam()).
class OnEveryPath : public ::testing::TestWithParam<TFilePath> {};

std::string PathName(const ::testing::TestParamInfo<TFilePath>& info);
// How the test names show the path.
void PrintTo(TFilePath path, std::ostream* os);

#define KEZ_ON_EVERY_PATH(Suite)                                                              \
  INSTANTIATE_TEST_SUITE_P(Paths, Suite,                                                      \
                           ::testing::Values(::kez::test::TFilePath::Characters,              \
                                             ::kez::test::TFilePath::Spans,                   \
                                             ::kez::test::TFilePath::Disk),                   \
                           ::kez::test::PathName)

}  // namespace kez::test
