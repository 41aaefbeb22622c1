// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// An edit of a wizard page and the text macro it shows: entering the page fills the edit from
// the macro, leaving it stores the edit's text, unchanged, in the macro.
#include <QLineEdit>

#include "ui_wizard_dialog.h"

struct TEditBinding {
  QLineEdit* Ui::TGenwright::*Edit;
  const char* Macro;
};
