// The examples of docs/template-language.md run under genwright and give what the page says.
// A `genwright` block is a script to run (`genwright-fails`: one that must fail), `genwright NAME`
// a script it includes, `macros` lines NAME=TEXT given to the next script with -D, `output FILE` the
// exact content of FILE afterwards, `stderr` the start of what the run writes to standard error.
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
  std::string Script;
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
    if (block.Info == "macros") {
      if (!current.Script.empty()) flush();
      std::istringstream lines(block.Body);
      for (std::string line; std::getline(lines, line);) current.Macros.push_back(line);
    } else if (block.Info.rfind("genwright ", 0) == 0) {
      if (!current.Script.empty()) flush();
      current.Included.push_back({block.Info.substr(10), block.Body});
    } else if (block.Info == "genwright" || block.Info == "genwright-fails") {
      if (!current.Script.empty()) flush();
      current.Script = block.Body;
      current.MustFail = block.Info == "genwright-fails";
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

TEST(TemplateLanguageDoc, ExamplesRunAsDocumented) {
  const auto examples = Examples(FencedBlocks(ReadFileBytes(KEZ_TEMPLATE_DOC)));
  ASSERT_GE(examples.size(), 8u);
  for (const auto& example : examples) {
    SCOPED_TRACE(example.Script);
    TempDir scripts, output, work;
    for (const auto& included : example.Included)
      WriteFileBytes(scripts.Path() / included.Info, included.Body);
    WriteFileBytes(scripts.Path() / "example.inf", example.Script);
    std::string defines;
    for (const auto& macro : example.Macros) defines += " -D " + ShellQuote(macro);
    const auto run = RunCommand(ShellQuote(KEZ_GENWRIGHT) + " --defaults -D Target=demo" + defines + " -s " +
                                    ShellQuote(scripts.Path().string()) + " -o " +
                                    ShellQuote(output.Path().string()) + " example.inf",
                                work.Path());
    EXPECT_EQ(run.ExitCode, example.MustFail ? 1 : 0) << run.Err;
    if (example.ErrStart.empty())
      EXPECT_EQ(run.Err, "");
    else
      EXPECT_EQ(run.Err.rfind(example.ErrStart, 0), 0u) << run.Err;
    for (const auto& file : example.Outputs) {
      ASSERT_TRUE(std::filesystem::exists(output.Path() / file.Info)) << file.Info;
      EXPECT_EQ(WithoutCarriageReturns(ReadFileBytes(output.Path() / file.Info)), file.Body);
    }
  }
}

}  // namespace
}  // namespace kez::test
