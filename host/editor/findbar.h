// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The find bar below an editor (Ctrl+F): the text typed is looked for from the cursor on, Enter
// finds the next place, Shift+Enter the previous one, both going round the end of the text;
// Escape closes the bar and gives the editor the focus back.
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;

class TFindBar : public QWidget {
  Q_OBJECT

public:
  explicit TFindBar(QPlainTextEdit* editor, QWidget* parent = nullptr);

  // Shows the bar with the editor's selection (when it is on one line) as the text to find.
  void Open();
  // Selects the next (previous) place of the text in the editor; false when there is none.
  bool Find(bool backward);
  QLineEdit* Field() const { return Text; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Close();
  void ShowFound(bool found);

  QPlainTextEdit* Editor;
  QLineEdit* Text;
};
