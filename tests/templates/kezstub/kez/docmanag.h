// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
#include <kez/docview.h>

// Declares a document manager whose mode is a set of bits, so dmMDI | dmMenu gives 0x6.
class TApplication;

enum { dmSDI = 0x1, dmMDI = 0x2, dmMenu = 0x4 };

class TDocManager {
public:
  explicit TDocManager(int mode, TApplication* application = nullptr);
  void OpenFile(const char* path);
  TDocument* GetCurrentDoc();
};
