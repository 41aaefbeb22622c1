// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
#include <kez/window.h>

class TStatusBar : public TWindow {
public:
  explicit TStatusBar(TWindow* parent = nullptr);
};
