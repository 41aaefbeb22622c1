// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
#include <kez/window.h>

class TDialog : public TWindow {
public:
  explicit TDialog(TWindow* parent, TResId resId = TResId());
  virtual int Execute();
};
