// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The class library's application object, as far as the expert uses it: its window handle, the
// owner of every form and message box the expert shows. INITEXPERT0017 makes it the IDE's main
// window.
#include "platform/messagebox.h"

class QWidget;

extern HWND ApplicationWindow;

// The application window as the owner of a Qt window (the IDE hands over a QWidget*).
QWidget* ApplicationOwner();
