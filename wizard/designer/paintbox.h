// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The class library's paint box: a plain surface whose owner paints it and hears its clicks.
#include <QPoint>
#include <QWidget>

class QPainter;

class TPaintBox : public QWidget {
  Q_OBJECT
public:
  explicit TPaintBox(QWidget* parent = nullptr);

  // Marks the box opaque: its background is not erased before Paint.
  void SetOpaque(bool opaque);

signals:
  // Emitted inside the paint event: a handler may paint on the box with its own QPainter.
  void Paint();
  // Any mouse button pressed at pos (the box's coordinates).
  void MouseDown(Qt::MouseButton button, QPoint pos);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
};
