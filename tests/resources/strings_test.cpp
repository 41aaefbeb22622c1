// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// The string table: the texts the expert and the page flow load exactly as the system shows
// them, the designer's four command columns complete and consistent, and nothing else.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "resources/strings.h"

namespace {

constexpr int kCommandCount = 18;

TEST(StringTable, EntriesTheOtherPartsLoad) {
  const struct {
    int Id;
    const char* Text;
  } cases[] = {
      {3, "KEZ Tovo Epxert"},
      {4, "KEZ Tovo Epxert from KEZ Expert DLL"},
      {5, "&Finish"},
      {6, "&Next >"},
      {7, "An application name is required!"},
      {8, "The application name is not a valid identifier."},
      {9, "The path entered does not exist."},
      {10, "The help file name may not hold a path separator or \"..\"."},
      {501, "Projects"},
      // first and last command of each column, and one in the middle of each menu
      {100, "&New"},
      {103, "Save &As..."},
      {108, "Cu&t"},
      {113, "&Arrange All"},
      {115, "&Search for Help On..."},
      {117, "&About..."},
      {200, "FileNewItem"},
      {213, "WindowArrangeItem"},
      {217, "HelpAboutItem"},
      {300, "FileNew"},
      {305, "FilePrintSetup"},
      {317, "HelpAbout"},
      {400, "New"},
      {413, "Arrange"},
      {415, "Topic Search"},
      {417, "About"},
  };
  for (const auto& c : cases) EXPECT_EQ(LoadStr(c.Id), c.Text) << "entry " << c.Id;
}

TEST(StringTable, TextsThatTellThingsApartDiffer) {
  // Next's two captions, and the reasons pages refuse their entries.
  EXPECT_NE(LoadStr(5), LoadStr(6));
  EXPECT_EQ((std::set<std::string>{LoadStr(7), LoadStr(8), LoadStr(9), LoadStr(10)}).size(), 4u);
  // Within a column every command has a text of its own.
  for (int base : {kCommandLabelBase, kCommandItemNameBase, kCommandNameBase, kCommandHintBase}) {
    std::set<std::string> texts;
    for (int k = 0; k < kCommandCount; ++k) texts.insert(LoadStr(base + k));
    EXPECT_EQ(texts.size(), static_cast<std::size_t>(kCommandCount)) << "column " << base;
  }
}

TEST(StringTable, EveryCommandHasAllFourColumnsAndNothingBeyond) {
  for (int base : {kCommandLabelBase, kCommandItemNameBase, kCommandNameBase, kCommandHintBase}) {
    for (int k = 0; k < kCommandCount; ++k) EXPECT_FALSE(LoadStr(base + k).empty()) << "entry " << base + k;
    EXPECT_EQ(LoadStr(base + kCommandCount), "") << "entry " << base + kCommandCount;
  }
}

// The rows of each menu, first command to last.
struct TMenuRows {
  const char* Menu;
  int First;
  int Last;
};
constexpr TMenuRows kMenus[] = {{"File", 0, 6}, {"Edit", 7, 10}, {"Window", 11, 13}, {"Help", 14, 17}};

TEST(StringTable, CommandNamesBelongToTheirMenuAndNameTheirItem) {
  for (const TMenuRows& menu : kMenus) {
    for (int k = menu.First; k <= menu.Last; ++k) {
      const std::string command = LoadStr(kCommandNameBase + k);
      EXPECT_EQ(command.rfind(menu.Menu, 0), 0u) << "command " << k << " " << command;
      EXPECT_EQ(LoadStr(kCommandItemNameBase + k), command + "Item") << "command " << k;
    }
  }
}

TEST(StringTable, EachLabelHasOneMnemonicOfItsOwnWithinItsMenu) {
  for (const TMenuRows& menu : kMenus) {
    std::set<char> mnemonics;
    for (int k = menu.First; k <= menu.Last; ++k) {
      const std::string label = LoadStr(kCommandLabelBase + k);
      const std::size_t mark = label.find('&');
      ASSERT_NE(mark, std::string::npos) << label;
      ASSERT_LT(mark + 1, label.size()) << label;
      EXPECT_EQ(label.find('&', mark + 1), std::string::npos) << label;
      const char key = static_cast<char>(std::tolower(static_cast<unsigned char>(label[mark + 1])));
      EXPECT_TRUE(mnemonics.insert(key).second) << menu.Menu << ": " << label;
    }
  }
}

TEST(StringTable, MissingEntriesAreEmpty) {
  for (int id : {-1, 0, 1, 2, 11, 99, 500, 502, 100000}) EXPECT_EQ(LoadStr(id), "") << "entry " << id;
}

}  // namespace
