// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "wizard/designer/speedbar_page.h"

#include <algorithm>

#include <QListWidget>
#include <QPainter>

#include "wizard/designer/chosenrow.h"
#include "wizard/designer/ownerdraw.h"
#include "wizard/designer/paintbox.h"
#include "resources/pictures.h"
#include "resources/strings.h"
#include "ui_speedbar_page.h"

namespace {

// The system colours the bar is drawn in, taken from the page's palette.
QColor WindowFrameColor(const QWidget& w) { return w.palette().color(QPalette::Shadow); }
QColor ButtonShadowColor(const QWidget& w) { return w.palette().color(QPalette::Dark); }
QColor ButtonHighlightColor(const QWidget& w) { return w.palette().color(QPalette::Light); }
QColor PaintBoxColor(const QWidget& w) { return w.palette().color(QPalette::Button); }

}  // namespace

TSpeedbarPage::TSpeedbarPage(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TSpeedbarPage>()) {
  ui->setupUi(this);
  const auto draw = [this](QPainter& canvas, int index, const QRect& rect, bool selected) {
    DrawMenuItem(canvas, index, rect, selected);
  };
  ui->MenuItemList->setItemDelegate(new TOwnerDrawDelegate(kMenuItemHeight, draw, ui->MenuItemList));
  // Holds because each row is kMenuItemHeight tall; the view may then measure one row and use it
  // for the rest.
  ui->MenuItemList->setUniformItemSizes(true);

  // The bar's bottom row is the one pixel row its painting leaves alone: starting the surface in
  // the highlight colour closes the sunken frame there.
  SpeedbarBuffer = QPixmap(ui->Speedbar->size());
  SpeedbarBuffer.fill(ButtonHighlightColor(*this));
  // Image k must land at index k of ButtonImages: list entries carry k as their data, and
  // DrawMenuItem and ChosenCommand index the vector with it. The pictures run from 100 for command
  // 0 to 117 for command 17.
  for (int k = 0; k < kCommandCount; ++k) {
    auto image = std::make_unique<EButtonImage>();
    image->GlyphCount = 2;
    image->SetBitmapID(kFirstButtonPicture + k);
    ButtonImages.push_back(std::move(image));
  }
  ui->Speedbar->SetOpaque(true);

  connect(ui->MenuList, &QListWidget::itemSelectionChanged, this, &TSpeedbarPage::MenuListClick);
  connect(ui->Button1, &QPushButton::clicked, this, &TSpeedbarPage::InsertClick);
  connect(ui->Button3, &QPushButton::clicked, this, &TSpeedbarPage::SpaceClick);
  connect(ui->Button2, &QPushButton::clicked, this, &TSpeedbarPage::RemoveClick);
  connect(ui->Speedbar, &TPaintBox::MouseDown, this, &TSpeedbarPage::SpeedMouseDown);
  connect(ui->Speedbar, &TPaintBox::Paint, this, &TSpeedbarPage::SpeedbarPaint);
}

TSpeedbarPage::~TSpeedbarPage() = default;

// Adds up the widths of the items before index, starting at x = 10. With a button, a spacer and a
// button on the bar, item 2 starts at 10 + (ButtonWidth - 1) + SpacerWidth. PaintBar steps in the
// same way, so a change to one must be made in the other, or clicks miss the drawn items.
QRect TSpeedbarPage::SpeedButtonRect(int index) const {
  int x = 10;
  for (int i = 0; i < index && i < static_cast<int>(SpeedItems.size()); ++i)
    x += SpeedItems[i] ? ButtonWidth - 1 : SpacerWidth;  // neighbouring buttons share a column
  // An index equal to the item count is no spacer, so the place after the last item gets a
  // button's width.
  const bool spacer = index >= 0 && index < static_cast<int>(SpeedItems.size()) && !SpeedItems[index];
  return QRect(x, 5, spacer ? SpacerWidth : ButtonWidth, ButtonHeight);
}

// In the column that a button shares with its right neighbour both rectangles match; the search
// runs from the left, so the left item wins.
int TSpeedbarPage::SpeedButtonAtPos(QPoint point) const {
  for (int i = 0; i < static_cast<int>(SpeedItems.size()); ++i)
    if (SpeedButtonRect(i).contains(point)) return i;
  return -1;
}

void TSpeedbarPage::MenuListClick() {
  const int menu = ChosenRow(*ui->MenuList);
  // Besides the case of no chosen menu, this keeps menu inside the two tables indexed below.
  if (menu < 0 || menu >= kMenuCount) return;
  QListWidget& list = *ui->MenuItemList;
  // Holds back repainting while the list is emptied and refilled, so the user does not see the
  // steps between.
  list.setUpdatesEnabled(false);
  try {
    list.clear();
    for (int i = 0; i < kCommandsInMenu[menu]; ++i) {
      const int k = kFirstCommand[menu] + i;
      // An item built with the list as its parent appends itself and belongs to the list. For Edit
      // (menu 1) and i = 2, k is 7 + 2 = 9, which selects both label kCommandLabelBase + 9 and
      // image 9.
      auto* item = new QListWidgetItem(QString::fromLocal8Bit(LoadStr(kCommandLabelBase + k)), &list);
      item->setData(Qt::UserRole, k);  // the entry's object: image k
    }
  } catch (...) {
    // A half-filled list is all the user loses; the update below always ends.
  }
  list.setUpdatesEnabled(true);
}

void TSpeedbarPage::DrawMenuItem(QPainter& canvas, int index, const QRect& rect, bool selected) const {
  const QListWidgetItem* item = ui->MenuItemList->item(index);
  if (!item) return;
  const QPalette& colours = ui->MenuItemList->palette();
  canvas.fillRect(rect, colours.color(selected ? QPalette::Highlight : QPalette::Base));
  const int k = item->data(Qt::UserRole).toInt();
  // The range test guards the index into ButtonImages; an entry outside it is drawn with its label
  // alone.
  if (k >= 0 && k < kCommandCount) ButtonImages[k]->Draw(canvas, rect.left() + 2, rect.top() + 1);
  // The delegate's painter is borrowed, so the pen is put back after the text.
  canvas.save();
  canvas.setPen(colours.color(selected ? QPalette::HighlightedText : QPalette::Text));
  // The label is centred in what is left of the row beside the image, and '&' shows as an
  // underlined letter.
  canvas.drawText(rect.adjusted(ButtonWidth + 6, 0, 0, 0), Qt::AlignCenter | Qt::TextShowMnemonic, item->text());
  canvas.restore();
}

EButtonImage* TSpeedbarPage::ChosenCommand() const {
  // item() answers null for a row that does not exist, so having no chosen command needs no test
  // of its own.
  const QListWidgetItem* item = ui->MenuItemList->item(ChosenRow(*ui->MenuItemList));
  if (!item) return nullptr;
  const int k = item->data(Qt::UserRole).toInt();
  return k >= 0 && k < kCommandCount ? ButtonImages[k].get() : nullptr;
}

// A null item is a spacer. The insertion point moves past the new item, so repeated inserts line
// up from left to right: with three items and InsertPos 1, the new one becomes item 1 and
// InsertPos becomes 2.
void TSpeedbarPage::InsertItem(EButtonImage* item) {
  if (InsertPos < static_cast<int>(SpeedItems.size()))
    SpeedItems.insert(SpeedItems.begin() + InsertPos, item);
  else
    SpeedItems.push_back(item);
  ++InsertPos;
  ui->Speedbar->update();
}

void TSpeedbarPage::InsertClick() {
  EButtonImage* chosen = ChosenCommand();
  if (!chosen) return;
  // Spacers are null and must be skipped before BitmapID is read.
  const bool onBar = std::any_of(SpeedItems.begin(), SpeedItems.end(), [chosen](const EButtonImage* item) {
    return item && item->BitmapID == chosen->BitmapID;
  });
  if (onBar) return;  // a command stands at most once on the bar
  InsertItem(chosen);
}

// Spacers bypass the duplicate test in InsertClick, so the bar can hold several.
void TSpeedbarPage::SpaceClick() { InsertItem(nullptr); }

void TSpeedbarPage::RemoveClick() {
  // At the end of the bar, or on an empty one, the insertion point stands on no item and there is
  // nothing to remove.
  if (InsertPos >= static_cast<int>(SpeedItems.size())) return;
  // This drops just the bar's pointer; the image stays in ButtonImages, so the command can be
  // inserted again. InsertPos then stands on the item that followed, and another click removes
  // that one.
  SpeedItems.erase(SpeedItems.begin() + InsertPos);
  InsertPos = std::min(InsertPos, static_cast<int>(SpeedItems.size()));
  ui->Speedbar->update();
}

void TSpeedbarPage::SpeedMouseDown(Qt::MouseButton, QPoint pos) {
  const int index = SpeedButtonAtPos(pos);
  // A click beside the items moves the insertion point to the end, where InsertItem appends.
  InsertPos = index >= 0 ? index : static_cast<int>(SpeedItems.size());
  ui->Speedbar->update();
}

void TSpeedbarPage::SpeedbarPaint() {
  {
    // The inner block ends this painter before the buffer is drawn on the box; a pixmap must not
    // be read while a painter is still active on it.
    QPainter buffer(&SpeedbarBuffer);
    PaintBar(buffer);
  }
  QPainter box(ui->Speedbar);
  box.drawPixmap(0, 0, SpeedbarBuffer);
}

void TSpeedbarPage::PaintBar(QPainter& canvas) const {
  const TPaintBox& bar = *ui->Speedbar;
  const int w = bar.width(), h = bar.height();
  // A sunken well: frame and face, shadow along the top and left, highlight on the right.
  canvas.fillRect(1, 1, w - 2, h - 2, WindowFrameColor(bar));
  // The face lies one pixel inside the frame's fill, which leaves a frame one pixel wide. The
  // order matters, as each fill covers part of the one before.
  canvas.fillRect(2, 2, w - 4, h - 4, PaintBoxColor(bar));
  canvas.fillRect(0, 0, 1, h - 1, ButtonShadowColor(bar));
  canvas.fillRect(0, 0, w - 1, 1, ButtonShadowColor(bar));
  canvas.fillRect(w - 1, 0, 1, h, ButtonHighlightColor(bar));

  int x = 10;
  for (const EButtonImage* item : SpeedItems) {
    if (item) {
      item->Draw(canvas, x, 4);
      x += ButtonWidth - 1;
    } else {
      canvas.fillRect(x + 2, 5, SpacerWidth - 3, ButtonHeight - 2, ButtonShadowColor(bar));
      x += SpacerWidth;
    }
    if (x + 2 * ButtonWidth > w) break;  // no room for another button: the rest stays hidden
    DrawPointer(canvas);
  }
}

// Loaded when the bar is first painted: a page that is never painted decodes no picture.
const QPixmap& TSpeedbarPage::Pointer() const {
  // Tests whether a load was tried, not whether it worked: a null picture is kept too, and
  // DrawPointer then draws nothing instead of loading again at each paint.
  if (!PointerBitmap) {
    PointerBitmap = LoadBitmapA("SPEEDPOINTER");
    if (!PointerBitmap->isNull()) PointerBitmap->setMask(PointerBitmap->createMaskFromColor(Qt::white, Qt::MaskInColor));
  }
  return *PointerBitmap;
}

void TSpeedbarPage::DrawPointer(QPainter& canvas) const {
  const QPixmap& pointer = Pointer();
  if (pointer.isNull()) return;
  // For InsertPos 0 the item's rectangle starts at (10, 5), so the pointer is drawn at x = 5 and y
  // = 5 + ButtonHeight + 2, just below the item's left edge.
  const QRect place = SpeedButtonRect(InsertPos).translated(-5, 0);
  canvas.drawPixmap(place.left(), place.top() + place.height() + 2, pointer);
}
