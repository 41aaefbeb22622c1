// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// The page sequences of every kind and the moves within them, without a window.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "wizard/options/page_flow.h"

namespace {

// Checks the page order of each application kind and the moves along it as plain functions on page
// numbers. PageSequence gives the pages of a kind, and NextPageIn answers back, next and query for
// a page within such a sequence. The helper here copies the span into a vector so that whole
// sequences can be compared and printed. Sample pictures are checked last, over the full range of
// pages and one step past either end.
std::vector<int> Pages(int apiType) {
  const std::span<const int> sequence = PageSequence(apiType);
  return {sequence.begin(), sequence.end()};
}

TEST(PageFlow, EachKindEndsOnItsOwnClientPage) {
  const std::vector<int> shared = {kTargetNamePage, kTargetTypePage, kFeaturesPage, kAdminOptPage,
                                   kMainWndPage};
  const int clients[] = {kMDIDVClientPage, kMDIClientPage, kSDIDVClassPage, kSDIClassPage,
                         kDlgClientPage};
  // The kind is the index into clients, so the order of that array must follow the kind numbers.
  for (int kind = 0; kind < 5; ++kind) {
    std::vector<int> expected = shared;
    expected.push_back(clients[kind]);
    EXPECT_EQ(Pages(kind), expected) << "kind " << kind;
  }
  EXPECT_EQ(Pages(5), (std::vector<int>{kTargetNamePage, kTargetTypePage}));
  // An unknown kind gives an empty sequence, and moving in one yields kNoPage, as the end of the
  // next test shows.
  for (int unknown : {-1, 6}) EXPECT_TRUE(Pages(unknown).empty()) << unknown;
}

// Past the front, back gives kNoPage; past the end, next gives kLastPage. Query moves nowhere: it
// gives 0 on the first page and kLastPage on the final one.
TEST(PageFlow, BackNextAndQueryWithinASequence) {
  const std::span<const int> sdi = PageSequence(3);
  const struct {
    int Page;
    int Direction;
    int Result;
  } cases[] = {
      {kTargetNamePage, kDirectionBack, kNoPage},     {kTargetNamePage, kDirectionNext, kTargetTypePage},
      {kTargetNamePage, kDirectionQuery, 0},          {kMainWndPage, kDirectionBack, kAdminOptPage},
      {kMainWndPage, kDirectionNext, kSDIClassPage},  {kSDIClassPage, kDirectionBack, kMainWndPage},
      {kSDIClassPage, kDirectionNext, kLastPage},     {kSDIClassPage, kDirectionQuery, kLastPage},
      {kMDIClientPage, kDirectionNext, kNoPage},      // a page the sequence does not show
      {kMainWndPage, 3, kNoPage},                     {kMainWndPage, -1, kNoPage},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NextPageIn(sdi, c.Page, c.Direction), c.Result) << "page " << c.Page << " direction " << c.Direction;
  EXPECT_EQ(NextPageIn(PageSequence(5), kTargetTypePage, kDirectionQuery), kLastPage);
  EXPECT_EQ(NextPageIn(PageSequence(-1), kTargetNamePage, kDirectionNext), kNoPage);
}

TEST(PageFlow, EveryPageShowsASamplePicture) {
  const char* const pictures[] = {"MENUDSGN", "EXTDSGN",  "EXTDSGN",  "SPEEDDSGN",
                                  "EXTDSGN",  "SPEEDDSGN", "SPEEDDSGN", "INFODSGN"};
  for (int page = 0; page < 8; ++page) EXPECT_STREQ(SamplePictureName(page), pictures[page]) << page;
  // The pages beyond the first eight show one of the same pictures.
  for (int page = 8; page < kPageCount; ++page) {
    const char* picture = SamplePictureName(page);
    // Has to stop the test on null, since building a std::string from a null pointer below is
    // undefined.
    ASSERT_NE(picture, nullptr) << page;
    // Compares by text, as equal literals need not share an address.
    EXPECT_NE(std::find_if(std::begin(pictures), std::end(pictures),
                           [&](const char* known) { return std::string(known) == picture; }),
              std::end(pictures))
        << page << " " << picture;
  }
  EXPECT_EQ(SamplePictureName(-1), nullptr);
  EXPECT_EQ(SamplePictureName(kPageCount), nullptr);
}

}  // namespace
