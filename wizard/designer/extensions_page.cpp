// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "wizard/designer/extensions_page.h"

#include <QListWidget>
#include <QPainter>

#include "wizard/designer/chosenrow.h"
#include "wizard/designer/filterdlg.h"
#include "wizard/designer/headercontrol.h"
#include "wizard/designer/ownerdraw.h"
#include "ui_extensions_page.h"

namespace {

// Shows the filter rows in two columns under a resizable header and lets the buttons add, edit,
// delete and move them. The list's item texts are the only store: the button handlers change them,
// and the delegate calls DrawExtension, which splits each text again whenever its row is painted.
// The column boundary is likewise read from the header at each painting.
constexpr int kDescriptionWidth = 150;
constexpr int kExtensionWidth = 64;
constexpr int kColumnLimit = 255;  // characters drawn in the extension column

// Text drawn from the top-left corner of cell, clipped to it, on the cell's filled background.
void DrawCell(QPainter& canvas, const QRect& cell, const QString& text, const QColor& back) {
  canvas.save();
  canvas.setClipRect(cell);
  canvas.fillRect(cell, back);
  canvas.drawText(cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
  canvas.restore();
}

}  // namespace

TExtensionsPage::TExtensionsPage(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TExtensionsPage>()) {
  ui->setupUi(this);
  ui->ExtHeader->SetSections({QStringLiteral("Description"), QStringLiteral("Extension")},
                             {kDescriptionWidth, kExtensionWidth});
  const auto draw = [this](QPainter& canvas, int index, const QRect& rect, bool selected) {
    DrawExtension(canvas, index, rect, selected);
  };
  // setItemDelegate does not take ownership, so the delegate is made a child of the list, which
  // deletes it.
  ui->ExtListBox->setItemDelegate(new TOwnerDrawDelegate(kExtItemHeight, draw, ui->ExtListBox));
  ui->ExtListBox->setUniformItemSizes(true);

  connect(ui->ExtHeader, &QHeaderView::sectionResized, this, &TExtensionsPage::HeaderSized);
  connect(ui->AddButton, &QPushButton::clicked, this, &TExtensionsPage::AddClick);
  connect(ui->EditButton, &QPushButton::clicked, this, &TExtensionsPage::EditClick);
  connect(ui->DeleteButton, &QPushButton::clicked, this, &TExtensionsPage::DeleteClick);
  connect(ui->UpButton, &QPushButton::clicked, this, [this] { MoveClick(ui->UpButton); });
  connect(ui->DownButton, &QPushButton::clicked, this, [this] { MoveClick(ui->DownButton); });
}

TExtensionsPage::~TExtensionsPage() = default;

void TExtensionsPage::DrawExtension(QPainter& canvas, int index, const QRect& rect, bool selected) const {
  const QListWidgetItem* item = ui->ExtListBox->item(index);
  if (!item) return;
  const QString text = item->text();
  // For "Text|*.txt" p is 5: left(4) gives "Text" and mid(5) gives "*.txt". Without a bar p is 0,
  // so the first column stays empty and the whole text goes into the second.
  const qsizetype p = text.indexOf(u'|') + 1;  // 1-based; 0 when there is none
  const QPalette& colours = ui->ExtListBox->palette();
  const QColor back = colours.color(selected ? QPalette::Highlight : QPalette::Base);
  canvas.save();
  canvas.setPen(colours.color(selected ? QPalette::HighlightedText : QPalette::Text));
  const QRect first(rect.left(), rect.top(), ui->ExtHeader->sectionSize(0), rect.height());
  DrawCell(canvas, first, p > 0 ? text.left(p - 1) : QString(), back);
  // QRect::right() is left + width - 1. With a row 214 wide from 0 and a first section of 150,
  // first.right() is 149, so the second cell starts at 150 and is 213 - 149 = 64 wide.
  const QRect second(first.right() + 1, rect.top(), rect.right() - first.right(), rect.height());
  DrawCell(canvas, second, text.mid(p, kColumnLimit), back);
  canvas.restore();
}

// Resizing the header does not repaint the list by itself.
void TExtensionsPage::HeaderSized() { ui->ExtListBox->viewport()->update(); }

void TExtensionsPage::AddClick() {
  QString text;
  if (EditFilterInfo(text, window())) ui->ExtListBox->addItem(text);
}

void TExtensionsPage::EditClick() {
  // With nothing highlighted ChosenRow gives -1, for which item returns null.
  QListWidgetItem* item = ui->ExtListBox->item(ChosenRow(*ui->ExtListBox));
  if (!item) return;
  QString text = item->text();
  if (EditFilterInfo(text, window())) item->setText(text);
}

void TExtensionsPage::DeleteClick() {
  const int row = ChosenRow(*ui->ExtListBox);
  // takeItem hands the item over to the caller, who must delete it.
  if (row >= 0) delete ui->ExtListBox->takeItem(row);
}

void TExtensionsPage::MoveClick(QObject* sender) {
  QListWidget& list = *ui->ExtListBox;
  const int row = ChosenRow(list);
  if (row < 0) return;
  const int target = row + (sender == ui->UpButton ? -1 : 1);
  if (target < 0 || target >= list.count()) return;
  // The row is taken out before insertItem runs, so target counts in the shortened list: moving A
  // down in A, B, C leaves B, C, and inserting at 1 gives B, A, C.
  list.insertItem(target, list.takeItem(row));
  // The moved row becomes current again, so a further click can move it on.
  list.setCurrentRow(target);
}
