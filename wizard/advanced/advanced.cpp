// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "wizard/advanced/advanced.h"

#include <stdexcept>

#include "ide/window_names.h"
#include "ui_advanced.h"

TAdvancedDlg::TAdvancedDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Form(std::make_unique<Ui::TAdvancedDlg>()) {
  Form->setupUi(this);
  // The IDE's unattended driver finds the dialog and its Ok button by these names.
  if (objectName() != QLatin1String(kAdvancedDialogName) || Form->OkButton->objectName() != QLatin1String(kAdvancedOkName))
    throw std::logic_error("the Advanced Options form lacks the names the IDE finds it by");
  setFixedSize(size());
}

TAdvancedDlg::~TAdvancedDlg() = default;

QRadioButton* TAdvancedDlg::StateButton(int state) const {
  switch (state) {
    case 0: return Form->RadioButton1;
    case 1: return Form->RadioButton2;
    case 2: return Form->RadioButton3;
    default: return nullptr;
  }
}

namespace {

// The state of the checked button, or fallback when none is checked.
std::uint8_t CheckedState(const TAdvancedDlg& dialog, std::uint8_t fallback) {
  for (int state = 0; state < 3; ++state)
    if (dialog.StateButton(state)->isChecked()) return static_cast<std::uint8_t>(state);
  return fallback;
}

}  // namespace

bool EditAdvancedOptions(std::uint8_t& state, QWidget* owner, const std::function<void(QDialog&)>& dress) {
  bool confirmed = false;
  try {
    auto dialog = std::make_unique<TAdvancedDlg>(owner);
    if (dress) dress(*dialog);
    if (QRadioButton* button = dialog->StateButton(state)) button->setChecked(true);
    confirmed = dialog->exec() == QDialog::Accepted;
    if (confirmed) state = CheckedState(*dialog, state);
  } catch (...) {
    // The dialog is a convenience: whatever failed, the wizard goes on with the state it has.
    return false;
  }
  return confirmed;
}
