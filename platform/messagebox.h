// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// MessageBoxA and the application object's message box both land in one replaceable handler:
// a Qt message box inside the IDE, one line on standard error in the command-line tool, a
// recorder in tests. Nothing that shows a message knows which.
#include <functional>
#include <string>

using HWND = void*;

// Button sets and answers, as far as the system uses them.
constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_ABORTRETRYIGNORE = 0x2;
constexpr unsigned MB_YESNO = 0x4;
constexpr int IDOK = 1;
constexpr int IDABORT = 3;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

using MessageBoxHandler =
    std::function<int(HWND owner, const std::string& text, const std::string& caption, unsigned type)>;

// Installs a handler and returns the one it replaces; an empty handler restores the default,
// which writes "CAPTION: TEXT" as one line on standard error and answers IDOK.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

int MessageBoxA(HWND owner, const char* text, const char* caption, unsigned type);
