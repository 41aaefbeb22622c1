// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "host/editor/codeeditor.h"

#include <QEvent>
#include <QFontDatabase>
#include <QHelpEvent>
#include <QPainter>
#include <QTextBlock>
#include <QToolTip>

#include <algorithm>

namespace {

// The markers of one line, kept in its block so that they move with it.
struct TLineMarkers : QTextBlockUserData {
  TSeverity Worst = TSeverity::Note;
  QStringList Messages;
};

// Null for a block without markers and for an invalid block, so callers test the result and not
// the line. The cast holds because AddMarker alone attaches user data here, and always a
// TLineMarkers.
TLineMarkers* MarkersOf(const QTextBlock& block) { return static_cast<TLineMarkers*>(block.userData()); }

// Error is the most severe, note the least.
bool MoreSevere(TSeverity a, TSeverity b) { return static_cast<int>(a) < static_cast<int>(b); }

// A note leaves the switch for the blue at the end, so a value outside the enum gets a colour too.
QColor MarkerColour(TSeverity severity) {
  switch (severity) {
    case TSeverity::Error: return QColor(0xd0, 0x20, 0x20);
    case TSeverity::Warning: return QColor(0xe0, 0x9a, 0x00);
    case TSeverity::Note: break;
  }
  return QColor(0x30, 0x70, 0xd0);
}

const QColor kCurrentLineShade(0xff, 0xf8, 0xd8);
const QColor kMarkedLineShade(0xff, 0xdc, 0xdc);
const QColor kMarginBackground(0xf0, 0xf0, 0xf0);
const QColor kMarginMarkedBand(0xf4, 0xb4, 0xb4);

// A thin child widget that hands its painting and tool tips to the editor: the geometry of the
// text's blocks comes from protected members of QPlainTextEdit, which a plain widget cannot call.
class TMargin : public QWidget {
public:
  explicit TMargin(TCodeEditor* editor) : QWidget(editor), Editor(editor) { setObjectName("EditorMargin"); }
  QSize sizeHint() const override { return {Editor->MarginWidth(), 0}; }

protected:
  void paintEvent(QPaintEvent* event) override { Editor->PaintMargin(event); }
  bool event(QEvent* event) override {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    // The margin and the viewport start at the same height, so y in the margin is also y in the
    // text.
    const QString tip = Editor->MarginToolTip(help->pos().y());
    // Moving from a marked line to an unmarked one takes the old tip away.
    if (tip.isEmpty()) QToolTip::hideText();
    else QToolTip::showText(help->globalPos(), tip, this);
    return true;
  }

private:
  TCodeEditor* Editor;
};

// The index in text of the character at the 1-based byte column of its UTF-8 form.
int CharacterAtByteColumn(const QString& text, int column) {
  if (column <= 1) return 0;
  const QByteArray bytes = text.toUtf8();
  // Column 3 of "éa" cuts after 2 bytes, which decode to one character: index 1, the a. A column
  // past the end keeps all the bytes and gives the line's end.
  const qsizetype cut = std::min<qsizetype>(column - 1, bytes.size());
  // A cut inside a character decodes to replacement characters, so the count is held to the text's
  // own length.
  return static_cast<int>(std::min(QString::fromUtf8(bytes.left(cut)).size(), text.size()));
}

}  // namespace

// The margin is made before the body runs, since UpdateMarginWidth and ShadeLines rely on it.
TCodeEditor::TCodeEditor(QWidget* parent) : QPlainTextEdit(parent), Margin(new TMargin(this)) {
  setObjectName("CodeEditor");
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  setLineWrapMode(QPlainTextEdit::NoWrap);
  // Measured after setFont: the width of a blank depends on the font.
  setTabStopDistance(fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 4);
  connect(this, &QPlainTextEdit::blockCountChanged, this, &TCodeEditor::UpdateMarginWidth);
  connect(this, &QPlainTextEdit::updateRequest, this, &TCodeEditor::UpdateMargin);
  connect(this, &QPlainTextEdit::cursorPositionChanged, this, &TCodeEditor::ShadeLines);
  // The signals report later changes only, so the first width and shading are set by hand.
  UpdateMarginWidth();
  ShadeLines();
}

bool TCodeEditor::GoTo(int line, int column) {
  const QTextBlock block = document()->findBlockByNumber(line - 1);
  if (line < 1 || !block.isValid()) return false;
  QTextCursor cursor(block);
  // Block position plus index gives the position in the whole document, which is what a cursor
  // takes.
  cursor.setPosition(block.position() + CharacterAtByteColumn(block.text(), column));
  setTextCursor(cursor);
  // A second cursor at the line's start, apart from the user's: it stays when the user moves away,
  // and a line break typed before the text pushes it down with the line.
  Marked = QTextCursor(block);
  // setTextCursor may have shaded the lines already, but with the old mark, and it signals nothing
  // when the cursor did not move.
  ShadeLines();
  centerCursor();
  Margin->update();
  return true;
}

int TCodeEditor::MarkedLine() const { return Marked.isNull() ? 0 : Marked.blockNumber() + 1; }

void TCodeEditor::ClearMarkedLine() {
  Marked = QTextCursor();
  ShadeLines();
  Margin->update();
}

void TCodeEditor::AddMarker(int line, TSeverity severity, const QString& message) {
  QTextBlock block = document()->findBlockByNumber(line - 1);
  if (line < 1 || !block.isValid()) return;
  TLineMarkers* markers = MarkersOf(block);
  if (!markers) {
    markers = new TLineMarkers;
    // Starts from the first marker's own severity; the comparison below then only ever raises it.
    markers->Worst = severity;
    block.setUserData(markers);  // the block owns it
  }
  if (MoreSevere(severity, markers->Worst)) markers->Worst = severity;
  // The same message given twice for a line is listed once in the tip.
  if (!markers->Messages.contains(message)) markers->Messages << message;
  Margin->update();
}

// Setting null user data makes the block delete the markers it owned.
void TCodeEditor::ClearMarkers() {
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
    if (block.userData()) block.setUserData(nullptr);
  Margin->update();
}

// A line outside the text gives an invalid block, thus no markers and an empty list.
QStringList TCodeEditor::MarkerMessages(int line) const {
  const TLineMarkers* markers = MarkersOf(document()->findBlockByNumber(line - 1));
  return markers ? markers->Messages : QStringList();
}

int TCodeEditor::MarginWidth() const {
  int digits = 1;
  // One digit more for each division: 1234, 123, 12, 1 makes four. With at least three digits
  // reserved below, the width stays the same up to 999 lines.
  for (int lines = std::max(1, blockCount()); lines >= 10; lines /= 10) ++digits;
  // A marker's dot, then the number.
  return fontMetrics().height() + 6 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * std::max(3, digits);
}

// Walks the blocks down from the first visible one, in viewport coordinates, and draws those that
// touch the rectangle to repaint.
void TCodeEditor::PaintMargin(QPaintEvent* event) {
  QPainter painter(Margin);
  painter.fillRect(event->rect(), kMarginBackground);
  const int height = fontMetrics().height();
  const int dot = std::max(6, height - 6);
  // Without a marked line this is -1, which no block number equals.
  const int marked = MarkedLine() - 1;
  const int current = textCursor().blockNumber();
  QTextBlock block = firstVisibleBlock();
  int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
  while (block.isValid() && top <= event->rect().bottom()) {
    const int bottom = top + qRound(blockBoundingRect(block).height());
    if (block.isVisible() && bottom >= event->rect().top()) {
      const int number = block.blockNumber();
      // The band comes first, so that the dot and the number are drawn over it.
      if (number == marked) painter.fillRect(0, top, Margin->width(), bottom - top, kMarginMarkedBand);
      if (const TLineMarkers* markers = MarkersOf(block)) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(MarkerColour(markers->Worst));
        painter.drawEllipse(3, top + (height - dot) / 2, dot, dot);
      }
      QFont font = painter.font();
      // The painter keeps its font from line to line, so bold is set or cleared for each number.
      font.setBold(number == current);
      painter.setFont(font);
      painter.setPen(number == current ? palette().color(QPalette::Text) : QColor(0x80, 0x80, 0x80));
      painter.drawText(0, top, Margin->width() - 4, height, Qt::AlignRight, QString::number(number + 1));
    }
    block = block.next();
    top = bottom;
  }
}

QString TCodeEditor::MarginToolTip(int y) const {
  for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
    const QRectF box = blockBoundingGeometry(block).translated(contentOffset());
    // Blocks come from top to bottom: once one starts below y, no later one can hold it.
    if (box.top() > y) break;
    if (y < box.bottom()) return MarkersOf(block) ? MarkersOf(block)->Messages.join('\n') : QString();
  }
  return QString();
}

void TCodeEditor::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  const QRect inside = contentsRect();
  // Qt reports a resize of the viewport here as well, so the margin also follows when
  // UpdateMarginWidth changes the viewport's margins.
  Margin->setGeometry(QRect(inside.left(), inside.top(), MarginWidth(), inside.height()));
}

// The room left free at the viewport's left is where the margin widget lies; without it the text
// would run beneath.
void TCodeEditor::UpdateMarginWidth() { setViewportMargins(MarginWidth(), 0, 0, 0); }

void TCodeEditor::UpdateMargin(const QRect& rect, int dy) {
  // When the text scrolls, the margin's pixels move by the same dy and only the uncovered strip is
  // painted anew.
  if (dy != 0) Margin->scroll(0, dy);
  else Margin->update(0, rect.y(), Margin->width(), rect.height());
  if (rect.contains(viewport()->rect())) UpdateMarginWidth();
}

// setExtraSelections replaces the whole list, so both shades are built again on each call.
void TCodeEditor::ShadeLines() {
  QList<QTextEdit::ExtraSelection> shades;
  QTextEdit::ExtraSelection current;
  current.format.setBackground(kCurrentLineShade);
  current.format.setProperty(QTextFormat::FullWidthSelection, true);
  current.cursor = textCursor();
  // With a selection kept, the shade would spread over all the selected text instead of the
  // cursor's line.
  current.cursor.clearSelection();
  shades << current;
  if (!Marked.isNull()) {
    QTextEdit::ExtraSelection marked;
    marked.format.setBackground(kMarkedLineShade);
    marked.format.setProperty(QTextFormat::FullWidthSelection, true);
    marked.cursor = Marked;
    // Added last, so it shows over the cursor's shade when both are on one line, as after GoTo.
    shades << marked;
  }
  setExtraSelections(shades);
  // The bold line number follows the cursor.
  Margin->update();
}
