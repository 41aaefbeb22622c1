// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "wizard/designer/paintbox.h"
#include "wizard/designer/speedbar_page.h"
#include "resources/strings.h"

namespace {

// One page, shown, with its controls found by name; helpers act like a user with the mouse.
class Speedbar : public testing::Test {
protected:
  void SetUp() override {
    Page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Page));
    ASSERT_NE(MenuList, nullptr);
    ASSERT_NE(MenuItemList, nullptr);
    ASSERT_NE(Bar, nullptr);
    ASSERT_NE(Insert, nullptr);
    ASSERT_NE(Space, nullptr);
    ASSERT_NE(Remove, nullptr);
  }

  static void ClickRow(QListWidget* list, int row) {
    const QRect r = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
  }
  void ChooseCommand(int menu, int row) {
    ClickRow(MenuList, menu);
    ClickRow(MenuItemList, row);
  }
  void InsertCommand(int menu, int row) {
    ChooseCommand(menu, row);
    Insert->click();
  }
  // The bar's layout as text: "B" a button, "-" a spacer.
  std::string Layout() const {
    std::string text;
    for (const EButtonImage* item : Page.GetSpeedItems()) text += item ? 'B' : '-';
    return text;
  }
  QImage Drawn() { return Bar->grab().toImage(); }

  TSpeedbarPage Page;
  QListWidget* MenuList = Page.findChild<QListWidget*>("MenuList");
  QListWidget* MenuItemList = Page.findChild<QListWidget*>("MenuItemList");
  TPaintBox* Bar = Page.findChild<TPaintBox*>("Speedbar");
  QPushButton* Insert = Page.findChild<QPushButton*>("Button1");
  QPushButton* Space = Page.findChild<QPushButton*>("Button3");
  QPushButton* Remove = Page.findChild<QPushButton*>("Button2");
};

TEST_F(Speedbar, StartsWithEighteenImagesAndAnEmptyBar) {
  const auto& images = Page.GetButtonImages();
  ASSERT_EQ(images.size(), 18u);
  for (int k = 0; k < 18; ++k) {
    EXPECT_EQ(images[k]->BitmapID, 100 + k);
    EXPECT_EQ(images[k]->GlyphCount, 2);
    EXPECT_EQ(images[k]->Bitmap().size(), QSize(40, 20)) << k;
  }
  EXPECT_TRUE(Page.GetSpeedItems().empty());
  EXPECT_EQ(Page.GetInsertPos(), 0);
  EXPECT_TRUE(Bar->testAttribute(Qt::WA_OpaquePaintEvent));
  EXPECT_EQ(MenuList->count(), 4);
  EXPECT_EQ(MenuItemList->count(), 0);
}

TEST_F(Speedbar, ChoosingAMenuListsItsCommandsWithTheirImages) {
  const struct {
    int Menu;
    const char* Name;
    int First, Count;
  } menus[] = {{0, "File", 0, 7}, {1, "Edit", 7, 4}, {2, "Window", 11, 3}, {3, "Help", 14, 4}};
  for (const auto& m : menus) {
    ClickRow(MenuList, m.Menu);
    EXPECT_EQ(MenuList->item(m.Menu)->text(), m.Name);
    ASSERT_EQ(MenuItemList->count(), m.Count) << m.Name;
    for (int i = 0; i < m.Count; ++i) {
      EXPECT_EQ(MenuItemList->item(i)->text().toStdString(), LoadStr(100 + m.First + i));
      EXPECT_EQ(MenuItemList->visualItemRect(MenuItemList->item(i)).height(), 26);
    }
    // The entry carries its command's image: inserting it puts image First on the bar.
    ClickRow(MenuItemList, 0);
    Insert->click();
    ASSERT_FALSE(Page.GetSpeedItems().empty());
    EXPECT_EQ(Page.GetSpeedItems().back(), Page.GetButtonImages()[m.First].get()) << m.Name;
  }
}

TEST_F(Speedbar, CommandEntriesShowTheButtonBesideTheLabel) {
  ClickRow(MenuList, 1);
  const QRect row = MenuItemList->visualItemRect(MenuItemList->item(0));
  const QImage drawn = MenuItemList->viewport()->grab().toImage();
  // The button's black outline starts one pixel in from its corner at (left + 2, top + 1).
  EXPECT_EQ(drawn.pixelColor(row.left() + 3, row.top() + 1), QColor(Qt::black));
  EXPECT_EQ(drawn.pixelColor(row.left() + 2, row.top() + 3), QColor(Qt::black));
  EXPECT_NE(drawn.pixelColor(row.left() + 2 + 24, row.top() + 3), QColor(Qt::black));
}

TEST_F(Speedbar, InsertAndSpaceGoInAtTheInsertionPoint) {
  InsertCommand(0, 0);  // New
  Space->click();
  InsertCommand(1, 1);  // Cut
  EXPECT_EQ(Layout(), "B-B");
  EXPECT_EQ(Page.GetInsertPos(), 3);
  // Back to the front: the next item goes in before everything.
  QTest::mouseClick(Bar, Qt::LeftButton, {}, QPoint(12, 10));
  EXPECT_EQ(Page.GetInsertPos(), 0);
  Space->click();
  Space->click();  // spacers may repeat
  EXPECT_EQ(Layout(), "--B-B");
  EXPECT_EQ(Page.GetInsertPos(), 2);
  EXPECT_EQ(Page.GetSpeedItems()[2], Page.GetButtonImages()[0].get());
}

TEST_F(Speedbar, ACommandStandsOnTheBarOnlyOnce) {
  InsertCommand(0, 2);
  Space->click();
  InsertCommand(0, 2);
  EXPECT_EQ(Layout(), "B-");
  EXPECT_EQ(Page.GetInsertPos(), 2);
}

TEST_F(Speedbar, InsertWithoutAChosenCommandDoesNothing) {
  Insert->click();
  ClickRow(MenuList, 0);  // the command list is refilled with nothing chosen
  Insert->click();
  EXPECT_EQ(Layout(), "");
  EXPECT_EQ(Page.GetInsertPos(), 0);
}

TEST_F(Speedbar, RectanglesOfButtonSpacerButton) {
  InsertCommand(0, 0);
  Space->click();
  InsertCommand(0, 1);
  const struct {
    int Index;
    QRect Rect;
  } cases[] = {
      {0, QRect(10, 5, 24, 24)},
      {1, QRect(33, 5, 6, 24)},   // the spacer
      {2, QRect(39, 5, 24, 24)},
      {3, QRect(62, 5, 24, 24)},  // the place after the last item
  };
  for (const auto& c : cases) EXPECT_EQ(Page.SpeedButtonRect(c.Index), c.Rect) << c.Index;
}

TEST_F(Speedbar, ItemAtPositionTakesLeftAndTopEdgesOnly) {
  InsertCommand(0, 0);
  Space->click();
  InsertCommand(0, 1);
  const struct {
    QPoint Point;
    int Index;
  } cases[] = {
      {{10, 5}, 0},   {{33, 28}, 0},  // the shared column belongs to the first button
      {{34, 5}, 1},   {{38, 20}, 1},  {{39, 5}, 2}, {{62, 28}, 2},
      {{9, 5}, -1},   {{10, 4}, -1},  {{10, 29}, -1},
      {{63, 5}, -1},  // the place after the last item is no item
  };
  for (const auto& c : cases) EXPECT_EQ(Page.SpeedButtonAtPos(c.Point), c.Index) << c.Point.x() << "," << c.Point.y();
}

TEST_F(Speedbar, ClicksMoveTheInsertionPoint) {
  InsertCommand(0, 0);
  Space->click();
  InsertCommand(0, 1);
  const struct {
    Qt::MouseButton Button;
    QPoint Point;
    int InsertPos;
  } clicks[] = {
      {Qt::LeftButton, {35, 10}, 1},     // on the second item
      {Qt::LeftButton, {200, 10}, 3},    // right of the last item: the end
      {Qt::RightButton, {15, 20}, 0},    // any button
      {Qt::MiddleButton, {45, 3}, 3},    // above the buttons: no item, the end
  };
  for (const auto& c : clicks) {
    QTest::mouseClick(Bar, c.Button, {}, c.Point);
    EXPECT_EQ(Page.GetInsertPos(), c.InsertPos) << c.Point.x() << "," << c.Point.y();
  }
}

TEST_F(Speedbar, RemoveTakesTheItemAtTheInsertionPoint) {
  InsertCommand(0, 0);
  Space->click();
  InsertCommand(0, 1);
  Remove->click();  // at the end: nothing to remove
  EXPECT_EQ(Layout(), "B-B");
  EXPECT_EQ(Page.GetInsertPos(), 3);
  QTest::mouseClick(Bar, Qt::LeftButton, {}, QPoint(35, 10));
  Remove->click();
  EXPECT_EQ(Layout(), "BB");
  EXPECT_EQ(Page.GetInsertPos(), 1);
  Remove->click();
  EXPECT_EQ(Layout(), "B");
  EXPECT_EQ(Page.GetInsertPos(), 1);  // limited to the new count
  QTest::mouseClick(Bar, Qt::LeftButton, {}, QPoint(12, 10));
  Remove->click();
  EXPECT_EQ(Layout(), "");
  EXPECT_EQ(Page.GetInsertPos(), 0);
  // The command removed can go on the bar again.
  InsertCommand(0, 1);
  EXPECT_EQ(Layout(), "B");
}

// Drawing: the pointer is the picture "SPEEDPOINTER", a navy arrow head with its tip at (4, 0)
// and (5, 0) and a black base row, drawn 5 pixels left of the insertion point's rectangle and
// 2 pixels below it (rows 31 to 35).
class SpeedbarDrawing : public Speedbar {
protected:
  static constexpr int PointerTop = 5 + 24 + 2;
  QRgb Face() const { return Bar->palette().color(QPalette::Button).rgb(); }
  bool PointerAt(const QImage& image, int left) const {
    return image.pixelColor(left + 4, PointerTop) == QColor(0, 0, 128) &&
           image.pixelColor(left, PointerTop + 4) == QColor(Qt::black) &&
           image.pixel(left, PointerTop) == Face();  // white is transparent
  }
  // Anything but the face colour in the pointer rows, inside the frame.
  int InkInPointerRows(const QImage& image) const {
    int ink = 0;
    for (int y = PointerTop; y < PointerTop + 5; ++y)
      for (int x = 2; x < image.width() - 2; ++x) ink += image.pixel(x, y) != Face();
    return ink;
  }
};

TEST_F(SpeedbarDrawing, FrameOfTheBar) {
  const QImage image = Drawn();
  const int w = image.width(), h = image.height();
  ASSERT_EQ(image.size(), QSize(398, 40));
  const QPalette& p = Bar->palette();
  EXPECT_EQ(image.pixel(0, 0), p.color(QPalette::Dark).rgb());
  EXPECT_EQ(image.pixel(0, h - 2), p.color(QPalette::Dark).rgb());
  EXPECT_EQ(image.pixel(w - 2, 0), p.color(QPalette::Dark).rgb());
  EXPECT_EQ(image.pixel(w - 1, 0), p.color(QPalette::Light).rgb());
  EXPECT_EQ(image.pixel(w - 1, h - 1), p.color(QPalette::Light).rgb());
  EXPECT_EQ(image.pixel(1, 1), p.color(QPalette::Shadow).rgb());
  EXPECT_EQ(image.pixel(w - 2, h - 2), p.color(QPalette::Shadow).rgb());
  EXPECT_EQ(image.pixel(2, 2), Face());
  EXPECT_EQ(image.pixel(w - 3, h - 3), Face());
}

TEST_F(SpeedbarDrawing, EmptyBarHasNoPointer) {
  EXPECT_EQ(InkInPointerRows(Drawn()), 0);
}

TEST_F(SpeedbarDrawing, ButtonsSpacersAndThePointer) {
  InsertCommand(0, 0);
  Space->click();
  InsertCommand(0, 1);
  QImage image = Drawn();
  // buttons at x = 10 and 39, drawn from y = 4; the spacer's bar in the shadow colour
  EXPECT_EQ(image.pixelColor(11, 4), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(10, 5), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(40, 4), QColor(Qt::black));
  EXPECT_EQ(image.pixel(35, 5), Bar->palette().color(QPalette::Dark).rgb());
  EXPECT_EQ(image.pixel(37, 26), Bar->palette().color(QPalette::Dark).rgb());
  EXPECT_EQ(image.pixel(38, 5), Face());
  // the pointer under the end of the bar, and only there
  EXPECT_TRUE(PointerAt(image, 62 - 5));
  const int inkAtEnd = InkInPointerRows(image);
  EXPECT_EQ(inkAtEnd, 2 + 4 + 6 + 8 + 10);
  // moved under the spacer
  QTest::mouseClick(Bar, Qt::LeftButton, {}, QPoint(35, 10));
  image = Drawn();
  EXPECT_TRUE(PointerAt(image, 33 - 5));
  EXPECT_FALSE(PointerAt(image, 62 - 5));
  EXPECT_EQ(InkInPointerRows(image), inkAtEnd);
}

TEST_F(SpeedbarDrawing, ItemsPastTheRoomOfTheBarAreNotDrawn) {
  // 18 buttons: after the 15th the drawing position is 10 + 15 * 23 = 355, and 355 + 48 > 398.
  for (int menu = 0; menu < 4; ++menu) {
    ClickRow(MenuList, menu);
    for (int row = 0; row < MenuItemList->count(); ++row) {
      ClickRow(MenuItemList, row);
      Insert->click();
    }
  }
  ASSERT_EQ(Page.GetSpeedItems().size(), 18u);
  // Under the 16th item the pointer stays drawn: it was drawn after each item that fitted.
  QTest::mouseClick(Bar, Qt::LeftButton, {}, QPoint(360, 10));
  ASSERT_EQ(Page.GetInsertPos(), 15);
  const QImage image = Drawn();
  EXPECT_EQ(image.pixelColor(10 + 14 * 23 + 1, 4), QColor(Qt::black));  // the 15th
  EXPECT_EQ(image.pixel(10 + 15 * 23 + 1, 4), Face());             // the 16th
  EXPECT_EQ(image.pixel(10 + 15 * 23 + 12, 12), Face());
  EXPECT_TRUE(PointerAt(image, 355 - 5));
}

}  // namespace
