// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "wizard/advanced/colors.h"

#include <QColorDialog>
#include <memory>

COLORREF ColorRefFromQColor(const QColor& color) {
  return static_cast<COLORREF>(color.red()) | static_cast<COLORREF>(color.green()) << 8 |
         static_cast<COLORREF>(color.blue()) << 16;
}

QColor QColorFromColorRef(COLORREF color) {
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>(color >> 8 & 0xFF),
                static_cast<int>(color >> 16 & 0xFF));
}

bool EditColors(COLORREF& color, QWidget* owner) {
  try {
    // An object, not the static helper, and Qt's own dialog: an unattended driver finds it as
    // the active modal widget and answers it like any other dialog.
    auto dialog = std::make_unique<QColorDialog>(QColorFromColorRef(color), owner);
    dialog->setOption(QColorDialog::DontUseNativeDialog);
    if (dialog->exec() == QDialog::Accepted) color = ColorRefFromQColor(dialog->selectedColor());
    return true;
  } catch (...) {
    return false;
  }
}
