// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
#include <kez/window.h>

class TListBox : public TWindow {
public:
  explicit TListBox(TWindow* parent = nullptr, int id = 0);
};
