// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// The record a generation keeps in its project: it reads back as it was written, and a record
// that is damaged or leads out of the project folder is refused with its line.
#include "plan/record.h"

#include <gtest/gtest.h>

#include <string>

#include "plan/text_merge.h"

namespace {

using namespace std::string_literals;

// The cases are ones a text format could lose: an empty file, a name with a newline and a
// backslash, and bytes with NUL, 0xFF and bare line ends.
TEST(Record, ReadsBackAsItWasWritten) {
  TGenerationRecord record;
  record.MacrosFile = "Demo.macros";
  // A written file carries its bytes and leaves size and id empty; a copy carries no bytes, only
  // its size and content id. The icon is 8 bytes, and the s suffix keeps its leading NUL.
  record.Files = {{"demo.cpp", false, "// demo\r\nint main() {}\r\n", 0, ""},
                  {"res/demo.ico", true, "", 8, ContentId("\0\x01ICON\r\n"s)},
                  {"empty.txt", false, "", 0, ""},
                  {"odd\nname\\with.bin", false, "\0\xff\n\r"s, 0, ""},
                  {"Demo.macros", false, "Target=Demo\r\n", 0, ""}};
  const TGenerationRecord back = ParseRecord(FormatRecord(record), "record");
  EXPECT_EQ(back, record);
  ASSERT_NE(back.Find("res/demo.ico"), nullptr);
  EXPECT_TRUE(back.Find("res/demo.ico")->Holds("\0\x01ICON\r\n"s));
  // Without the \r the content is 7 bytes, not the recorded 8.
  EXPECT_FALSE(back.Find("res/demo.ico")->Holds("\0\x01ICON\n"s));
  EXPECT_EQ(back.Find("none"), nullptr);
}

TEST(Record, ADamagedRecordOrAPathOutOfTheFolderIsRefused) {
  const std::string head = "KEZ Genwright record 1\n";
  // Paths are unescaped before they are checked: a doubled backslash becomes one, which counts as
  // a separator, so a\..\..\x climbs out just as a/../../x does.
  const struct {
    std::string Bytes;
    std::string Error;
  } cases[] = {
      {"", "r:1: not a record of KEZ Genwright"},
      {"Target=demo\n", "r:1: not a record of KEZ Genwright"},
      {"KEZ Genwright record 2\nend\n", "r:1: the record has format 2, newer than this program reads (1)"},
      {head + "file 3 ../x\nend\nabc", "r:2: the path ../x leaves the project folder"},
      {head + "file 3 /etc/passwd\nend\nabc", "r:2: the path /etc/passwd leaves the project folder"},
      {head + "file 0 a\nfile 3 a/../../x\nend\nabc", "r:3: the path a/../../x leaves the project folder"},
      {head + "file 3 a\\\\..\\\\..\\\\x\nend\nabc", "r:2: the path a\\..\\..\\x leaves the project folder"},
      {head + "macros ../Demo.macros\nend\n", "r:2: the path ../Demo.macros leaves the project folder"},
      {head + "file 3 a//b\nend\nabc", "r:2: the path a//b is not in its plain form"},
      {head + "file 3 ./a\nend\nabc", "r:2: the path ./a is not in its plain form"},
      {head + "file 3 a\\x\nend\nabc", "r:2: the path a\\x has an unknown escape"},
      {head + "file 3 \nend\nabc", "r:2: a path is empty"},
      {head + "file -3 a\nend\n", "r:2: \"-3\" is no size"},
      {head + "copy 3 a1b2 a\nend\n", "r:2: \"a1b2\" is no content id"},
      {head + "file 1 a\nfile 1 a\nend\nxy", "r:3: the path a is recorded twice"},
      {head + "delete a\nend\n", "r:2: unknown line \"delete\""},
      {head + "file 3 a\n", "r:3: the record ends before its \"end\" line"},
      {head + "file 5 a\nend\nabc", "r:3: the record is shorter than the sizes of its files"},
      {head + "file 1 a\nend\nabc", "r:3: the record holds more bytes than its files"},
  };
  for (const auto& c : cases) {
    try {
      ParseRecord(c.Bytes, "r");
      // Reached only if the parse succeeds; the failure is noted and the remaining cases still
      // run.
      ADD_FAILURE() << "read: " << c.Bytes;
    } catch (const TRecordError& error) {
      EXPECT_EQ(std::string(error.what()), c.Error) << c.Bytes;
    }
  }
}

}  // namespace
