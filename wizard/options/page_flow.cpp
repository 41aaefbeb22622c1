#include "wizard/options/page_flow.h"

#include <algorithm>
#include <array>

namespace {

// Every sequence shares the first pages; the client page of the kind closes it.
constexpr std::array<int, 6> kMDIDocViewPages{0, 1, 2, 3, 4, kMDIDVClientPage};
constexpr std::array<int, 6> kMDIPages{0, 1, 2, 3, 4, kMDIClientPage};
constexpr std::array<int, 6> kSDIDocViewPages{0, 1, 2, 3, 4, kSDIDVClassPage};
constexpr std::array<int, 6> kSDIPages{0, 1, 2, 3, 4, kSDIClassPage};
constexpr std::array<int, 6> kDialogClientPages{0, 1, 2, 3, 4, kDlgClientPage};
constexpr std::array<int, 2> kEmptyProjectPages{0, 1};

// Indexed by page. The client pages without document/view show the card picture of their
// document/view sibling; the designer pages show their own designer.
constexpr std::array<const char*, kPageCount> kSamplePictures{
    "MENUDSGN", "EXTDSGN",  "EXTDSGN",  "SPEEDDSGN", "EXTDSGN", "SPEEDDSGN",
    "SPEEDDSGN", "INFODSGN", "INFODSGN", "INFODSGN",  "EXTDSGN", "SPEEDDSGN"};

}  // namespace

std::span<const int> PageSequence(int apiType) {
  switch (apiType) {
    case 0: return kMDIDocViewPages;
    case 1: return kMDIPages;
    case 2: return kSDIDocViewPages;
    case 3: return kSDIPages;
    case 4: return kDialogClientPages;
    case 5: return kEmptyProjectPages;
    default: return {};
  }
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
