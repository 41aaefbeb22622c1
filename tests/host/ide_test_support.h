// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// What the tests of kez-ide's window share: waiting for the event loop, answering the modal
// dialogs the window opens, finding its actions and reading its panes.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

namespace kez::test {

inline QString Q(const std::string& text) { return QString::fromStdString(text); }

// Lets the event loop run until done says so or a minute has passed.
template <class Done> bool WaitFor(Done done, int milliseconds = 60000) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  return done();
}

template <class W> void PollModal(const std::shared_ptr<std::function<void(W*)>>& answer, int left) {
  if (auto* modal = qobject_cast<W*>(QApplication::activeModalWidget())) {
    (*answer)(modal);
    return;
  }
  if (left > 0) QTimer::singleShot(10, qApp, [answer, left] { PollModal<W>(answer, left - 1); });
}

// Runs answer on the first modal dialog of type W that opens within ten seconds, from inside
// its own event loop (a single-shot timer re-armed each time: a repeating one would not fire
// in the nested loop).
template <class W> void AnswerModal(std::function<void(W*)> answer) {
  auto shared = std::make_shared<std::function<void(W*)>>(std::move(answer));
  QTimer::singleShot(0, qApp, [shared] { PollModal<W>(shared, 1000); });
}

// The action of the window's menus with text (its & included).
inline QAction* MenuAction(QMainWindow& window, const QString& text) {
  for (QMenu* menu : window.menuBar()->findChildren<QMenu*>())
    for (QAction* action : menu->actions())
      if (action->text() == text) return action;
  return nullptr;
}

inline QString LastMessage(QMainWindow& window) {
  auto* pane = window.findChild<QListWidget*>("MessagePane");
  return pane->count() ? pane->item(pane->count() - 1)->text() : QString();
}

}  // namespace kez::test
