// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// Stand-in for the class library's basic definitions: just what the generated projects use,
// so that the tests can check that every generated source is well-formed.
#include <cstdint>
#include <string>

using uint = unsigned int;
using uint32 = std::uint32_t;
using BOOL = int;
using DWORD = std::uint32_t;
using LPVOID = void*;
using HINSTANCE = struct HINSTANCE__*;

#define WINAPI
#define KEZ_EXPORT __attribute__((visibility("default")))
#define KEZ_IMPORT
#define TRUE 1
#define FALSE 0

enum : DWORD { DLL_PROCESS_DETACH = 0, DLL_PROCESS_ATTACH = 1, DLL_THREAD_ATTACH = 2, DLL_THREAD_DETACH = 3 };
enum { IDOK = 1, IDCANCEL = 2 };
enum { SW_SHOWNORMAL = 1, SW_SHOWMINIMIZED = 2, SW_SHOWMAXIMIZED = 3 };
enum : uint { HELP_CONTENTS = 3 };

enum : uint32 {
  WS_CAPTION = 0x00C00000, WS_BORDER = 0x00800000, WS_MINIMIZEBOX = 0x00020000,
  WS_MAXIMIZEBOX = 0x00010000, WS_VSCROLL = 0x00200000, WS_HSCROLL = 0x00100000,
  WS_SYSMENU = 0x00080000, WS_VISIBLE = 0x10000000, WS_DISABLED = 0x08000000,
  WS_THICKFRAME = 0x00040000, WS_CLIPSIBLINGS = 0x04000000, WS_CLIPCHILDREN = 0x02000000,
};

enum {
  COLOR_SCROLLBAR, COLOR_BACKGROUND, COLOR_ACTIVECAPTION, COLOR_INACTIVECAPTION, COLOR_MENU,
  COLOR_WINDOW, COLOR_WINDOWFRAME, COLOR_MENUTEXT, COLOR_WINDOWTEXT, COLOR_CAPTIONTEXT,
  COLOR_ACTIVEBORDER, COLOR_INACTIVEBORDER, COLOR_APPWORKSPACE, COLOR_HIGHLIGHT,
  COLOR_HIGHLIGHTTEXT, COLOR_BTNFACE, COLOR_BTNSHADOW, COLOR_GRAYTEXT, COLOR_BTNTEXT,
  COLOR_INACTIVECAPTIONTEXT,
};
uint32 GetSysColor(int index);

// A resource identifier: a number or a name.
class TResId {
public:
  TResId() = default;
  TResId(int id);
  TResId(const char* name);
};
