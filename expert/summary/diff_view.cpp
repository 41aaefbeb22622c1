// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "expert/summary/diff_view.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSyntaxHighlighter>
#include <QVBoxLayout>

namespace {

// Colours a unified diff line by line, by its first character.
class TDiffHighlighter : public QSyntaxHighlighter {
public:
  using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
  void highlightBlock(const QString& line) override {
    // The file heads are tested first because they also begin with a single + or -: "+++ b.cpp"
    // would otherwise be coloured as an added line.
    if (line.startsWith("+++") || line.startsWith("---")) {
      QTextCharFormat head;
      head.setFontWeight(QFont::Bold);
      setFormat(0, static_cast<int>(line.size()), head);
      return;
    }
    QColor colour;
    if (line.startsWith('+')) colour = QColor(0x00, 0x70, 0x00);
    else if (line.startsWith('-')) colour = QColor(0xB0, 0x00, 0x00);
    else if (line.startsWith("@@")) colour = QColor(0x00, 0x40, 0xB0);
    else return;
    // Context lines have returned above, so they keep the view's normal text colour.
    setFormat(0, static_cast<int>(line.size()), colour);
  }
};

}  // namespace

// Both widgets start without a parent; adding them to the layout gives them to the dialog, which
// then deletes them.
TDiffView::TDiffView(QWidget* owner) : QDialog(owner), Heading(new QLabel), Text(new QPlainTextEdit) {
  setObjectName("DiffView");
  resize(640, 420);
  auto* layout = new QVBoxLayout(this);
  Heading->setObjectName("DiffHeading");
  Heading->setWordWrap(true);
  layout->addWidget(Heading);
  Text->setObjectName("DiffText");
  Text->setReadOnly(true);
  Text->setLineWrapMode(QPlainTextEdit::NoWrap);
  Text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // The document owns the highlighter and has it run again whenever its text changes, so ShowDiff
  // need only set the text.
  new TDiffHighlighter(Text->document());
  layout->addWidget(Text);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
  // Close has the reject role; reject() only hides the dialog, so the same window can show another
  // diff later.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

void TDiffView::ShowDiff(const QString& name, const QString& heading, const QString& diff) {
  setWindowTitle(tr("Changes of %1").arg(name));
  Heading->setText(heading);
  Text->setPlainText(diff.isEmpty() ? tr("(no difference)") : diff);
  // show() returns at once, unlike exec(); the next two calls bring forward a window that was
  // already open.
  show();
  raise();
  activateWindow();
}
