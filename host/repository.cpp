// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "host/repository.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <map>

namespace {

// Turns the loaded experts into a dialog of icon lists, one tab for a page. DescribeExpert copies
// an expert's texts and icon into an entry, and the constructor sorts the entries into lists whose
// items carry the expert's pointer. Activating an item or pressing Ok ends in Choose, which stores
// that pointer and accepts the dialog.
QString FromLocal(const std::string& text) { return QString::fromLocal8Bit(text.c_str()); }

constexpr int kExpertRole = Qt::UserRole;

}  // namespace

TExpertEntry DescribeExpert(TIExpert* expert) {
  TExpertEntry entry;
  entry.Expert = expert;
  entry.Name = FromLocal(expert->GetName());
  entry.Author = FromLocal(expert->GetAuthor());
  entry.Comment = FromLocal(expert->GetComment());
  entry.Page = FromLocal(expert->GetPage());
  // The glyph comes as an untyped pointer and is taken for a QIcon unchecked, so an expert must
  // return a QIcon or null. The icon is copied into the entry.
  if (const auto* icon = static_cast<const QIcon*>(expert->GetGlyph())) entry.Icon = *icon;
  if (entry.Page.isEmpty()) entry.Page = QObject::tr("New");
  return entry;
}

TRepositoryDialog::TRepositoryDialog(const std::vector<TExpertEntry>& experts, QWidget* parent)
    : QDialog(parent), Tabs(new QTabWidget(this)) {
  setWindowTitle(tr("New Items"));
  setObjectName("Repository");
  resize(480, 320);

  std::map<QString, QListWidget*> pages;
  for (const TExpertEntry& entry : experts) {
    // A reference into the map: a page seen for the first time gives null here, and the list made
    // below is stored through it. Tabs therefore stand in the order their pages first appear.
    QListWidget*& list = pages[entry.Page];
    if (!list) {
      list = new QListWidget;
      list->setViewMode(QListView::IconMode);
      list->setIconSize(QSize(32, 32));
      list->setGridSize(QSize(120, 80));
      list->setResizeMode(QListView::Adjust);
      list->setMovement(QListView::Static);
      list->setWordWrap(true);
      connect(list, &QListWidget::itemActivated, this, &TRepositoryDialog::Choose);
      Tabs->addTab(list, entry.Page);
    }
    auto* item = new QListWidgetItem(entry.Icon, entry.Name, list);
    item->setToolTip(entry.Comment + "\n" + tr("Author: %1").arg(entry.Author));
    // Stored as void*, so Choose must cast it back to the same type, TIExpert*.
    item->setData(kExpertRole, QVariant::fromValue(static_cast<void*>(entry.Expert)));
  }

  auto* layout = new QVBoxLayout(this);
  if (experts.empty()) layout->addWidget(new QLabel(tr("No expert is loaded."), this));
  layout->addWidget(Tabs);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setEnabled(!experts.empty());
  connect(buttons, &QDialogButtonBox::accepted, this, &TRepositoryDialog::AcceptCurrent);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);

  // A list exists because an expert was put in it, so row 0 is there and Ok has a current item at
  // once.
  for (auto& [page, list] : pages) list->setCurrentRow(0);
  // The keyboard is in the page's list, where the arrow keys move between the experts and Enter
  // runs one; the tab bar would take the first focus otherwise.
  const auto focusPage = [this] {
    if (QWidget* list = Tabs->currentWidget()) list->setFocus();
  };
  connect(Tabs, &QTabWidget::currentChanged, this, focusPage);
  focusPage();
}

void TRepositoryDialog::Choose(QListWidgetItem* item) {
  if (!item) return;
  // Set before accept, so Chosen is valid once the dialog closes; after Cancel it stays null.
  Choice = static_cast<TIExpert*>(item->data(kExpertRole).value<void*>());
  accept();
}

void TRepositoryDialog::AcceptCurrent() {
  // Without experts there is no tab, the cast gives null and nothing is chosen.
  if (auto* list = qobject_cast<QListWidget*>(Tabs->currentWidget())) Choose(list->currentItem());
}
