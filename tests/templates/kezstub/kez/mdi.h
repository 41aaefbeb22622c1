// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
#include <kez/framewin.h>

// Declares the windows of an MDI program. Frame and child both take a reference to the client, so
// the client has to be constructed before either.
class TMDIChild;

class TMDIClient : public TWindow {
public:
  TMDIClient();
  TMDIChild* GetActiveMDIChild();
};

class TMDIChild : public TFrameWindow {
public:
  TMDIChild(TMDIClient& parent, const char* title = nullptr, TWindow* client = nullptr);
};

class TMDIFrame : public TFrameWindow {
public:
  TMDIFrame(const char* title, TResId menu, TMDIClient& client);
};
