// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
#include <kez/window.h>

class TMailer {
public:
  TMailer();
  bool IsMAPIAvailable() const;
  void SendDocuments(TWindow* owner, const char* paths);
};
