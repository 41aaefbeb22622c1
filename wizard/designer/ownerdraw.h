// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// An owner-drawn list box: every row has the same height and is drawn by its owner.
#include <functional>

#include <QStyledItemDelegate>

class TOwnerDrawDelegate : public QStyledItemDelegate {
public:
  // Draws row index into rect; selected tells whether the row is highlighted.
  using DrawItem = std::function<void(QPainter& canvas, int index, const QRect& rect, bool selected)>;

  TOwnerDrawDelegate(int itemHeight, DrawItem draw, QObject* parent)
      : QStyledItemDelegate(parent), ItemHeight(itemHeight), Draw(std::move(draw)) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), ItemHeight};
  }
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    Draw(*painter, index.row(), option.rect, option.state.testFlag(QStyle::State_Selected));
  }

private:
  int ItemHeight;
  DrawItem Draw;
};
