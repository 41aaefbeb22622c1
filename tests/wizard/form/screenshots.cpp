// Saves a picture of every wizard page, reached through the page flow as a user reaches it, and
// of the Advanced Options and colour dialogs, for a look at the layout:  wizard_screenshots DIR
#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QLineEdit>
#include <QStackedWidget>
#include <cstdio>

#include "wizard/advanced/advanced.h"
#include "wizard/form/wizard_dialog.h"
#include "wizard/options/page_flow.h"

namespace {

// Walks one wizard by clicking its own buttons, so each picture shows what the moves before it
// left on the page. main saves the whole MDI document/view sequence, then returns to page 1 for
// each other kind and saves its client page, and ends with the pages and dialogs outside the flow.
// A picture that cannot be saved is reported on stderr and the run goes on.
void Click(TGenwright& wizard, const char* name) {
  if (auto* button = wizard.findChild<QAbstractButton*>(name)) button->click();
}

void Save(QWidget& widget, const QDir& dir, const QString& name) {
  if (!widget.grab().save(dir.filePath(name + ".png")))
    std::fprintf(stderr, "cannot save %s\n", qPrintable(name));
}

// The index is padded to two digits, so that page 5 gives "page05-..." and sorts before page 10.
void SavePage(TGenwright& wizard, const QDir& dir) {
  auto* pages = wizard.findChild<QStackedWidget*>("PageControl");
  Save(wizard, dir, QString("page%1-%2").arg(pages->currentIndex(), 2, 10, QChar('0'))
                        .arg(pages->currentWidget()->objectName()));
}

}  // namespace

int main(int argc, char** argv) {
  // Has to precede QApplication, which picks its platform when constructed. A platform set by the
  // user is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: wizard_screenshots DIR\n");
    return 2;
  }
  const QDir dir(QString::fromLocal8Bit(argv[1]));
  TGenwright wizard;
  wizard.show();
  wizard.findChild<QLineEdit*>("AppName")->setText("Editor");
  wizard.findChild<QLineEdit*>("AppPath")->setText(".");
  wizard.findChild<QLineEdit*>("KezRoot")->setText(".");
  // MDI with document/view walks pages 0 to 5; each other kind is chosen on page 1 again.
  for (int page = 0; page <= 5; ++page) {
    SavePage(wizard, dir);
    // The click on page 5 finishes the wizard; grab() paints hidden widgets too, so the pictures
    // after it still work.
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
    auto* docView = wizard.findChild<QAbstractButton*>("CheckBox1");
    if (docView->isChecked() != kind.DocView) docView->click();
    if (wizard.findChild<QAbstractButton*>("NextButton")->text() == "&Finish")
      Save(wizard, dir, "page01-TargetType-finish");
    // Four clicks lead from page 1 to a client page. The query stops the walk before a click that
    // would finish, so the empty project stays on page 1 and the check below skips it.
    for (int step = 0; step < 4 && wizard.NextPage(kDirectionQuery) != kLastPage; ++step)
      Click(wizard, "NextButton");
    if (wizard.ActivePage() > 4) SavePage(wizard, dir);
  }
  auto* pages = wizard.findChild<QStackedWidget*>("PageControl");
  for (int page : {10, 11}) {  // in no sequence
    pages->setCurrentIndex(page);
    SavePage(wizard, dir);
  }
  // Declared after the wizard, its parent, and so destroyed before it; the other way round the
  // parent would delete an object on the stack.
  TAdvancedDlg advanced(&wizard);
  advanced.StateButton(0)->setChecked(true);
  advanced.show();
  Save(advanced, dir, "advanced");
  QColorDialog colors(Qt::cyan, &wizard);
  // A native dialog is not drawn by Qt, so grab() could not picture it.
  colors.setOption(QColorDialog::DontUseNativeDialog);
  colors.show();
  Save(colors, dir, "colors");
  return 0;
}
