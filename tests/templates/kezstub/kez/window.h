// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
#include <kez/color.h>
#include <kez/defs.h>

class TApplication;

// The files dropped on a window.
class TDropInfo {
public:
  int DragQueryFileCount() const;
  std::string DragQueryFile(int index) const;
  void DragFinish();
};

class TWindow {
public:
  explicit TWindow(TWindow* parent = nullptr, const char* title = nullptr);
  virtual ~TWindow();

  struct TAttr {
    uint32 Style = 0;
    TResId AccelTable;
  } Attr;

  bool Create();
  void SetCaption(const char* title);
  void ModifyStyle(uint32 remove, uint32 add);
  void SetBkgndColor(TColor color);
  void DragAcceptFiles(bool accept);
  bool WinHelp(const char* helpFile, uint command, unsigned long data);
  void SetDlgItemText(int id, const char* text);
  TApplication* GetApplication() const;

protected:
  virtual void SetupWindow();
  // A menu, accelerator or tool-bar command; true when the window handled it.
  virtual bool EvCommand(uint id);
};
