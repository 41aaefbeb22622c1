// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
#include <kez/window.h>

// Splits printing into a TPrintout, which stands for the job, and a TPrinter, which takes it by
// reference; TWindowPrintout is the kind built on a window.
class TApplication;

class TPrintout {
public:
  explicit TPrintout(const char* title);
  virtual ~TPrintout();
};

class TWindowPrintout : public TPrintout {
public:
  TWindowPrintout(const char* title, TWindow* window);
};

class TPrinter {
public:
  explicit TPrinter(TApplication* application = nullptr);
  void Setup(TWindow* parent);
  bool Print(TWindow* parent, TPrintout& printout, bool prompt);
};
