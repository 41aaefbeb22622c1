// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// Draws the module's pictures into PNG files: the four sample pictures beside the wizard's pages,
// the 18 speed-button pictures, the speed bar's pointer and the expert's icon. Run by hand when a
// picture changes; the PNG files it writes are kept in the source tree:
//   kez_drawpictures <output directory>
// Everything is drawn pixel by pixel in the 16-colour palette, without antialiasing.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

// The 16-colour palette.
const QColor Black(0, 0, 0), Maroon(128, 0, 0), Green(0, 128, 0), Olive(128, 128, 0), Navy(0, 0, 128),
    Purple(128, 0, 128), Teal(0, 128, 128), Silver(192, 192, 192), Gray(128, 128, 128), Red(255, 0, 0),
    Lime(0, 255, 0), Yellow(255, 255, 0), Blue(0, 0, 255), Fuchsia(255, 0, 255), Aqua(0, 255, 255),
    White(255, 255, 255);

// Background of the button glyphs: the speed bar treats the bottom-left pixel's colour as
// transparent, so it must be a colour no glyph uses.
const QColor GlyphBack = Fuchsia;
constexpr int G = 20;  // glyph size

using Draw = std::function<void(QPainter&)>;

QImage NewImage(int w, int h, const QColor& back) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(back);
  return image;
}

void Px(QPainter& p, int x, int y, const QColor& c) { p.fillRect(x, y, 1, 1, c); }
void Box(QPainter& p, int x, int y, int w, int h, const QColor& c) { p.fillRect(x, y, w, h, c); }
void HLine(QPainter& p, int x1, int x2, int y, const QColor& c) { Box(p, x1, y, x2 - x1 + 1, 1, c); }
void VLine(QPainter& p, int x, int y1, int y2, const QColor& c) { Box(p, x, y1, 1, y2 - y1 + 1, c); }
void Line(QPainter& p, int x1, int y1, int x2, int y2, const QColor& c) {
  p.setPen(c);
  p.drawLine(x1, y1, x2, y2);
}
// A rectangle with a one-pixel outline and a filled inside.
void Frame(QPainter& p, int x, int y, int w, int h, const QColor& line, const QColor& fill) {
  Box(p, x, y, w, h, line);
  Box(p, x + 1, y + 1, w - 2, h - 2, fill);
}
void Poly(QPainter& p, const QPolygon& poly, const QColor& line, const QColor& fill) {
  p.setPen(line);
  p.setBrush(fill);
  p.drawPolygon(poly);
  p.setBrush(Qt::NoBrush);
}

// ---- pieces shared by several glyphs -------------------------------------------------------

// A sheet of paper with a folded top-right corner; text lines when lines is set.
void Page(QPainter& p, int x, int y, int w, int h, bool lines) {
  const int fold = 4;
  Poly(p, QPolygon({QPoint(x, y), QPoint(x + w - 1 - fold, y), QPoint(x + w - 1, y + fold),
                    QPoint(x + w - 1, y + h - 1), QPoint(x, y + h - 1)}),
       Black, White);
  // the fold itself
  VLine(p, x + w - 1 - fold, y, y + fold, Black);
  HLine(p, x + w - 1 - fold, x + w - 1, y + fold, Black);
  for (int i = 1; i < fold; ++i) HLine(p, x + w - fold, x + w - 2 - fold + i, y + i, Silver);
  if (lines)
    for (int ly = y + fold + 3; ly < y + h - 2; ly += 2) HLine(p, x + 2, x + w - 4, ly, Gray);
}

void Floppy(QPainter& p, int x, int y) {  // 15 x 15
  Frame(p, x, y, 15, 15, Black, Navy);
  Box(p, x + 3, y + 1, 9, 6, White);  // label
  HLine(p, x + 4, x + 10, y + 3, Gray);
  HLine(p, x + 4, x + 10, y + 5, Gray);
  Frame(p, x + 4, y + 9, 7, 6, Black, Silver);  // shutter
  Box(p, x + 8, y + 10, 2, 4, Navy);
}

void Printer(QPainter& p, int x, int y) {  // 18 x 14
  Frame(p, x + 4, y, 10, 6, Black, White);  // paper coming out of the top
  HLine(p, x + 6, x + 11, y + 2, Gray);
  Frame(p, x, y + 5, 18, 7, Black, Silver);  // body
  HLine(p, x + 1, x + 16, y + 6, White);
  Px(p, x + 14, y + 8, Lime);
  Px(p, x + 15, y + 8, Lime);
  Frame(p, x + 3, y + 11, 12, 3, Black, White);  // paper tray
}

void Window(QPainter& p, int x, int y, int w, int h, const QColor& caption) {
  Frame(p, x, y, w, h, Black, White);
  Box(p, x + 1, y + 1, w - 2, 2, caption);
}

// A bold question mark drawn with blocks, 6 x 10.
void QuestionMark(QPainter& p, int x, int y, const QColor& c) {
  HLine(p, x + 1, x + 4, y, c);
  HLine(p, x, x + 5, y + 1, c);
  Box(p, x, y + 2, 2, 1, c);
  Box(p, x + 4, y + 2, 2, 2, c);
  Box(p, x + 3, y + 4, 2, 1, c);
  Box(p, x + 2, y + 5, 2, 2, c);
  Box(p, x + 2, y + 8, 2, 2, c);
}

// ---- the 18 command glyphs, in command order ----------------------------------------------

void GlyphNew(QPainter& p) {
  Page(p, 4, 2, 12, 16, false);
  // a sparkle saying "new"
  Line(p, 15, 1, 15, 5, Yellow);
  Line(p, 13, 3, 17, 3, Yellow);
  Px(p, 15, 3, Olive);
}

void GlyphOpen(QPainter& p) {
  // folder back with its tab
  Box(p, 2, 5, 6, 2, Black);
  Frame(p, 1, 6, 15, 11, Black, Olive);
  // open flap tilted forward
  Poly(p, QPolygon({QPoint(4, 10), QPoint(18, 10), QPoint(15, 16), QPoint(1, 16)}), Black, Yellow);
  // an arrow rising out of it
  Line(p, 12, 7, 17, 2, Black);
  HLine(p, 14, 17, 1, Black);
  VLine(p, 18, 1, 4, Black);
}

void GlyphSave(QPainter& p) { Floppy(p, 3, 3); }

void GlyphSaveAs(QPainter& p) {
  Floppy(p, 1, 1);
  // a pencil across the bottom-right corner
  Poly(p, QPolygon({QPoint(18, 10), QPoint(19, 11), QPoint(12, 18), QPoint(10, 19), QPoint(11, 17)}),
       Black, Yellow);
  Px(p, 10, 19, Black);
  Line(p, 17, 11, 18, 12, Red);
}

void GlyphPrint(QPainter& p) { Printer(p, 1, 3); }

void GlyphPrintSetup(QPainter& p) {
  Printer(p, 0, 1);
  // a small gear below-right: the settings
  Box(p, 12, 12, 7, 7, Black);
  Box(p, 13, 13, 5, 5, Gray);
  Box(p, 14, 14, 3, 3, White);
  Px(p, 15, 11, Black);
  Px(p, 15, 19, Black);
  Px(p, 11, 15, Black);
  Px(p, 19, 15, Black);
  Px(p, 15, 15, Black);
}

void GlyphExit(QPainter& p) {
  // door frame and an open door
  Frame(p, 3, 2, 9, 16, Black, Black);
  Poly(p, QPolygon({QPoint(4, 3), QPoint(9, 5), QPoint(9, 19), QPoint(4, 17)}), Black, Maroon);
  Px(p, 8, 11, Yellow);
  // arrow leaving to the right
  HLine(p, 12, 18, 10, Red);
  HLine(p, 12, 18, 11, Red);
  Line(p, 15, 7, 18, 10, Red);
  Line(p, 15, 14, 18, 11, Red);
  Line(p, 16, 7, 19, 10, Red);
  Line(p, 16, 14, 19, 11, Red);
}

void GlyphUndo(QPainter& p) {
  // an arc from the right turning back to the left, with the arrowhead on the left
  p.setPen(QPen(Navy, 2));
  p.drawArc(QRect(5, 5, 12, 11), 270 * 16, 250 * 16);
  p.setPen(Qt::NoPen);
  Poly(p, QPolygon({QPoint(1, 8), QPoint(7, 3), QPoint(7, 13)}), Navy, Navy);
}

void GlyphCut(QPainter& p) {
  // blades
  Line(p, 6, 1, 11, 11, Gray);
  Line(p, 7, 1, 12, 11, Black);
  Line(p, 14, 1, 9, 11, Gray);
  Line(p, 13, 1, 8, 11, Black);
  Px(p, 10, 9, Silver);
  // handles: two rings
  p.setPen(QPen(Navy, 2));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QRect(3, 12, 5, 5));
  p.drawEllipse(QRect(12, 12, 5, 5));
  p.setPen(Qt::NoPen);
}

void GlyphCopy(QPainter& p) {
  Page(p, 2, 1, 10, 13, true);
  Page(p, 8, 6, 10, 13, true);
}

void GlyphPaste(QPainter& p) {
  Frame(p, 2, 3, 13, 16, Black, Olive);  // clipboard
  Frame(p, 5, 1, 7, 4, Black, Silver);    // clip
  Page(p, 8, 7, 11, 12, true);
}

void GlyphTile(QPainter& p) {
  Window(p, 1, 2, 9, 8, Navy);
  Window(p, 10, 2, 9, 8, Navy);
  Window(p, 1, 10, 9, 8, Navy);
  Window(p, 10, 10, 9, 8, Navy);
}

void GlyphCascade(QPainter& p) {
  Window(p, 1, 1, 12, 10, Gray);
  Window(p, 4, 4, 12, 10, Gray);
  Window(p, 7, 7, 12, 11, Navy);
}

void GlyphArrange(QPainter& p) {
  Frame(p, 1, 1, 18, 18, Black, Teal);  // the frame window's client area
  for (int i = 0; i < 3; ++i) Window(p, 2 + i * 6, 14, 5, 4, Navy);  // minimised icons in a row
  Window(p, 3, 3, 12, 8, Navy);
}

void GlyphHelpContents(QPainter& p) {
  // a closed book with a question mark on its cover
  Frame(p, 3, 1, 14, 18, Black, Navy);
  VLine(p, 5, 2, 17, Blue);
  Box(p, 15, 3, 2, 15, White);  // pages on the side
  QuestionMark(p, 8, 5, Yellow);
}

void GlyphHelpSearch(QPainter& p) {
  Page(p, 1, 1, 12, 15, true);
  // magnifying glass
  p.setPen(QPen(Black, 2));
  p.setBrush(Aqua);
  p.drawEllipse(QRect(8, 6, 7, 7));
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Maroon, 3));
  p.drawLine(15, 13, 18, 17);
  p.setPen(Qt::NoPen);
  Px(p, 10, 8, White);
}

void GlyphHowToUse(QPainter& p) {
  // a speech bubble holding a question mark
  p.setPen(Black);
  p.setBrush(Yellow);
  p.drawEllipse(QRect(1, 1, 17, 14));
  Poly(p, QPolygon({QPoint(4, 12), QPoint(8, 14), QPoint(2, 18)}), Black, Yellow);
  Box(p, 4, 12, 4, 2, Yellow);
  QuestionMark(p, 7, 3, Navy);
}

void GlyphAbout(QPainter& p) {
  // the information sign
  p.setPen(Black);
  p.setBrush(Blue);
  p.drawEllipse(QRect(1, 1, 17, 17));
  p.setBrush(Qt::NoBrush);
  Box(p, 8, 4, 3, 3, White);
  Box(p, 8, 8, 3, 7, White);
  HLine(p, 7, 8, 8, White);
  HLine(p, 7, 11, 14, White);
}

const std::vector<Draw> kGlyphs = {
    GlyphNew,  GlyphOpen, GlyphSave,  GlyphSaveAs, GlyphPrint,    GlyphPrintSetup,   GlyphExit,
    GlyphUndo, GlyphCut,  GlyphCopy,  GlyphPaste,  GlyphTile,     GlyphCascade,      GlyphArrange,
    GlyphHelpContents, GlyphHelpSearch, GlyphHowToUse, GlyphAbout,
};

// A button picture: the glyph, and beside it the same glyph disabled: its dark pixels grey and
// embossed with white one pixel below and right, its light pixels gone.
QImage ButtonPicture(const Draw& draw) {
  QImage glyph = NewImage(G, G, GlyphBack);
  {
    QPainter p(&glyph);
    draw(p);
  }
  const auto dark = [&glyph](int x, int y) {
    const QColor c = glyph.pixelColor(x, y);
    return c != GlyphBack && qGray(c.rgb()) < 150;
  };
  QImage picture = NewImage(2 * G, G, GlyphBack);
  {
    QPainter p(&picture);
    p.drawImage(0, 0, glyph);
  }
  for (int y = 0; y < G; ++y)
    for (int x = 0; x < G; ++x) {
      if (dark(x, y)) picture.setPixelColor(G + x, y, Gray);
      else if (x > 0 && y > 0 && dark(x - 1, y - 1)) picture.setPixelColor(G + x, y, White);
    }
  return picture;
}

// The pointer under the speed bar's insertion point: an arrow head pointing up; white is its
// transparent colour.
QImage Pointer() {
  QImage image = NewImage(10, 5, White);
  QPainter p(&image);
  for (int row = 0; row < 5; ++row) HLine(p, 4 - row, 5 + row, row, row == 4 ? Black : Navy);
  return image;
}

// ---- sample pictures, 107 x 72 ---------------------------------------------------------------

constexpr int SW = 107, SH = 72;

// A desktop-coloured picture with a main window on it; returns the window's client rectangle.
QRect SampleWindow(QPainter& p, int x, int y, int w, int h) {
  Box(p, x + 2, y + 2, w, h, Black);  // shadow
  Frame(p, x, y, w, h, Black, Silver);
  HLine(p, x + 1, x + w - 2, y + 1, White);
  VLine(p, x + 1, y + 1, y + h - 2, White);
  Box(p, x + 2, y + 2, w - 4, 7, Navy);  // caption bar
  Box(p, x + 3, y + 3, 5, 5, Silver);    // system menu box
  HLine(p, x + 4, x + 6, y + 5, Black);
  HLine(p, x + 11, x + 30, y + 5, White);  // title text
  for (int i = 0; i < 3; ++i) Frame(p, x + w - 9 - i * 6, y + 3, 6, 5, Black, Silver);
  return QRect(x + 2, y + 10, w - 4, h - 12);
}

void TextBar(QPainter& p, int x, int y, int w, const QColor& c) { Box(p, x, y, w, 2, c); }

QImage SampleMenu() {
  QImage image = NewImage(SW, SH, Teal);
  QPainter p(&image);
  const QRect client = SampleWindow(p, 4, 4, 96, 62);
  // menu bar with four menus, the first open
  Box(p, client.x(), client.y(), client.width(), 7, Silver);
  HLine(p, client.x(), client.right(), client.y() + 7, Gray);
  Box(p, client.x() + 1, client.y(), 14, 7, Navy);
  const int menuX[] = {3, 19, 35, 55};
  const int menuW[] = {10, 10, 14, 9};
  for (int i = 0; i < 4; ++i)
    TextBar(p, client.x() + menuX[i], client.y() + 3, menuW[i], i == 0 ? White : Black);
  Box(p, client.x(), client.y() + 8, client.width(), client.height() - 8, White);
  // the dropped-down menu with its commands, one highlighted, a separator
  const int mx = client.x() + 1, my = client.y() + 8;
  Box(p, mx + 2, my + 2, 40, 38, Gray);
  Frame(p, mx, my, 40, 38, Black, Silver);
  HLine(p, mx + 1, mx + 38, my + 1, White);
  const int itemW[] = {14, 20, 12, 24, 18, 0, 10};
  for (int i = 0, y = my + 3; i < 7; ++i) {
    if (itemW[i] == 0) {
      HLine(p, mx + 2, mx + 37, y + 1, Gray);
      HLine(p, mx + 2, mx + 37, y + 2, White);
      y += 4;
      continue;
    }
    if (i == 2) Box(p, mx + 2, y - 1, 36, 5, Navy);
    TextBar(p, mx + 5, y + 1, itemW[i], i == 2 ? White : Black);
    y += 5;
  }
  return image;
}

QImage SampleExtensions() {
  QImage image = NewImage(SW, SH, Teal);
  QPainter p(&image);
  const QRect c = SampleWindow(p, 4, 4, 96, 62);
  // a two-column table with its header, then the buttons below
  const int tx = c.x() + 3, ty = c.y() + 3, tw = c.width() - 6;
  Frame(p, tx, ty, tw, 34, Gray, White);
  Box(p, tx + 1, ty + 1, tw - 2, 7, Silver);
  HLine(p, tx + 1, tx + tw - 2, ty + 8, Gray);
  VLine(p, tx + 55, ty + 1, ty + 8, Gray);
  VLine(p, tx + 56, ty + 1, ty + 8, White);
  TextBar(p, tx + 4, ty + 4, 30, Black);
  TextBar(p, tx + 60, ty + 4, 20, Black);
  const int descW[] = {32, 26, 40};
  const int extW[] = {14, 22, 10};
  for (int row = 0; row < 3; ++row) {
    const int y = ty + 11 + row * 7;
    const bool chosen = row == 1;
    if (chosen) Box(p, tx + 1, y - 2, tw - 2, 7, Navy);
    TextBar(p, tx + 4, y + 1, descW[row], chosen ? White : Black);
    TextBar(p, tx + 60, y + 1, extW[row], chosen ? White : Blue);
  }
  for (int b = 0; b < 5; ++b) {
    const int bx = tx + b * 18;
    Frame(p, bx, c.bottom() - 10, 16, 8, Black, Silver);
    HLine(p, bx + 1, bx + 14, c.bottom() - 9, White);
    TextBar(p, bx + 4, c.bottom() - 7, 8, Black);
  }
  return image;
}

QImage SampleSpeedbar() {
  QImage image = NewImage(SW, SH, Teal);
  QPainter p(&image);
  const QRect c = SampleWindow(p, 4, 4, 96, 62);
  // menu bar, then the speed bar with buttons and a gap, then the client area
  Box(p, c.x(), c.y(), c.width(), 6, Silver);
  const int menuX[] = {3, 16, 29, 46};
  for (int x : menuX) TextBar(p, c.x() + x, c.y() + 2, 9, Black);
  const int by = c.y() + 7;
  HLine(p, c.x(), c.right(), by, Gray);
  HLine(p, c.x(), c.right(), by + 1, White);
  const QColor face[] = {White, Yellow, Navy, Silver, Silver, White, Silver};
  int x = c.x() + 3;
  for (int i = 0; i < 7; ++i) {
    if (i == 3 || i == 5) x += 4;  // spacers
    Frame(p, x, by + 2, 11, 11, Black, Silver);
    HLine(p, x + 1, x + 9, by + 3, White);
    VLine(p, x + 1, by + 3, by + 11, White);
    Box(p, x + 3, by + 5, 5, 5, face[i]);
    if (face[i] == Silver) {  // cut, copy and the like: a few dark pixels
      Frame(p, x + 3, by + 5, 5, 5, Black, White);
    }
    x += 10;
  }
  // the insertion pointer under the gap
  const int px = c.x() + 3 + 30 + 2;
  for (int row = 0; row < 3; ++row) HLine(p, px - row, px + row, by + 14 + row, Red);
  HLine(p, c.x(), c.right(), by + 18, Gray);
  Box(p, c.x(), by + 19, c.width(), c.bottom() - by - 18, White);
  return image;
}

QImage SampleInfo() {
  QImage image = NewImage(SW, SH, Teal);
  QPainter p(&image);
  const QRect c = SampleWindow(p, 8, 6, 90, 58);
  // an about card: the information sign, the program name, text lines and an OK button
  p.setPen(Black);
  p.setBrush(Blue);
  p.drawEllipse(QRect(c.x() + 4, c.y() + 4, 15, 15));
  p.setBrush(Qt::NoBrush);
  Box(p, c.x() + 11, c.y() + 7, 2, 2, White);
  Box(p, c.x() + 11, c.y() + 10, 2, 6, White);
  TextBar(p, c.x() + 26, c.y() + 5, 40, Navy);
  Box(p, c.x() + 26, c.y() + 5, 40, 3, Navy);
  TextBar(p, c.x() + 26, c.y() + 12, 50, Black);
  TextBar(p, c.x() + 26, c.y() + 17, 34, Black);
  HLine(p, c.x() + 4, c.right() - 4, c.y() + 24, Gray);
  HLine(p, c.x() + 4, c.right() - 4, c.y() + 25, White);
  TextBar(p, c.x() + 6, c.y() + 29, 44, Gray);
  Frame(p, c.right() - 26, c.bottom() - 12, 22, 10, Black, Silver);
  HLine(p, c.right() - 25, c.right() - 6, c.bottom() - 11, White);
  TextBar(p, c.right() - 19, c.bottom() - 8, 8, Black);
  return image;
}

// ---- the icon --------------------------------------------------------------------------------

// The expert's icon: a new program's window with a magic wand and its sparkles over it. The
// small icon is drawn on a 16-pixel grid, the large one on its own 32-pixel grid.
QImage Icon16() {
  QImage image(16, 16, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  Frame(p, 0, 3, 13, 12, Black, White);
  Box(p, 1, 4, 11, 2, Navy);
  HLine(p, 2, 8, 8, Gray);
  HLine(p, 2, 6, 10, Gray);
  HLine(p, 2, 7, 12, Gray);
  Line(p, 6, 14, 12, 6, Black);
  Line(p, 7, 14, 13, 6, Maroon);
  Px(p, 12, 5, White);
  Px(p, 13, 5, White);
  Line(p, 13, 0, 13, 4, Yellow);
  Line(p, 11, 2, 15, 2, Yellow);
  Px(p, 13, 2, Red);
  Px(p, 15, 6, Yellow);
  Px(p, 10, 1, Yellow);
  return image;
}

QImage Icon32() {
  QImage image(32, 32, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  // the window, with a shadow, a caption with its boxes and a few lines of content
  Box(p, 2, 9, 24, 22, Black);
  Frame(p, 0, 7, 24, 22, Black, White);
  Box(p, 1, 8, 22, 4, Navy);
  Frame(p, 2, 9, 3, 2, Silver, Silver);
  Frame(p, 16, 9, 3, 2, Silver, Silver);
  Frame(p, 20, 9, 2, 2, Silver, Silver);
  HLine(p, 1, 22, 12, Black);
  for (int y : {15, 18, 21, 24}) HLine(p, 3, y == 18 ? 11 : 15, y, Gray);
  Box(p, 3, 15, 3, 1, Teal);
  // the wand lying across the window's corner, its tip white
  for (int i = 0; i < 14; ++i) {
    Box(p, 11 + i, 29 - i, 2, 1, Black);
    Px(p, 13 + i, 29 - i, Maroon);
    Px(p, 14 + i, 29 - i, Black);
  }
  Box(p, 24, 14, 3, 3, White);
  Px(p, 27, 15, Black);
  Px(p, 24, 17, Black);
  // a star of sparkles above the tip
  VLine(p, 25, 1, 11, Yellow);
  HLine(p, 20, 30, 6, Yellow);
  Line(p, 22, 3, 28, 9, Olive);
  Line(p, 28, 3, 22, 9, Olive);
  Box(p, 24, 5, 3, 3, Yellow);
  Px(p, 25, 6, White);
  Px(p, 30, 12, Yellow);
  Px(p, 19, 1, Yellow);
  Px(p, 31, 0, Yellow);
  return image;
}

bool Save(const QImage& image, const QString& dir, const QString& name) {
  const QString path = dir + "/" + name + ".png";
  if (image.save(path)) return true;
  std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output directory>\n", argv[0]);
    return 2;
  }
  const QString dir = QString::fromLocal8Bit(argv[1]);
  if (!QDir().mkpath(dir)) {
    std::fprintf(stderr, "cannot create %s\n", argv[1]);
    return 1;
  }
  bool ok = true;
  for (std::size_t k = 0; k < kGlyphs.size(); ++k)
    ok &= Save(ButtonPicture(kGlyphs[k]), dir, QString::number(100 + k));
  ok &= Save(Pointer(), dir, "SPEEDPOINTER");
  ok &= Save(SampleMenu(), dir, "MENUDSGN");
  ok &= Save(SampleExtensions(), dir, "EXTDSGN");
  ok &= Save(SampleSpeedbar(), dir, "SPEEDDSGN");
  ok &= Save(SampleInfo(), dir, "INFODSGN");
  ok &= Save(Icon32(), dir, "KOVRIST");
  ok &= Save(Icon16(), dir, "KOVRIST16");
  return ok ? 0 : 1;
}
