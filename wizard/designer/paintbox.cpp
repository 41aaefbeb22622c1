// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "wizard/designer/paintbox.h"

#include <QMouseEvent>

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent) {}

void TPaintBox::SetOpaque(bool opaque) {
  // Qt takes this as a promise that the Paint handler covers the whole box; pixels it skips have
  // undefined content.
  setAttribute(Qt::WA_OpaquePaintEvent, opaque);
  setAutoFillBackground(false);
}

void TPaintBox::paintEvent(QPaintEvent*) { emit Paint(); }

void TPaintBox::mousePressEvent(QMouseEvent* event) {
  // toPoint rounds the fractional position to whole pixels.
  emit MouseDown(event->button(), event->position().toPoint());
}
