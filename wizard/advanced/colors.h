// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The colour dialog of the main-window page, on Windows colour values (red in the low byte,
// blue in the high byte of the three).
#include <QColor>
#include <cstdint>

class QWidget;

using COLORREF = std::uint32_t;

COLORREF ColorRefFromQColor(const QColor& color);
QColor QColorFromColorRef(COLORREF color);

// Runs a colour dialog on color; when the user confirms, color becomes the chosen colour.
// True unless something went wrong (also when the user cancels); nothing is passed on.
bool EditColors(COLORREF& color, QWidget* owner = nullptr);
