// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// The basics of kez-ide's window: Ctrl+Q during a build, the panes' context menu, the About
// box, the keys of New Items.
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
#include "kez_version.h"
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

// Ctrl+Q while a build runs asks first: No keeps the window and the build, Yes stops it and quits.
TEST(MainWindowBasics, QuittingDuringABuildAsks) {
  TempDir dir;
  WriteFileBytes(dir / "slow.bpr", "[Project]\nFormat=1\nName=slow\n");
  // NONE enables no language, so configuring needs no compiler. CMake runs execute_process while
  // configuring, so the sleep holds the build there for up to 300 seconds, long enough for both
  // rounds below.
  WriteFileBytes(dir / "CMakeLists.txt", "cmake_minimum_required(VERSION 3.16)\nproject(slow NONE)\n"
                                         "execute_process(COMMAND sleep 300)\n");
  QSettings settings(Q(dir / "kez-ide.ini"), QSettings::IniFormat);
  // Locals are destroyed in reverse order, so the window goes before the services and the settings
  // it was given.
  TIdeToolServices services;
  TMainWindow window(services, &settings);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  ASSERT_TRUE(services.ProjectOpen(dir / "slow.bpr"));
  window.BuildProject();
  QAction* stop = MenuAction(window, "&Stop Build");
  ASSERT_TRUE(stop->isEnabled());

  // No has to come first: it leaves the build running, so the second round is asked again. After
  // Yes there would be no build left to ask about.
  for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
    // No window is active after a message box closed until one is activated.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QString asked;
    // The answer is arranged before the keys are sent, because the box is already expected to be
    // answered when keySequence returns. If no box opens, asked stays empty and the comparison
    // below fails.
    AnswerModal<QMessageBox>([&](QMessageBox* box) {
      asked = box->objectName() + ": " + box->text();
      box->button(answer)->click();
    });
    QTest::keySequence(&window, QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_EQ(asked, "QuitDuringBuildQuestion: A build is running. Stop it and quit?");
    EXPECT_EQ(window.isVisible(), answer == QMessageBox::No);
  }
  // Ten seconds is far less than the sleep, so the action can't go disabled here just because the
  // build ran to its end.
  EXPECT_TRUE(WaitFor([&] { return !stop->isEnabled(); }, 10000)) << "the build was not stopped";
  EXPECT_TRUE(LastMessage(window).startsWith("Build stopped (")) << LastMessage(window).toStdString();
}

// Copy and Clear in both panes' context menus (and Ctrl+C in them).
TEST(MainWindowBasics, ThePanesCopyTheSelectedLinesAndClear) {
  TIdeToolServices services;
  TMainWindow window(services);
  for (const char* line : {"one", "two", "three"}) window.ShowMessage(line);
  auto* pane = window.findChild<QListWidget*>("MessagePane");
  // Both returns must have the same type for the lambda's return type to be deduced, hence the
  // cast of nullptr.
  const auto action = [](QWidget* widget, const char* name) {
    for (QAction* a : widget->actions())
      if (a->objectName() == name) return a;
    return static_cast<QAction*>(nullptr);
  };
  // With this policy Qt builds the context menu from the widget's own actions(), the list the
  // lambda searches.
  ASSERT_EQ(pane->contextMenuPolicy(), Qt::ActionsContextMenu);
  pane->item(0)->setSelected(true);
  pane->item(2)->setSelected(true);
  action(pane, "CopyAction")->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(), "one\nthree");
  action(pane, "ClearAction")->trigger();
  EXPECT_EQ(pane->count(), 0);

  // The error becomes a top-level row and the including script its child. Copied, the message is
  // rearranged to file:line form, "/s/body.inf:3: error: Division by zero", with the child's line
  // indented by two spaces.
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
  // The clipboard still holds "one\nthree" from the message pane, so a key press that copies
  // nothing fails the next check.
  QTest::keySequence(issues, QKeySequence::Copy);
  EXPECT_EQ(QApplication::clipboard()->text(),
            "/s/body.inf:3: error: Division by zero\n  /s/main.inf:3: note: included from");
  action(issues, "ClearAction")->trigger();
  EXPECT_EQ(issues->topLevelItemCount(), 0);
}

TEST(MainWindowBasics, AboutNamesTheIdeAndItsVersion) {
  TIdeToolServices services;
  TMainWindow window(services);
  QString text;
  AnswerModal<QMessageBox>([&](QMessageBox* box) {
    text = box->windowTitle() + "\n" + box->text();
    box->accept();
  });
  MenuAction(window, "&About KEZ IDE")->trigger();
  // The line break after the version makes the match exact: a longer version that merely starts
  // the same would not pass.
  EXPECT_TRUE(text.startsWith("About KEZ IDE\nKEZ IDE " KEZ_VERSION "\n")) << text.toStdString();
}

// New Items takes the keyboard in its list: the arrow keys move between the experts, Enter runs one.
TEST(MainWindowBasics, TheArrowKeysMoveBetweenTheExpertsOfNewItems) {
  TIdeToolServices services;
  TExpertLibrary kez(KEZ_EXPERT_LIBRARY, &services);
  TExpertLibrary qt(KEZ_QT_EXPERT_LIBRARY, &services);
  TRepositoryDialog repository({DescribeExpert(kez.Experts()[0]), DescribeExpert(qt.Experts()[0])}, nullptr);
  repository.show();
  repository.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&repository));
  auto* list = qobject_cast<QListWidget*>(repository.findChild<QTabWidget*>()->currentWidget());
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 2);
  // The test has not clicked or focused anything, so the dialog itself must have put the focus in
  // the list.
  EXPECT_EQ(QApplication::focusWidget(), list);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  EXPECT_EQ(list->currentRow(), 1);
  // From row 1, Left goes to row 0 and Right back to row 1, so Enter must choose the second
  // expert, the Qt one.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(repository.result(), QDialog::Accepted);
  EXPECT_EQ(repository.Chosen(), qt.Experts()[0]);
}

}  // namespace
