// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// Stand-ins for LoadBitmapA and LoadIconA: the module's pictures live in the Qt resource system
// and are found by resource name ("MENUDSGN") or number (100).
#include <QIcon>
#include <QPixmap>

// The picture resource of that name; a null pixmap when there is none (or name is null).
QPixmap LoadBitmapA(const char* name);
// The picture resource of that number; a null pixmap when there is none.
QPixmap LoadBitmapA(int id);
// The icon resource of that name with every size it has; a null icon when there is none.
QIcon LoadIconA(const char* name);
