// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// An edit of a wizard page and the text macro it shows: entering the page fills the edit from
// the macro, leaving it stores the edit's text, unchanged, in the macro. Form is the form
// description the page's controls come from (the wizard's, or a client page's own).
#include <QLineEdit>

template <class Form> struct TEditBinding {
  QLineEdit* Form::*Edit;
  const char* Macro;
};
