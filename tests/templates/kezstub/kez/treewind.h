// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
#include <kez/window.h>

class TTreeWindow : public TWindow {
public:
  explicit TTreeWindow(TWindow* parent = nullptr, int id = 0);
};
