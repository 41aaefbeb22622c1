// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "expert/application.h"

HWND ApplicationWindow = nullptr;

QWidget* ApplicationOwner() { return static_cast<QWidget*>(ApplicationWindow); }
