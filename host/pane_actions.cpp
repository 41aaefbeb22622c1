// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "host/pane_actions.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QWidget>

// Builds the menu from two actions owned by pane; the callables are kept in their connections and
// run at each trigger, so what they capture must live as long as pane.
void AddCopyAndClearActions(QWidget* pane, std::function<QString()> selectedText, std::function<void()> clear) {
  pane->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* copy = new QAction(QObject::tr("&Copy"), pane);
  copy->setObjectName("CopyAction");
  copy->setShortcut(QKeySequence::Copy);
  // With a window-wide context, two panes in one window would both claim Ctrl+C, and the ambiguous
  // shortcut would trigger neither.
  copy->setShortcutContext(Qt::WidgetShortcut);
  QObject::connect(copy, &QAction::triggered, pane,
                   [selectedText = std::move(selectedText)] { QApplication::clipboard()->setText(selectedText()); });
  auto* clearAll = new QAction(QObject::tr("C&lear"), pane);
  clearAll->setObjectName("ClearAction");
  QObject::connect(clearAll, &QAction::triggered, pane, std::move(clear));
  pane->addActions({copy, clearAll});
}
