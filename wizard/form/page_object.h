// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// What every page object of the wizard works with: the form's controls, the option model the
// page's answers go to, and the dialog that owns whatever a page opens. A page object reads and
// writes its controls; every derivation from the answers is the model's.
#include <span>
#include <string>

class QComboBox;
class QWidget;
class TWizardOptions;
struct TEditBinding;
namespace Ui { class TGenwright; }

class TPageObject {
public:
  TPageObject(Ui::TGenwright& form, TWizardOptions& options, QWidget& owner)
      : Form(form), Options(options), Owner(owner) {}
  TPageObject(const TPageObject&) = delete;
  TPageObject& operator=(const TPageObject&) = delete;

protected:
  // The macro's text; the empty text when it is missing.
  std::string Text(const char* macro) const;

  // Edits shown from and stored to their macros, in the order given.
  void ShowMacros(std::span<const TEditBinding> edits);
  void StoreMacros(std::span<const TEditBinding> edits);

  // The row of the model's table that the list's chosen row stands for; -1 when the list has no
  // row chosen or its row names none of table.
  static int ChosenRow(const QComboBox& list, std::span<const char* const> table);
  // Chooses the row of the list that stands for key, the name the model knows it by; answers
  // false, and leaves the list as it is, when no row does.
  static bool ChooseRow(QComboBox& list, const std::string& key);

  Ui::TGenwright& Form;
  TWizardOptions& Options;
  QWidget& Owner;
};
