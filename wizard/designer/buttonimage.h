// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// One speed-button picture of the designer and the button it is drawn on.
#include <QPixmap>

class QPainter;

// Size of one speed button and the room one spacer takes on the bar.
inline constexpr int ButtonWidth = 24;
inline constexpr int ButtonHeight = 24;
inline constexpr int SpacerWidth = 6;

class EButtonImage {
public:
  EButtonImage() = default;
  EButtonImage(const EButtonImage&) = delete;
  EButtonImage& operator=(const EButtonImage&) = delete;

  // Loads picture resource id of the module, unless it is already the one loaded.
  void SetBitmapID(int id);
  // Draws a raised button face of ButtonWidth x ButtonHeight at (x, y) with the picture's first
  // glyph centred on it; the colour of the picture's bottom-left pixel is transparent.
  void Draw(QPainter& canvas, int x, int y) const;

  int BitmapID = 0;    // the picture resource loaded into Bitmap; 0 for none
  QPixmap Bitmap;      // the loaded picture, GlyphCount equal glyphs side by side
  int GlyphCount = 1;
};
