// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
#include <kez/module.h>
#include <kez/window.h>

class TDocManager;
class TFrameWindow;
class TView;

class TApplication : public TModule {
public:
  explicit TApplication(const char* name = nullptr);
  ~TApplication() override;

  int Run();
  TFrameWindow* GetMainWindow();
  void SetMainWindow(TFrameWindow* window);
  TDocManager* GetDocManager();
  void SetDocManager(TDocManager* manager);
  void EnableCtl3d(bool enable);

  int nCmdShow = SW_SHOWNORMAL;

protected:
  virtual void InitMainWindow();
  virtual void InitInstance();
  // A command no window handled; true when the application handled it.
  virtual bool EvCommand(uint id);
  virtual void EvNewView(TView& view);
  virtual void EvCloseView(TView& view);
  virtual void EvDropFiles(TDropInfo& drop);
};

// The program's entry point, called by the library's main.
int KezMain(int argc, char* argv[]);
