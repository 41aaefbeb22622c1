// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// What a wizard says that differs from one expert to another: its caption, the library root's
// label, folder browser title and default, the application types, the label of the system
// colours, the rows of its lists, and the captions of any other control of its pages and of the
// Advanced Options dialog. Every row stands for a row of one of the option model's tables, named
// by its key (the table's text), so the macros the wizard writes are the same whatever the rows
// show; a list may leave rows of its table out. The KEZ expert's texts are the ones on the form.
#include <QString>
#include <array>
#include <span>
#include <vector>

class QComboBox;
class QWidget;

struct TListRow {
  QString Text;  // what the list shows
  QString Key;   // the row of the model's table it stands for, by its text there
};

// The caption of one control (a label's or a button's text, a group's title) and, where not
// empty, its tool tip. Control names repeat on the designer pages, so a control is named by the
// page it is on (the page's object name, or none in a dialog) and its own object name.
struct TControlText {
  const char* Page;
  const char* Control;
  QString Text;
  QString ToolTip;
};

struct TWizardTexts {
  QString Caption;          // also of the box that reports a failure inside the wizard
  QString RefusalCaption;   // the box that keeps the user on a page whose entries it refuses
  unsigned RefusalButtons = 0;  // its buttons, as MessageBoxA takes them
  QString RootLabel;        // beside KezRoot
  QString RootBrowseTitle;  // the folder browser of KezRoot
  QString DefaultRoot;      // KezRoot's text when the wizard opens
  std::array<QString, 3> ModuleTypes;  // RadioButton1 to RadioButton3, by ModuleType
  QString SystemColorLabel;            // RadioButton9
  std::vector<TListRow> SystemColors;  // rows of SystemColorNames
  std::vector<TListRow> ViewClasses;   // ComboBox2 and ComboBox5: rows of ViewClasses
  std::vector<TListRow> DocClasses;    // ComboBox3 and ComboBox6: rows of DocClasses
  std::vector<TListRow> ClientClasses; // ComboBox4 and ComboBox7: rows of ClientClasses
  std::vector<TControlText> Controls;         // on the wizard's pages; the rest as on the form
  std::vector<TControlText> AdvancedOptions;  // in the Advanced Options dialog (Page null)
};

// The KEZ expert's texts: the form's own, every table row shown by its key.
TWizardTexts KezWizardTexts();

// Every row of a model table, shown by its key.
template <class Table> std::vector<TListRow> RowsShownAsKeys(const Table& table) {
  std::vector<TListRow> rows;
  for (const char* key : table) rows.push_back({QString::fromLatin1(key), QString::fromLatin1(key)});
  return rows;
}


// The system colours by the palette role each stands for ("QPalette::Window"), a role once, at
// the place of its first system colour, which it stands for.
std::vector<TListRow> SystemColorsAsPaletteRoles();

// Throws std::logic_error when a row stands for none of table's rows: list names the list
// that shows them.
void CheckListRows(const std::vector<TListRow>& rows, std::span<const char* const> table, const char* list);

// Fills list with rows, each keeping its key in the wizard's list key role, the first row chosen.
void FillList(QComboBox& list, const std::vector<TListRow>& rows);

// Shows each text on its control under root. Throws std::logic_error when a text names no
// control or more than one, so that a renamed control cannot lose its text unnoticed.
void ShowControlTexts(QWidget& root, std::span<const TControlText> texts);
