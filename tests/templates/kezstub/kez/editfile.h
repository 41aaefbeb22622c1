// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
#include <kez/window.h>

class TEditFile : public TWindow {
public:
  explicit TEditFile(TWindow* parent = nullptr, int id = 0);
};
