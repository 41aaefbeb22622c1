// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The Extension Filter dialog: edits one row of the extension table, a description and an
// extension pattern, kept in the row as description "|" extension.
#include <memory>

#include <QDialog>
#include <QString>

namespace Ui { class TFilterDlg; }

// The modal results of the dialog's two buttons.
inline constexpr int kFilterOk = 1;
inline constexpr int kFilterCancel = 2;

class TFilterDlg : public QDialog {
  Q_OBJECT
public:
  explicit TFilterDlg(QWidget* parent = nullptr);
  ~TFilterDlg() override;

  // Fills both fields from a row: the description up to the first "|", the extension after it.
  void Load(const QString& text);
  // The row the two fields make.
  QString Store() const;

public slots:
  void reject() override;  // Cancel, Escape and the close box all end with kFilterCancel

private:
  std::unique_ptr<Ui::TFilterDlg> ui;
};

// Runs the dialog on a row. On OK the row becomes the dialog's text and the result is true;
// otherwise the row is left as it was. owner is the window the dialog is centred on.
bool EditFilterInfo(QString& text, QWidget* owner = nullptr);
