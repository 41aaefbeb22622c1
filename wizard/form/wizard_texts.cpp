// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "wizard/form/wizard_texts.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <algorithm>
#include <stdexcept>
#include <string>

#include "ide/window_names.h"
#include "platform/messagebox.h"
#include "wizard/form/qt_text.h"
#include "wizard/options/options.h"

// Supplies the wizard's variable texts and puts them on Qt widgets. A list row pairs the shown
// text with a key from an option table, so the display can change while the key still selects the
// same table row. Rows are built here, can be checked against their table and are then loaded into
// a combo box; single captions go to controls looked up by object name. Rows or names that don't
// match raise std::logic_error. The default set leaves Controls and AdvancedOptions empty, so
// those captions stay as the form has them.
TWizardTexts KezWizardTexts() {
  TWizardTexts texts;
  texts.Caption = QStringLiteral("KEZ Genwright");
  texts.RefusalCaption = QStringLiteral("ERROR");
  texts.RefusalButtons = MB_ABORTRETRYIGNORE;
  texts.RootLabel = QStringLiteral("Specify KEZ Root directory:");
  texts.RootBrowseTitle = QStringLiteral("Select KEZ Root:");
  texts.DefaultRoot = QStringLiteral("C:\\KEZ");
  texts.ModuleTypes = {QStringLiteral("Windows GUI Application"), QStringLiteral("Dinamic Library"),
                       QStringLiteral("Console Application")};
  texts.SystemColorLabel = QStringLiteral("System color:");
  texts.SystemColors = RowsShownAsKeys(SystemColorNames);
  texts.ViewClasses = RowsShownAsKeys(ViewClasses);
  texts.DocClasses = RowsShownAsKeys(DocClasses);
  texts.ClientClasses = RowsShownAsKeys(ClientClasses);
  return texts;
}


// Walks the names and roles in parallel and keeps the first colour of each role.
// COLOR_ACTIVEBORDER gives QPalette::Window, so COLOR_INACTIVEBORDER and COLOR_MENU, also Window,
// add no row; the 20 colours come down to 13 rows. A row's position therefore differs from its
// index in SystemColorNames, and only the key leads back to it.
std::vector<TListRow> SystemColorsAsPaletteRoles() {
  std::vector<TListRow> rows;
  for (std::size_t row = 0; row < SystemColorNames.size(); ++row) {
    const QString role = QStringLiteral("QPalette::") + QString::fromLatin1(SystemColorRoles[row]);
    const bool shown = std::any_of(rows.begin(), rows.end(), [&role](const TListRow& earlier) { return earlier.Text == role; });
    if (!shown) rows.push_back({role, QString::fromLatin1(SystemColorNames[row])});
  }
  return rows;
}

// addItem stores its user data under Qt::UserRole; a different key role would make lookups by that
// role miss the keys.
static_assert(kWizardListKeyRole == Qt::UserRole);

// Checks one direction only: table rows missing from the list are accepted, and an empty list
// passes.
void CheckListRows(const std::vector<TListRow>& rows, std::span<const char* const> table, const char* list) {
  for (const TListRow& row : rows)
    if (std::find(table.begin(), table.end(), ToBytes(row.Key)) == table.end())
      throw std::logic_error(std::string("the wizard's list ") + list + " shows a row its table lacks: " + ToBytes(row.Key));
}

void FillList(QComboBox& list, const std::vector<TListRow>& rows) {
  // This holds back repainting only; signals still fire while the rows change.
  list.setUpdatesEnabled(false);
  list.clear();
  // The key goes in with the row (addItem keeps it in Qt::UserRole): set apart, each row was
  // changed a second time after it was added.
  for (const TListRow& row : rows) list.addItem(row.Text, row.Key);
  // On an empty list this leaves no row chosen, index -1.
  list.setCurrentIndex(0);
  list.setUpdatesEnabled(true);
}

namespace {

// "Page/Control", or "Control" for a text in a dialog.
std::string WhereOf(const TControlText& text) {
  return text.Page ? std::string(text.Page) + "/" + text.Control : std::string(text.Control);
}

// The search covers all descendants, not just direct children, so a name must be unique within its
// page, or under the whole root when Page is null.
QWidget& ControlNamed(QWidget& root, const TControlText& text) {
  QWidget* scope = &root;
  if (text.Page) {
    const QList<QWidget*> pages = root.findChildren<QWidget*>(QString::fromLatin1(text.Page));
    if (pages.size() != 1) throw std::logic_error("the wizard's text for " + WhereOf(text) + " names no single page");
    scope = pages.front();
  }
  const QList<QWidget*> controls = scope->findChildren<QWidget*>(QString::fromLatin1(text.Control));
  if (controls.size() != 1) throw std::logic_error("the wizard's text for " + WhereOf(text) + " names no single control");
  return *controls.front();
}

}  // namespace

void ShowControlTexts(QWidget& root, std::span<const TControlText> texts) {
  // Texts are applied in order, so a throw leaves the earlier ones already shown.
  for (const TControlText& text : texts) {
    QWidget& control = ControlNamed(root, text);
    if (auto* label = qobject_cast<QLabel*>(&control))
      label->setText(text.Text);
    else if (auto* button = qobject_cast<QAbstractButton*>(&control))
      button->setText(text.Text);
    else if (auto* group = qobject_cast<QGroupBox*>(&control))
      group->setTitle(text.Text);
    else
      throw std::logic_error("the wizard's text for " + WhereOf(text) + " is on a control without a caption");
    // An empty tip keeps the control's present one, whereas an empty Text does blank the caption.
    if (!text.ToolTip.isEmpty()) control.setToolTip(text.ToolTip);
  }
}
