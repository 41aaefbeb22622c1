// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "host/wizardmemory.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QLineEdit>
#include <QSettings>

#include <string_view>

#include "host/session.h"
#include "ide/window_names.h"

namespace {

// The first page's edits, by object name, and the setting each is kept in.
constexpr std::pair<const char*, const char*> kRemembered[] = {
    {kWizardPathName, "ProjectsFolder"},
    {kWizardRootName, "LibraryRoot"},
};

// What is kept of an edit's text: of the project folder, the folder that holds it.
QString KeptValue(const char* edit, const QString& text) {
  if (std::string_view(edit) != kWizardPathName || text.trimmed().isEmpty()) return text;
  return QDir::toNativeSeparators(ParentFolderOf(QDir::fromNativeSeparators(text)));
}

// The wizard is the dialog that holds the first page's edits.
QDialog* AsWizard(QObject* object) {
  auto* dialog = qobject_cast<QDialog*>(object);
  if (!dialog || !dialog->isWindow()) return nullptr;
  for (const auto& [edit, key] : kRemembered)
    if (!dialog->findChild<QLineEdit*>(edit)) return nullptr;
  return dialog;
}

}  // namespace

TWizardMemory::TWizardMemory(QSettings& settings, const QString& expertId, bool fill)
    : Settings(settings), Group("Experts/" + QString(expertId).replace('/', '_')), Fills(fill) {
  qApp->installEventFilter(this);
}

TWizardMemory::~TWizardMemory() { qApp->removeEventFilter(this); }

bool TWizardMemory::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
    if (QDialog* wizard = AsWizard(watched)) {
      if (event->type() == QEvent::Show) {
        if (Fills) Fill(wizard);
      } else if (wizard->result() == QDialog::Accepted) {
        Remember(wizard);
      }
    }
  }
  return QObject::eventFilter(watched, event);
}

void TWizardMemory::Fill(QWidget* wizard) {
  if (Filled.contains(wizard)) return;
  Filled.append(wizard);
  Settings.beginGroup(Group);
  for (const auto& [edit, key] : kRemembered) {
    const QString value = Settings.value(key).toString();
    if (value.isEmpty()) continue;
    // Selected, as the wizard selects what it shows there itself, so that typing replaces it.
    auto* field = wizard->findChild<QLineEdit*>(edit);
    field->setText(value);
    field->selectAll();
  }
  Settings.endGroup();
}

void TWizardMemory::Remember(QWidget* wizard) {
  Settings.beginGroup(Group);
  for (const auto& [edit, key] : kRemembered)
    Settings.setValue(key, KeptValue(edit, wizard->findChild<QLineEdit*>(edit)->text()));
  Settings.endGroup();
  Settings.sync();
}
