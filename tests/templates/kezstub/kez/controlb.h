// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
#include <kez/gadget.h>
#include <kez/window.h>

// A window that takes gadgets by reference through Insert and can switch between two ways of
// showing hints.
class TControlBar : public TWindow {
public:
  enum THintMode { PressHints, EnterHints };
  explicit TControlBar(TWindow* parent = nullptr);
  void Insert(TGadget& gadget);
  void SetHintMode(THintMode mode);
};
