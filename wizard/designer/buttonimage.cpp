// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "wizard/designer/buttonimage.h"

#include <QBitmap>
#include <QImage>
#include <QPainter>

#include "resources/pictures.h"

namespace {

// The class library's older flat button face: a black outline with cut corners around a face
// with a bevel of one pixel, light above and left, dark below and right.
void DrawButtonFace(QPainter& canvas, const QRect& r) {
  const QColor outline(0, 0, 0), face(192, 192, 192), light(255, 255, 255), dark(128, 128, 128);
  canvas.fillRect(r.adjusted(1, 1, -1, -1), face);
  canvas.fillRect(QRect(r.left() + 1, r.top(), r.width() - 2, 1), outline);
  canvas.fillRect(QRect(r.left() + 1, r.bottom(), r.width() - 2, 1), outline);
  canvas.fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2), outline);
  canvas.fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2), outline);
  const QRect inner = r.adjusted(1, 1, -1, -1);
  canvas.fillRect(QRect(inner.left(), inner.top(), inner.width() - 1, 1), light);
  canvas.fillRect(QRect(inner.left(), inner.top(), 1, inner.height() - 1), light);
  canvas.fillRect(QRect(inner.left(), inner.bottom(), inner.width(), 1), dark);
  canvas.fillRect(QRect(inner.right(), inner.top(), 1, inner.height()), dark);
}

}  // namespace

void EButtonImage::SetBitmapID(int id) {
  if (id == BitmapID) return;
  BitmapID = id;
  Loaded.reset();
}

const QPixmap& EButtonImage::Bitmap() const {
  if (!Loaded) Loaded = BitmapID != 0 ? LoadBitmapA(BitmapID) : QPixmap();
  return *Loaded;
}

void EButtonImage::Draw(QPainter& canvas, int x, int y) const {
  canvas.save();  // the pen and brush the caller had
  DrawButtonFace(canvas, QRect(x, y, ButtonWidth, ButtonHeight));
  const QPixmap& bitmap = Bitmap();
  const int g = GlyphCount > 0 ? bitmap.width() / GlyphCount : 0;
  if (g > 0) {
    QPixmap glyph = bitmap.copy(0, 0, g, bitmap.height());
    const QImage image = bitmap.toImage();
    const QColor transparent = image.pixelColor(0, image.height() - 1);
    glyph.setMask(QBitmap::fromImage(glyph.toImage().createMaskFromColor(transparent.rgb(), Qt::MaskInColor)));
    canvas.drawPixmap(x + ButtonWidth / 2 - g / 2, y + ButtonHeight / 2 - bitmap.height() / 2, glyph);
  }
  canvas.restore();
}
