// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The wizard's page "Speedbtns": the speed-bar and menu designer. The user picks a menu, then one
// of its commands, and inserts its button (or a spacer) on the bar at the insertion point; a click
// on the bar moves the insertion point, which a small pointer under the bar shows.
#include <memory>
#include <optional>
#include <vector>

#include <QPixmap>
#include <QRect>
#include <QWidget>

#include "wizard/designer/buttonimage.h"

namespace Ui { class TSpeedbarPage; }
class QListWidgetItem;
class QPainter;

// The designer's commands: the menus, and where each menu's commands start in the command list.
inline constexpr int kCommandCount = 18;
inline constexpr int kMenuCount = 4;
inline constexpr int kFirstCommand[kMenuCount] = {0, 7, 11, 14};  // File, Edit, Window, Help
inline constexpr int kCommandsInMenu[kMenuCount] = {7, 4, 3, 4};
inline constexpr int kFirstButtonPicture = 100;  // picture 100 + k is command k's button
inline constexpr int kMenuItemHeight = 26;

class TSpeedbarPage : public QWidget {
  Q_OBJECT
public:
  // Builds the page's controls and the designer's state: the 18 button images, the empty bar,
  // the pointer picture and the drawing surface the size of the bar.
  explicit TSpeedbarPage(QWidget* parent = nullptr);
  ~TSpeedbarPage() override;

  // The rectangle item index occupies on the bar; index may be the item count (the place of a
  // button appended after the last item).
  QRect SpeedButtonRect(int index) const;
  // The item under point, or -1.
  int SpeedButtonAtPos(QPoint point) const;

  // Draws command list entry index into rect; selected tells the list's highlight state.
  void DrawMenuItem(QPainter& canvas, int index, const QRect& rect, bool selected) const;

  // The designer's state, read by tests: the images (owned), the bar from left to right (null is
  // a spacer, the rest point into ButtonImages) and the insertion point, 0 to the item count.
  const std::vector<std::unique_ptr<EButtonImage>>& GetButtonImages() const { return ButtonImages; }
  const std::vector<EButtonImage*>& GetSpeedItems() const { return SpeedItems; }
  int GetInsertPos() const { return InsertPos; }

public slots:
  void MenuListClick();
  void InsertClick();
  void SpaceClick();
  void RemoveClick();
  void SpeedMouseDown(Qt::MouseButton button, QPoint pos);
  void SpeedbarPaint();

private:
  // The image carried by the chosen command list entry, or null.
  EButtonImage* ChosenCommand() const;
  void InsertItem(EButtonImage* item);
  void PaintBar(QPainter& canvas) const;
  void DrawPointer(QPainter& canvas) const;
  const QPixmap& Pointer() const;

  std::unique_ptr<Ui::TSpeedbarPage> ui;
  std::vector<std::unique_ptr<EButtonImage>> ButtonImages;
  std::vector<EButtonImage*> SpeedItems;
  int InsertPos = 0;
  mutable std::optional<QPixmap> PointerBitmap;  // "SPEEDPOINTER", once painted; white is its transparent colour
  QPixmap SpeedbarBuffer;   // off-screen surface of the bar
};
