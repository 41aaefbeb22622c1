#pragma once
#include <kez/defs.h>

class TColor {
public:
  TColor(uint32 value = 0);
  static const TColor None;
};
