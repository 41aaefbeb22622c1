// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "wizard/options/page_flow.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "wizard/options/options.h"

namespace {

// Every sequence of a kind with a main window shares the first five pages; the client page of
// the kind closes it.
constexpr std::array<int, 6> kMDIDocViewPages{kTargetNamePage, kTargetTypePage, kFeaturesPage,
                                              kAdminOptPage,   kMainWndPage,    kMDIDVClientPage};
constexpr std::array<int, 6> kMDIPages{kTargetNamePage, kTargetTypePage, kFeaturesPage,
                                       kAdminOptPage,   kMainWndPage,    kMDIClientPage};
constexpr std::array<int, 6> kSDIDocViewPages{kTargetNamePage, kTargetTypePage, kFeaturesPage,
                                              kAdminOptPage,   kMainWndPage,    kSDIDVClassPage};
constexpr std::array<int, 6> kSDIPages{kTargetNamePage, kTargetTypePage, kFeaturesPage,
                                       kAdminOptPage,   kMainWndPage,    kSDIClassPage};
constexpr std::array<int, 6> kDialogClientPages{kTargetNamePage, kTargetTypePage, kFeaturesPage,
                                                kAdminOptPage,   kMainWndPage,    kDlgClientPage};
constexpr std::array<int, 2> kEmptyProjectPages{kTargetNamePage, kTargetTypePage};

// ORDER: by TApplicationKind.
constexpr std::span<const int> kSequences[] = {kMDIDocViewPages, kMDIPages,          kSDIDocViewPages,
                                               kSDIPages,        kDialogClientPages, kEmptyProjectPages};
static_assert(std::size(kSequences) == kApplicationKindCount);

// ORDER: by TWizardPage. The client pages without document/view show the card picture of their
// document/view sibling; the designer pages show their own designer.
constexpr const char* kSamplePictures[] = {
    "MENUDSGN",  // TargetName
    "EXTDSGN",   // TargetType
    "EXTDSGN",   // Features
    "SPEEDDSGN", // AdminOpt
    "EXTDSGN",   // MainWnd
    "SPEEDDSGN", // MDIDVClient
    "SPEEDDSGN", // MDIClient
    "INFODSGN",  // SDIDVClass
    "INFODSGN",  // SDIClass
    "INFODSGN",  // DlgClient
    "EXTDSGN",   // Extensions
    "SPEEDDSGN", // Speedbtns
};
static_assert(std::size(kSamplePictures) == kPageCount);

}  // namespace

std::span<const int> PageSequence(int apiType) {
  if (apiType < 0 || apiType >= kApplicationKindCount) return {};
  return kSequences[apiType];
}

int NextPageIn(std::span<const int> sequence, int activePage, int direction) {
  const auto found = std::find(sequence.begin(), sequence.end(), activePage);
  if (found == sequence.end()) return kNoPage;
  const bool onLast = found + 1 == sequence.end();
  switch (direction) {
    case kDirectionBack: return found == sequence.begin() ? kNoPage : *(found - 1);
    case kDirectionNext: return onLast ? kLastPage : *(found + 1);
    case kDirectionQuery: return onLast ? kLastPage : 0;
    default: return kNoPage;
  }
}

const char* SamplePictureName(int page) {
  if (page < 0 || page >= kPageCount) return nullptr;
  return kSamplePictures[static_cast<std::size_t>(page)];
}
