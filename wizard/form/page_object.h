// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// What every page object of the wizard works with: the form's controls, the option model the
// page's answers go to, and the dialog that owns whatever a page opens. A page object reads and
// writes its controls; every derivation from the answers is the model's.
#include <cstddef>
#include <span>
#include <string>

class QComboBox;
class QLineEdit;
class QWidget;
class TWizardOptions;
template <class Form> struct TEditBinding;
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

  // Edits of form shown from and stored to their macros, in the order given.
  template <class Form, std::size_t N> void ShowMacros(const Form& form, const TEditBinding<Form> (&edits)[N]) {
    for (const TEditBinding<Form>& binding : edits) ShowMacro(*(form.*binding.Edit), binding.Macro);
  }
  template <class Form, std::size_t N> void StoreMacros(const Form& form, const TEditBinding<Form> (&edits)[N]) {
    for (const TEditBinding<Form>& binding : edits) StoreMacro(*(form.*binding.Edit), binding.Macro);
  }
  void ShowMacro(QLineEdit& edit, const char* macro);
  void StoreMacro(const QLineEdit& edit, const char* macro);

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
