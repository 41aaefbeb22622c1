// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
#include <kez/framewin.h>

// A frame window that takes further windows as decorations on one of four sides, the top unless
// told otherwise.
class TDecoratedFrame : public TFrameWindow {
public:
  enum TLocation { Top, Bottom, Left, Right };
  TDecoratedFrame(TWindow* parent, const char* title, TWindow* client = nullptr,
                  bool trackMenuSelection = false);
  void Insert(TWindow& decoration, TLocation location = Top);
};
