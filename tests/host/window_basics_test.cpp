// The basics of kez-ide's window: the panes' context menu.
#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <string>

#include "host/expertlibrary.h"
#include "host/mainwindow.h"
#include "host/repository.h"
#include "host/toolservices.h"
#include "tests/host/ide_test_support.h"
#include "tests/support/testsupport.h"

using kez::test::AnswerModal;
using kez::test::LastMessage;
using kez::test::MenuAction;
using kez::test::Q;
using kez::test::TempDir;
using kez::test::WaitFor;
using kez::test::WriteFileBytes;

namespace {

// Copy and Clear in both panes' context menus (and Ctrl+C in them).
TEST(MainWindowBasics, ThePanesCopyTheSelectedLinesAndClear) {
  TIdeToolServices services;
  TMainWindow window(services);
  for (const char* line : {"one", "two", "three"}) window.ShowMessage(line);
  auto* pane = window.findChild<QListWidget*>("MessagePane");
  const auto action = [](QWidget* widget, const char* name) {
    for (QAction* a : widget->actions())
      if (a->objectName() == name) return a;
    return static_cast<QAction*>(nullptr);
  };
  ASSERT_EQ(pane->contextMenuPolicy(), Qt::ActionsContextMenu);
  pane->item(0)->setSelected(true);
  pane->item(2)->setSelected(true);
  action(pane, "CopyAction")->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(), "one\nthree");
  action(pane, "ClearAction")->trigger();
  EXPECT_EQ(pane->count(), 0);

  services.ScriptErrorShown("Division by zero, Line 3, File /s/body.inf", {"  included from /s/main.inf, Line 2"});
  auto* issues = window.findChild<QTreeWidget*>("IssuesList");
  ASSERT_EQ(issues->topLevelItemCount(), 1);
  issues->topLevelItem(0)->setSelected(true);
  issues->topLevelItem(0)->child(0)->setSelected(true);
  issues->setFocus();
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  issues->setFocus();
  QTest::keySequence(issues, QKeySequence::Copy);
  EXPECT_EQ(QApplication::clipboard()->text(),
            "/s/body.inf:3: error: Division by zero\n  /s/main.inf:3: note: included from");
  action(issues, "ClearAction")->trigger();
  EXPECT_EQ(issues->topLevelItemCount(), 0);
}

}  // namespace
