// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The text editor of a source file: line numbers in a margin, the line of the cursor shaded, error
// and warning markers in the margin (their messages as the margin's tool tip) and one marked line,
// the place a message pointed to. Markers and the marked line stay with their lines while the
// text above them is edited.
#include <QPlainTextEdit>

#include "host/editor/severity.h"

class TCodeEditor : public QPlainTextEdit {
  Q_OBJECT

public:
  explicit TCodeEditor(QWidget* parent = nullptr);

  // Puts the cursor on line (1-based) at column (1-based, counted in the line's UTF-8 bytes as the
  // compilers count; 0 or past the end: the line's start or end), marks the line and shows it in
  // the middle. False when the text has no such line.
  bool GoTo(int line, int column);

  // The marked line (1-based), 0 when none.
  int MarkedLine() const;
  void ClearMarkedLine();

  // A marker for line (1-based) in the margin; several on one line show the most severe.
  void AddMarker(int line, TSeverity severity, const QString& message);
  void ClearMarkers();
  // The messages of the markers of line (1-based), as the margin's tool tip shows them.
  QStringList MarkerMessages(int line) const;

  // The margin: painted and asked by the editor, which knows its lines.
  int MarginWidth() const;
  void PaintMargin(QPaintEvent* event);
  QString MarginToolTip(int y) const;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void UpdateMarginWidth();
  void UpdateMargin(const QRect& rect, int dy);
  void ShadeLines();

  QWidget* Margin;
  QTextCursor Marked;  // a cursor on the marked line moves with the text; null when none
};
