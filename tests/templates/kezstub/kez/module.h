// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
#include <kez/defs.h>

class TModule {
public:
  TModule(const char* name, HINSTANCE instance = nullptr);
  virtual ~TModule();
};
