// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "wizard/form/page_object.h"

#include <QComboBox>
#include <QLineEdit>
#include <algorithm>

#include "ide/window_names.h"
#include "ui_wizard_dialog.h"
#include "wizard/form/qt_text.h"
#include "wizard/options/options.h"

std::string TPageObject::Text(const char* macro) const {
  std::string text;
  Options.GetMacro(macro, text);
  return text;
}

void TPageObject::ShowMacro(QLineEdit& edit, const char* macro) { edit.setText(FromBytes(Text(macro))); }

void TPageObject::StoreMacro(const QLineEdit& edit, const char* macro) { Options.SetMacro(macro, ToBytes(edit.text())); }

// Compares the key stored with the chosen row, not its visible label, so the list may use other
// labels or another order than table. The key is a std::string, so find compares the texts and not
// the pointers.
int TPageObject::ChosenRow(const QComboBox& list, std::span<const char* const> table) {
  if (list.currentIndex() < 0) return -1;
  const std::string key = ToBytes(list.currentData(kWizardListKeyRole).toString());
  const auto found = std::find(table.begin(), table.end(), key);
  return found == table.end() ? -1 : static_cast<int>(found - table.begin());
}

bool TPageObject::ChooseRow(QComboBox& list, const std::string& key) {
  // The match is whole and case-sensitive: a key that differs in one letter's case finds no row.
  const int row = list.findData(FromBytes(key), kWizardListKeyRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (row < 0) return false;
  list.setCurrentIndex(row);
  return true;
}
