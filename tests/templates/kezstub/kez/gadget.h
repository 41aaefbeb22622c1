// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
#include <kez/defs.h>

// Declares the items of a control bar, with a virtual destructor so that they can be deleted as
// TGadget.
class TGadget {
public:
  virtual ~TGadget();
};

class TButtonGadget : public TGadget {
public:
  TButtonGadget(TResId bitmap, int command);
};

class TSeparatorGadget : public TGadget {
public:
  explicit TSeparatorGadget(int size = 6);
};
