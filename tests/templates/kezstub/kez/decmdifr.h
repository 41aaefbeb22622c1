// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
#include <kez/decframe.h>
#include <kez/mdi.h>

// Gives an MDI frame the same Insert as TDecoratedFrame and borrows its location type, but derives
// from TMDIFrame alone.
class TDecoratedMDIFrame : public TMDIFrame {
public:
  TDecoratedMDIFrame(const char* title, TResId menu, TMDIClient& client,
                     bool trackMenuSelection = false);
  void Insert(TWindow& decoration, TDecoratedFrame::TLocation location = TDecoratedFrame::Top);
};
