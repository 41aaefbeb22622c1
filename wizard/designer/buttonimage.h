// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// One speed-button picture of the designer and the button it is drawn on.
#include <QPixmap>
#include <optional>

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

  // Takes picture resource id of the module, unless it is already the one taken. The picture is
  // loaded when it is first drawn or asked for: a designer page that is never painted (an
  // unattended run's) decodes none.
  void SetBitmapID(int id);
  // The picture of BitmapID, GlyphCount equal glyphs side by side.
  const QPixmap& Bitmap() const;
  // Draws a raised button face of ButtonWidth x ButtonHeight at (x, y) with the picture's first
  // glyph centred on it; the colour of the picture's bottom-left pixel is transparent.
  void Draw(QPainter& canvas, int x, int y) const;

  int BitmapID = 0;    // the picture resource Bitmap() shows; 0 for none
  int GlyphCount = 1;

private:
  mutable std::optional<QPixmap> Loaded;  // BitmapID's picture, once asked for
};
