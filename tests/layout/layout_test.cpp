// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// The layering holds by check: every include of the product against README.md's Layout table.
#include "tests/layout/layout_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/testsupport.h"

namespace fs = std::filesystem;
using kez::layout::CheckLayout;
using kez::layout::ReadLayoutTable;
using kez::layout::TLayoutRow;
using kez::test::TempDir;
using kez::test::WriteFileBytes;

namespace {

using TTree = std::map<std::string, std::string>;  // path below the root -> contents

// Six table lines that give seven rows, since one line names two folders. The section after the
// table holds another row, `after/`, which must not be read. The last case of
// FindsEveryKindOfFault finds the `low/` row by its exact text and replaces 25 characters, so a
// change to that row must be made there too.
const char* const kReadme =
    "# A project\n\n## Layout\n\n"
    "| Folder | Holds | Uses |\n"
    "|---|---|---|\n"
    "| `top/` | the program | mid |\n"
    "| `top/sub` | a part of it | low |\n"
    "| `mid/` | the middle layer | low |\n"
    "| `low/` | the bottom | |\n"
    "| `tests/` | the tests | |\n"
    "| `fuzz/`, `bench/` | the fuzzer; the benchmarks | |\n\n"
    "## Tests\n\n| `after/` | not part of the table | low |\n";

// A tree whose layout holds: each folder includes what its row lists, the tests include anything.
TTree SoundTree() {
  return {
      {"README.md", kReadme},
      {"CMakeLists.txt", "add_subdirectory(low)\nadd_subdirectory(mid)\nadd_subdirectory(top/sub)\n"
                         "add_subdirectory(top)\nif(X)\n  add_subdirectory(tests)\nendif()\n"},
      {"low/low.h", "#pragma once\n"},
      {"low/low.cpp", "#include \"low/low.h\"\n#include <vector>\n"},
      {"mid/mid.h", "#pragma once\n#include \"low/low.h\"\n"},
      {"mid/mid.cpp", "#include \"mid/mid.h\"\n  #  include \"ui_form.h\"\n"},
      {"top/main.cpp", "#include \"mid/mid.h\"\n// #include \"low/low.h\" is no include\n"},
      {"top/sub/part.cpp", "#include \"low/low.h\"\n"},
      {"tests/all_test.cpp", "#include \"top/sub/part.h\"\n#include \"low/low.h\"\n"},
  };
}

// CheckLayout reads from disk, so the tree is written out first. Its messages name paths relative
// to the root, which lets the cases spell them out whatever the temporary folder is called.
std::vector<std::string> ProblemsOf(const TTree& tree) {
  TempDir dir;
  for (const auto& [path, text] : tree) {
    fs::create_directories((dir.Path() / path).parent_path());
    WriteFileBytes(dir.Path() / path, text);
  }
  return CheckLayout(dir.Path());
}

TEST(LayoutTable, IsReadFromItsOwnSectionOneRowAFolder) {
  const std::vector<TLayoutRow> rows = ReadLayoutTable(kReadme);
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[0].Folder, "top");
  EXPECT_EQ(rows[0].Uses, std::set<std::string>{"mid"});
  EXPECT_EQ(rows[1].Folder, "top/sub");
  // Row 3 is `low/`. Its line splits into exactly four cells, the last one blank, so it still
  // counts as a row and its uses come out empty.
  EXPECT_TRUE(rows[3].Uses.empty());
  EXPECT_EQ(rows[5].Folder, "fuzz");
  EXPECT_EQ(rows[6].Folder, "bench");
}

// Each case compares the whole list, so an extra fault fails it as much as a missing one. The
// order counts too: build folders, then the table, then includes folder by folder, then include
// circles.
TEST(LayoutCheck, FindsEveryKindOfFault) {
  const struct {
    const char* name;
    TTree changes;  // files added to the sound tree or replacing its own
    std::vector<std::string> problems;
  } cases[] = {
      {"the sound tree", {}, {}},
      {"a layer skipped",
       {{"top/main.cpp", "#include \"mid/mid.h\"\n#include \"low/low.h\"\n"}},
       {"top/main.cpp includes low/low.h: top/ may use only mid"}},
      {"an include upwards",
       {{"low/low.cpp", "#include \"low/low.h\"\n#include \"mid/mid.h\"\n"}},
       {"low/low.cpp includes mid/mid.h: low/ may use no other folder",
        "include circle: low/low -> mid/mid -> low/low"}},
      {"a subfolder is a row of its own",
       {{"top/main.cpp", "#include \"mid/mid.h\"\n#include \"top/sub/part.h\"\n"}},
       {"top/main.cpp includes top/sub/part.h: top/ may use only mid"}},
      {"a folder the table does not know",
       {{"mid/mid.cpp", "#include \"mid/mid.h\"\n#include \"other/thing.h\"\n"}},
       {"mid/mid.cpp includes other/thing.h, which lies in no folder of the table"}},
      {"a use listed and not included",
       {{"top/sub/part.cpp", "#include <cstdio>\n"}},
       {"top/sub/ lists low under Uses but includes nothing of it"}},
      {"a built folder without a row",
       {{"CMakeLists.txt", "add_subdirectory(low)\nadd_subdirectory(extra)\nadd_subdirectory(mid)\n"}},
       {"extra/ is built but has no row in the Layout table"}},
      {"two units that include each other",
       {{"mid/a.h", "#pragma once\n"},
        {"mid/a.cpp", "#include \"mid/a.h\"\n#include \"mid/b.h\"\n"},
        {"mid/b.h", "#pragma once\n"},
        {"mid/b.cpp", "#include \"mid/b.h\"\n#include \"mid/a.h\"\n"}},
       {"include circle: mid/a -> mid/b -> mid/a"}},
      {"a circle through three folders of headers",
       {{"README.md", std::string(kReadme).replace(std::string(kReadme).find("| `low/` | the bottom | |"), 25,
                                                   "| `low/` | the bottom | top |")},
        {"low/low.h", "#pragma once\n#include \"top/top.h\"\n"},
        {"top/top.h", "#pragma once\n#include \"mid/mid.h\"\n"}},
       {"the table's uses go round: low -> top -> mid -> low",
        "include circle: low/low -> top/top -> mid/mid -> low/low"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TTree tree = SoundTree();
    // A path the sound tree already has gets the new text; any other path is added.
    for (const auto& [path, text] : c.changes) tree[path] = text;
    EXPECT_EQ(ProblemsOf(tree), c.problems);
  }
}

// A README without a table also fails here, because CheckLayout then returns that as its one
// problem.
TEST(LayoutCheck, TheProductHoldsToTheReadmesTable) {
  const std::vector<std::string> problems = CheckLayout(KEZ_SOURCE_DIR);
  std::string report;
  for (const std::string& problem : problems) report += problem + "\n";
  EXPECT_TRUE(problems.empty()) << report;
}

}  // namespace
