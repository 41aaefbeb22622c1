// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QImage>

#include "resources/pictures.h"

namespace {

TEST(Pictures, NamedPicturesHaveTheirSizes) {
  const struct {
    const char* Name;
    int Width, Height;
  } cases[] = {
      {"MENUDSGN", 107, 72}, {"EXTDSGN", 107, 72}, {"SPEEDDSGN", 107, 72},
      {"INFODSGN", 107, 72}, {"SPEEDPOINTER", 10, 5},
  };
  for (const auto& c : cases) {
    const QPixmap picture = LoadBitmapA(c.Name);
    ASSERT_FALSE(picture.isNull()) << c.Name;
    EXPECT_EQ(picture.size(), QSize(c.Width, c.Height)) << c.Name;
  }
}

// Each button picture is two 20 x 20 glyphs; the first, the one the speed bar shows, must hold
// a drawing in some colour other than its transparent one (the bottom-left pixel's).
TEST(Pictures, ButtonPicturesAreTwoGlyphsWithADrawing) {
  for (int id = 100; id <= 117; ++id) {
    const QPixmap picture = LoadBitmapA(id);
    ASSERT_FALSE(picture.isNull()) << id;
    EXPECT_EQ(picture.size(), QSize(40, 20)) << id;
    const QImage image = picture.toImage();
    const QRgb transparent = image.pixel(0, image.height() - 1);
    int drawn = 0;
    // Only columns 0 to 19 are counted; the second glyph, at 20 to 39, is not examined.
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) drawn += image.pixel(x, y) != transparent;
    // More than 40 of the glyph's 400 pixels, over a tenth, must differ, so a few stray dots do
    // not pass as a drawing.
    EXPECT_GT(drawn, 40) << id;
  }
}

TEST(Pictures, ButtonPicturesDiffer) {
  // Starting b at a + 1 compares each of the 153 pairs once and no picture with itself. Whole
  // images count, so two buttons may share one glyph if the other differs.
  for (int a = 100; a <= 117; ++a)
    for (int b = a + 1; b <= 117; ++b)
      EXPECT_NE(LoadBitmapA(a).toImage(), LoadBitmapA(b).toImage()) << a << " and " << b;
}

TEST(Pictures, IconHasLargeAndSmallSize) {
  const QIcon icon = LoadIconA("KOVRIST");
  ASSERT_FALSE(icon.isNull());
  const QList<QSize> sizes = icon.availableSizes();
  // Checked by containment, so further sizes would pass here.
  EXPECT_TRUE(sizes.contains(QSize(32, 32)));
  EXPECT_TRUE(sizes.contains(QSize(16, 16)));
}

TEST(Pictures, MissingPicturesAreNull) {
  EXPECT_TRUE(LoadBitmapA("NOSUCHPICTURE").isNull());
  EXPECT_TRUE(LoadBitmapA("").isNull());
  // The cast picks the const char* overload; LoadBitmapA also takes an int.
  EXPECT_TRUE(LoadBitmapA(static_cast<const char*>(nullptr)).isNull());
  // 99 and 118 lie just outside the button ids 100 to 117.
  for (int id : {0, 99, 118, 501}) EXPECT_TRUE(LoadBitmapA(id).isNull()) << id;
  EXPECT_TRUE(LoadIconA("NOSUCHICON").isNull());
  EXPECT_TRUE(LoadIconA(nullptr).isNull());
  EXPECT_TRUE(LoadIconA("MENUDSGN16").isNull());
}

}  // namespace
