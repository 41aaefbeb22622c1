// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The wizard's pages, which of them each application kind shows and in what order, and the
// sample picture shown beside each page.
#include <span>

// Pages by index, the order of the page control.
enum TWizardPage : int {
  kTargetNamePage, kTargetTypePage, kFeaturesPage, kAdminOptPage, kMainWndPage, kMDIDVClientPage,
  kMDIClientPage, kSDIDVClassPage, kSDIClassPage, kDlgClientPage, kExtensionsPage, kSpeedbtnsPage,
  kPageCount
};

// Directions of NextPage.
enum TPageDirection : int { kDirectionBack = 0, kDirectionNext = 1, kDirectionQuery = 2 };

// String-table entries of the Next button's two captions.
inline constexpr int kFinishText = 5;
inline constexpr int kNextText = 6;

// What NextPage answers besides a page index.
inline constexpr int kNoPage = -2;    // nothing to move to
inline constexpr int kLastPage = -1;  // the active page ends the sequence

// The pages shown for application kind apiType, in order; empty for an unknown kind.
std::span<const int> PageSequence(int apiType);

// Where direction leads from activePage within sequence: back gives the page before it or
// kNoPage on the first page; next gives the page after it or kLastPage on the last page; query
// gives 0, or kLastPage on the last page. Any other direction, and a page outside the sequence,
// give kNoPage.
int NextPageIn(std::span<const int> sequence, int activePage, int direction);

// The picture resource shown in the Sample box while page is active; null when the page has
// none (the box then keeps the picture it shows).
const char* SamplePictureName(int page);
