// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
#include <kez/defs.h>

class TColor {
public:
  TColor(uint32 value = 0);
  static const TColor None;
};
