// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The wizard's page "Extensions": the table of file-type filters for the generated program's
// File Open and File Save dialogs, a description and an extension pattern per row. Each row is
// kept as one list text, description "|" extension; the header above the list sets where the
// second column starts.
#include <memory>

#include <QWidget>

namespace Ui { class TExtensionsPage; }
class QPainter;

inline constexpr int kExtItemHeight = 16;

class TExtensionsPage : public QWidget {
  Q_OBJECT
public:
  explicit TExtensionsPage(QWidget* parent = nullptr);
  ~TExtensionsPage() override;

  // Draws row index into rect in two columns; selected tells the list's highlight state.
  void DrawExtension(QPainter& canvas, int index, const QRect& rect, bool selected) const;

public slots:
  void HeaderSized();
  void AddClick();
  void EditClick();
  void DeleteClick();
  // sender is UpButton or DownButton.
  void MoveClick(QObject* sender);

private:
  std::unique_ptr<Ui::TExtensionsPage> ui;
};
