// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
#include <kez/window.h>

class TListWindow : public TWindow {
public:
  explicit TListWindow(TWindow* parent = nullptr, int id = 0);
};
