// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// Saves a picture of every page of an installation's wizard, reached through the page flow as a
// user reaches it, of the two pages no flow shows, and of the Advanced Options, colour and
// Extension Filter dialogs, for a look at the layout:  wizard_screenshots [kez|kez-qt] DIR
#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <cstdio>
#include <string>

#include "expert/installations.h"
#include "wizard/advanced/advanced.h"
#include "wizard/designer/filterdlg.h"
#include "wizard/form/wizard_dialog.h"
#include "wizard/options/page_flow.h"

namespace {

void Click(TGenwright& wizard, const char* name) {
  if (auto* button = wizard.findChild<QAbstractButton*>(name)) button->click();
}

void Save(QWidget& widget, const QDir& dir, const QString& name) {
  if (!widget.grab().save(dir.filePath(name + ".png")))
    std::fprintf(stderr, "cannot save %s\n", qPrintable(name));
}

void SavePage(TGenwright& wizard, const QDir& dir) {
  auto* pages = wizard.findChild<QStackedWidget*>("PageControl");
  Save(wizard, dir, QString("page%1-%2").arg(pages->currentIndex(), 2, 10, QChar('0'))
                        .arg(pages->currentWidget()->objectName()));
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: wizard_screenshots [kez|kez-qt] DIR\n");
    return 2;
  }
  const std::string folder = argc == 3 ? argv[1] : "kez";
  const QDir dir(QString::fromLocal8Bit(argv[argc - 1]));
  const TWizardTexts texts = InstallationNamed(folder).WizardTexts();
  TGenwright wizard(texts);
  wizard.show();
  wizard.findChild<QLineEdit*>("AppName")->setText("Editor");
  wizard.findChild<QLineEdit*>("AppPath")->setText(".");
  wizard.findChild<QLineEdit*>("KezRoot")->setText(".");
  // MDI with document/view walks pages 0 to 5; each other kind is chosen on page 1 again.
  Click(wizard, "RadioButton4");
  auto* docView = wizard.findChild<QAbstractButton*>("CheckBox1");
  for (int page = 0; page <= 5; ++page) {
    SavePage(wizard, dir);
    if (page == 1 && !docView->isChecked()) docView->click();
    Click(wizard, "NextButton");
  }
  const struct {
    const char* Radio;
    bool DocView;
  } kinds[] = {{"RadioButton4", false}, {"RadioButton5", true}, {"RadioButton5", false},
               {"RadioButton6", true}, {"RadioButton7", true}};
  for (const auto& kind : kinds) {
    while (wizard.ActivePage() > 1) Click(wizard, "PrevButton");
    Click(wizard, kind.Radio);
    if (docView->isChecked() != kind.DocView) docView->click();
    if (wizard.findChild<QAbstractButton*>("NextButton")->text() == wizard.FinishCaption())
      Save(wizard, dir, "page01-TargetType-finish");
    for (int step = 0; step < 4 && wizard.NextPage(kDirectionQuery) != kLastPage; ++step)
      Click(wizard, "NextButton");
    if (wizard.ActivePage() > 4) SavePage(wizard, dir);
  }
  auto* pages = wizard.findChild<QStackedWidget*>("PageControl");
  for (int page : {10, 11}) {  // in no sequence
    pages->setCurrentIndex(page);
    SavePage(wizard, dir);
  }
  // The designer's Help commands.
  if (auto* menus = pages->currentWidget()->findChild<QListWidget*>("MenuList")) menus->setCurrentRow(3);
  Save(wizard, dir, "page11-Speedbtns-help");
  TAdvancedDlg advanced(&wizard);
  ShowControlTexts(advanced, texts.AdvancedOptions);
  advanced.StateButton(0)->setChecked(true);
  advanced.show();
  Save(advanced, dir, "advanced");
  QColorDialog colors(Qt::cyan, &wizard);
  colors.setOption(QColorDialog::DontUseNativeDialog);
  colors.show();
  Save(colors, dir, "colors");
  TFilterDlg filter(&wizard);
  filter.Load("Text files|*.txt;*.asc");
  filter.show();
  Save(filter, dir, "filter");
  return 0;
}
