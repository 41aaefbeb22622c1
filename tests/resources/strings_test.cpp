#include <gtest/gtest.h>

#include "resources/strings.h"

namespace {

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

TEST(StringTable, EveryCommandHasAllFourColumnsAndNothingBeyond) {
  for (int base : {kCommandLabelBase, kCommandItemNameBase, kCommandNameBase, kCommandHintBase}) {
    for (int k = 0; k < 18; ++k) EXPECT_FALSE(LoadStr(base + k).empty()) << "entry " << base + k;
    EXPECT_EQ(LoadStr(base + 18), "") << "entry " << base + 18;
  }
}

TEST(StringTable, MissingEntriesAreEmpty) {
  for (int id : {-1, 0, 1, 2, 10, 99, 500, 502, 100000}) EXPECT_EQ(LoadStr(id), "") << "entry " << id;
}

}  // namespace
