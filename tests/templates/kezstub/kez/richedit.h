// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
#include <kez/window.h>

class TRichEdit : public TWindow {
public:
  explicit TRichEdit(TWindow* parent = nullptr, int id = 0);
};
