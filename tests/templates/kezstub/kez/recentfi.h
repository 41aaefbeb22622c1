// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
#include <kez/defs.h>

// The commands of the recently used files the library adds to the File menu.
enum : uint { CM_MRU_FIRST = 0x7F00, CM_MRU_LAST = 0x7F09 };

class TRecentFiles {
public:
  TRecentFiles(const char* iniFile, int maxFiles = 4);
  void SaveMenuChoice(const char* path);
  bool GetMenuText(uint id, char* text, int size);
};
