// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The context menu both message panes share (the output and the Issues list).
#include <QString>

#include <functional>

class QWidget;

// Gives pane the actions Copy (selectedText() to the clipboard; also Ctrl+C while the pane has
// the focus) and Clear (clear()), as its context menu, named CopyAction and ClearAction.
void AddCopyAndClearActions(QWidget* pane, std::function<QString()> selectedText, std::function<void()> clear);
