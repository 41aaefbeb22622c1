// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// The examples of docs/template-language.md run under genwright and give what the page says.
// A `genwright` block is a script to run (`genwright-fails`: one that must fail; options after the
// word join its command line), `genwright NAME` a script it includes, `macros` lines NAME=TEXT
// given to the next script with -D, `file NAME` a file (such as a macros file) in the directory it
// runs in, `output FILE` the exact content of FILE afterwards, `stderr` the start of what the run
// writes to standard error (SCRIPTDIR standing for the script folder).
#include <gtest/gtest.h>

#include <sstream>

#include "tests/templates/generated_project.h"

namespace kez::test {
namespace {

struct Block {
  std::string Info;
  std::string Body;
};

std::vector<Block> FencedBlocks(const std::string& markdown) {
  std::vector<Block> blocks;
  std::istringstream lines(markdown);
  std::string line;
  Block* open = nullptr;
  while (std::getline(lines, line)) {
    if (line.rfind("```", 0) == 0) {
      if (open) {
        open = nullptr;
      } else {
        blocks.push_back({line.substr(3), ""});
        open = &blocks.back();
      }
    } else if (open) {
      open->Body += line + "\n";
    }
  }
  return blocks;
}

struct Example {
  std::vector<Block> Included;
  std::vector<std::string> Macros;
  std::vector<Block> WorkFiles;  // in the directory the run starts in
  std::string Script;
  std::string Options;  // joined to the command line as they stand
  bool MustFail = false;
  std::vector<Block> Outputs;
  std::string ErrStart;
};

std::vector<Example> Examples(const std::vector<Block>& blocks) {
  std::vector<Example> examples;
  Example current;
  auto flush = [&] {
    if (!current.Script.empty()) examples.push_back(current);
    current = Example{};
  };
  for (const auto& block : blocks) {
    const std::size_t blank = block.Info.find(' ');
    const std::string word = block.Info.substr(0, blank);
    const std::string rest = blank == std::string::npos ? "" : block.Info.substr(blank + 1);
    if (block.Info == "macros") {
      if (!current.Script.empty()) flush();
      std::istringstream lines(block.Body);
      for (std::string line; std::getline(lines, line);) current.Macros.push_back(line);
    } else if (word == "genwright" && !rest.empty() && rest[0] != '-') {
      if (!current.Script.empty()) flush();
      current.Included.push_back({rest, block.Body});
    } else if (word == "genwright" || word == "genwright-fails") {
      if (!current.Script.empty()) flush();
      current.Script = block.Body;
      current.Options = rest;
      current.MustFail = word == "genwright-fails";
    } else if (word == "file") {
      if (!current.Script.empty()) flush();
      current.WorkFiles.push_back({rest, block.Body});
    } else if (block.Info.rfind("output ", 0) == 0) {
      current.Outputs.push_back({block.Info.substr(7), block.Body});
    } else if (block.Info == "stderr") {
      current.ErrStart = block.Body.substr(0, block.Body.size() - 1);
    }
  }
  flush();
  return examples;
}

std::string WithoutCarriageReturns(std::string text) {
  std::erase(text, '\r');
  return text;
}

std::string WithScriptDir(std::string text, const std::string& scriptDir) {
  const std::string placeholder = "SCRIPTDIR";
  for (std::size_t at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + scriptDir.size()))
    text.replace(at, placeholder.size(), scriptDir);
  return text;
}

TEST(TemplateLanguageDoc, ExamplesRunAsDocumented) {
  const auto examples = Examples(FencedBlocks(ReadFileBytes(KEZ_TEMPLATE_DOC)));
  ASSERT_GE(examples.size(), 8u);
  for (const auto& example : examples) {
    SCOPED_TRACE(example.Script);
    TempDir scripts, output, work;
    for (const auto& included : example.Included)
      WriteFileBytes(scripts.Path() / included.Info, included.Body);
    WriteFileBytes(scripts.Path() / "example.inf", example.Script);
    for (const auto& file : example.WorkFiles) WriteFileBytes(work.Path() / file.Info, file.Body);
    std::string defines;
    for (const auto& macro : example.Macros) defines += " -D " + ShellQuote(macro);
    // Run in work, where its files are.
    const auto run = RunCommand("cd " + ShellQuote(work.Path().string()) + " && " + ShellQuote(KEZ_GENWRIGHT) +
                                    " --defaults -D Target=demo" + defines + " " + example.Options +
                                    " -s " + ShellQuote(scripts.Path().string()) + " -o " +
                                    ShellQuote(output.Path().string()) + " example.inf",
                                work.Path());
    EXPECT_EQ(run.ExitCode, example.MustFail ? 1 : 0) << run.Err;
    if (example.ErrStart.empty())
      EXPECT_EQ(run.Err, "");
    else
      EXPECT_EQ(run.Err.rfind(WithScriptDir(example.ErrStart, scripts.Path().string()), 0), 0u) << run.Err;
    for (const auto& file : example.Outputs) {
      ASSERT_TRUE(std::filesystem::exists(output.Path() / file.Info)) << file.Info;
      EXPECT_EQ(WithoutCarriageReturns(ReadFileBytes(output.Path() / file.Info)), file.Body);
    }
  }
}

}  // namespace
}  // namespace kez::test
