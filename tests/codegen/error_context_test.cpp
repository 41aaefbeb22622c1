// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// What a script error tells besides its message: the include statements the failing script was
// reached through, and, with StrictMacros, a reference to a macro that does not exist.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "tests/codegen/runner.h"

namespace {

using kez::test::MainBlock;
using kez::test::ScriptRunner;
using kez::test::TracedRun;

// Tool services that keep the script errors the engine hands to the host.
class ErrorListener : public TIToolServices {
public:
  ErrorListener() : Previous(ToolServices) { ToolServices = this; }
  ~ErrorListener() override { ToolServices = Previous; }

  bool CloseCurrentProject() override { return true; }
  bool ProjectOpen(const std::string&) override { return true; }
  HWND GetHostWindow() override { return nullptr; }
  void RaiseHostError(const std::string& message) override { throw EHostError(message); }
  bool AddProjectModule(TIModuleCreator*, std::uint16_t) override { return false; }
  void ScriptErrorShown(const std::string& message, const std::vector<std::string>& includedFrom) override {
    Shown.emplace_back(message, includedFrom);
  }

  std::vector<std::pair<std::string, std::vector<std::string>>> Shown;

private:
  TIToolServices* Previous;
};


struct StrictCase {
  const char* Name;
  std::string Script;
  std::string Error;   // empty: the run succeeds
  std::string Output;  // out.txt afterwards
};

// Every file path: the copy of template text hands its output to the file before the error closes it.
class StrictMacros : public kez::test::OnEveryPath {};
KEZ_ON_EVERY_PATH(StrictMacros);

TEST_P(StrictMacros, AMissingMacroIsAScriptErrorWhereverItIsReferenced) {
  const StrictCase cases[] = {
      {"template text", MainBlock({"## fopen out.txt", "[@Target@][@Autor@]"}),
       "Macro \"Autor\" not found, Line 3, File main.inf", "[demo]["},
      {"template text, after references and line feeds",
       MainBlock({"## fopen out.txt", "[@Target@]", "[@Target@][@Autor@][@Target@]"}),
       "Macro \"Autor\" not found, Line 4, File main.inf", "[demo]\n[demo]["},
      {"template text, a name across a line end", MainBlock({"## fopen out.txt", "kept", "[@Au", "tor@]"}),
       "Macro \"Au\ntor\" not found, Line 5, File main.inf", "kept\n["},
      {"a quoted text", MainBlock({"## fopen out.txt", "## msgbox \"By @Autor@\";"}),
       "Macro \"Autor\" not found, Line 3, File main.inf", ""},
      {"an fopen name", MainBlock({"## fopen \"@Taget@.txt\""}), "Macro \"Taget\" not found, Line 2, File main.inf",
       "(no file)"},
      {"an @-word", MainBlock({"## x = @Autor@;"}), "Macro \"Autor\" not found, Line 2, File main.inf",
       "(no file)"},
      {"@@ is no reference", MainBlock({"## fopen out.txt", "a@@b @Target@"}), "", "a@b demo\n"},
  };
  for (const StrictCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ScriptRunner strict(GetParam());
    strict.Gen.StrictMacros = true;
    strict.Gen.SetMacro("Target", "demo");
    EXPECT_EQ(strict.Run(c.Script), c.Error.empty());
    if (c.Error.empty()) {
      EXPECT_TRUE(strict.Messages().empty()) << strict.OnlyError();
    } else {
      EXPECT_EQ(strict.OnlyError(), c.Error);
      EXPECT_EQ(strict.HostError, "KEZ Genwright");
    }
    EXPECT_EQ(strict.Output(), c.Output);
    EXPECT_TRUE(strict.Fs.Files.count(".txt") == 0);
    EXPECT_TRUE(strict.FilesClosed());

    // Without it the same reference expands to nothing and the run goes on.
    ScriptRunner lenient(GetParam());
    lenient.Gen.SetMacro("Target", "demo");
    EXPECT_TRUE(lenient.Run(c.Script)) << lenient.OnlyError();
  }
}

// main.inf includes a.inf, which includes b.inf, which fails (or includes a script that is not
// there).
class IncludeStack : public ::testing::Test {
protected:
  std::string RunFailingTwoDeep(const std::string& failingLine) {
    Run.Fs.Files["a.inf"] = MainBlock({"## x = 1;", "## include b.inf", "## y = 2;"});
    Run.Fs.Files["b.inf"] = MainBlock({failingLine.c_str()});
    return TracedRun(Run, MainBlock({"## include a.inf"}));
  }

  ErrorListener Host;
  ScriptRunner Run;
};

TEST_F(IncludeStack, AnErrorTwoIncludesDeepNamesEachIncludingScriptInnermostFirst) {
  const std::string trace = RunFailingTwoDeep("## x = ;");
  const std::string message = "Expected \"Integer\", Line 3, File b.inf";
  const std::vector<std::string> includedFrom = {"  included from a.inf, Line 4",
                                                 "  included from main.inf, Line 2"};
  EXPECT_EQ(Run.OnlyError(), message);  // the box shows the message alone
  ASSERT_EQ(Host.Shown.size(), 1u);
  EXPECT_EQ(Host.Shown[0].first, message);
  EXPECT_EQ(Host.Shown[0].second, includedFrom);
  EXPECT_NE(trace.find(message + "\n" + includedFrom[0] + "\n" + includedFrom[1] + "\n Data after error:\n"),
            std::string::npos)
      << trace;
  EXPECT_TRUE(Run.FilesClosed());
  EXPECT_TRUE(Run.Gen.Includes.empty());
}

TEST_F(IncludeStack, AMissingScriptIsNamedWithTheIncludeThatAskedForIt) {
  RunFailingTwoDeep("## include c.inf");
  ASSERT_EQ(Host.Shown.size(), 1u);
  EXPECT_EQ(Host.Shown[0].first, "Input script file: \"c.inf\" not found, Line 3, File c.inf");
  EXPECT_EQ(Host.Shown[0].second,
            (std::vector<std::string>{"  included from b.inf, Line 3", "  included from a.inf, Line 4",
                                      "  included from main.inf, Line 2"}));
}

TEST_F(IncludeStack, AnErrorAfterAnIncludeEndedNamesNoInclude) {
  Run.Fs.Files["a.inf"] = MainBlock({"## x = 1;"});
  const std::string trace = TracedRun(Run, MainBlock({"## include a.inf", "## y = ;"}));
  ASSERT_EQ(Host.Shown.size(), 1u);
  EXPECT_EQ(Host.Shown[0].first, "Expected \"Integer\", Line 3, File main.inf");
  EXPECT_TRUE(Host.Shown[0].second.empty());
  EXPECT_EQ(trace.find("included from"), std::string::npos) << trace;
}

}  // namespace
