// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
#include <kez/controlb.h>
#include <kez/decframe.h>

class TDockableControlBar : public TControlBar {
public:
  explicit TDockableControlBar(TWindow* parent = nullptr);
};

// The docking area of a frame window.
class THarbor : public TWindow {
public:
  explicit THarbor(TFrameWindow& frame);
  void Insert(TDockableControlBar& bar, TDecoratedFrame::TLocation location);
};
