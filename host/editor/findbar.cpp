// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "host/editor/findbar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>

// Searches the text of one editor from a bar that starts hidden. Typing, the Previous and Next
// buttons and the Enter keys all lead to Find, which moves the editor's own cursor onto the match.
// That selection is the only search position kept, so the next search goes on from it, or from
// wherever the user has put the cursor since. ShowFound then colours the field by the result.
TFindBar::TFindBar(QPlainTextEdit* editor, QWidget* parent)
    : QWidget(parent), Editor(editor), Text(new QLineEdit(this)) {
  setObjectName("FindBar");
  Text->setObjectName("FindText");
  Text->setPlaceholderText(tr("Find"));
  Text->setClearButtonEnabled(true);
  Text->installEventFilter(this);
  auto* previous = new QToolButton(this);
  previous->setText(tr("Previous"));
  auto* next = new QToolButton(this);
  next->setText(tr("Next"));
  auto* close = new QToolButton(this);
  close->setText(tr("Close"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 2, 4, 2);
  layout->addWidget(new QLabel(tr("Find:"), this));
  layout->addWidget(Text, 1);
  layout->addWidget(previous);
  layout->addWidget(next);
  layout->addWidget(close);
  connect(previous, &QToolButton::clicked, this, [this] { Find(true); });
  connect(next, &QToolButton::clicked, this, [this] { Find(false); });
  connect(close, &QToolButton::clicked, this, &TFindBar::Close);
  connect(Text, &QLineEdit::textEdited, this, [this] {
    // Typing looks from where the selection starts, so the match grows with the text.
    QTextCursor cursor = Editor->textCursor();
    // Without KeepAnchor this also drops the selection. With "f" matched at 0 to 1, typing "fo"
    // searches again from 0 and selects 0 to 2; from the old selection it would start at 1 and
    // miss that place.
    cursor.setPosition(cursor.selectionStart());
    Editor->setTextCursor(cursor);
    // Find returns early on an empty text without calling ShowFound, so the colour of an earlier
    // miss has to be cleared here.
    if (Text->text().isEmpty()) ShowFound(true);
    else Find(false);
  });
  hide();
}

void TFindBar::Open() {
  const QString selected = Editor->textCursor().selectedText();
  // selectedText gives line breaks as U+2029, not '\n'. setText does not emit textEdited, so
  // opening the bar starts no search.
  if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator)) Text->setText(selected);
  show();
  Text->setFocus();
  Text->selectAll();
}

bool TFindBar::Find(bool backward) {
  const QString wanted = Text->text();
  if (wanted.isEmpty()) return false;
  const QTextDocument::FindFlags flags = backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
  QTextDocument* document = Editor->document();
  QTextCursor found = document->find(wanted, Editor->textCursor(), flags);
  if (found.isNull()) {
    // Round the end of the text.
    QTextCursor from(document);
    // A new cursor stands at 0, which suits a forward search; a backward one from there would find
    // nothing.
    if (backward) from.movePosition(QTextCursor::End);
    found = document->find(wanted, from, flags);
  }
  ShowFound(!found.isNull());
  if (found.isNull()) return false;
  Editor->setTextCursor(found);
  Editor->centerCursor();
  return true;
}

bool TFindBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Text && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) {
      Close();
      return true;
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      Find(key->modifiers() & Qt::ShiftModifier);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TFindBar::Close() {
  hide();
  Editor->setFocus();
}

void TFindBar::ShowFound(bool found) {
  Text->setStyleSheet(found ? QString() : QStringLiteral("QLineEdit { background: #ffd0d0; }"));
  Text->setProperty("notFound", !found);
}
