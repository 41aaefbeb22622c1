// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
#include <kez/window.h>

// Declares a frame window around one client window, which is passed to the constructor or
// exchanged later through SetClientWindow, null included.
class TModule;

class TFrameWindow : public TWindow {
public:
  TFrameWindow(TWindow* parent, const char* title, TWindow* client = nullptr,
               bool shrinkToClient = false);
  bool AssignMenu(TResId menu);
  bool SetIcon(TModule* module, TResId icon);
  TWindow* GetClientWindow();
  TWindow* SetClientWindow(TWindow* client);
};
