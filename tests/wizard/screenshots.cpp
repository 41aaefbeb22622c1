// Saves a picture of every wizard page and of the Advanced Options and colour dialogs into the
// directory given, for a look at the layout:  wizard_screenshots DIR
#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QStackedWidget>
#include <cstdio>

#include "wizard/advanced/advanced.h"
#include "wizard/form/genwright.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: wizard_screenshots DIR\n");
    return 2;
  }
  const QDir dir(QString::fromLocal8Bit(argv[1]));
  TGenwright wizard;
  wizard.show();
  auto* pages = wizard.findChild<QStackedWidget*>("PageControl");
  for (int page = 0; page < pages->count(); ++page) {
    pages->setCurrentIndex(page);
    wizard.grab().save(dir.filePath(QString("page%1-%2.png").arg(page, 2, 10, QChar('0')).arg(
        pages->widget(page)->objectName())));
  }
  TAdvancedDlg advanced(&wizard);
  advanced.show();
  advanced.grab().save(dir.filePath("advanced.png"));
  QColorDialog colors(Qt::cyan, &wizard);
  colors.setOption(QColorDialog::DontUseNativeDialog);
  colors.show();
  colors.grab().save(dir.filePath("colors.png"));
  return 0;
}
