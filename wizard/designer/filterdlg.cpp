// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "wizard/designer/filterdlg.h"

#include <QPushButton>

#include "ui_filterdlg.h"

namespace {
constexpr int kFieldLimit = 255;  // characters in each field
}

TFilterDlg::TFilterDlg(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TFilterDlg>()) {
  ui->setupUi(this);
  ui->Description->setMaxLength(kFieldLimit);
  ui->Extension->setMaxLength(kFieldLimit);
  connect(ui->Button1, &QPushButton::clicked, this, [this] { done(kFilterOk); });
  connect(ui->Button2, &QPushButton::clicked, this, &TFilterDlg::reject);
}

TFilterDlg::~TFilterDlg() = default;

void TFilterDlg::reject() { done(kFilterCancel); }

void TFilterDlg::Load(const QString& text) {
  ui->Description->clear();
  ui->Extension->clear();
  if (text.isEmpty()) return;
  const qsizetype bar = text.indexOf(u'|');
  // 1-based position of the separator; 256 when there is none, so the description takes the
  // whole text as far as its field holds.
  const qsizetype p = bar < 0 ? kFieldLimit + 1 : bar + 1;
  ui->Description->setText(text.left(p - 1));
  ui->Extension->setText(text.mid(p, kFieldLimit));
}

QString TFilterDlg::Store() const { return ui->Description->text() + u'|' + ui->Extension->text(); }

bool EditFilterInfo(QString& text, QWidget* owner) {
  bool accepted = false;
  try {
    const auto dialog = std::make_unique<TFilterDlg>(owner);
    dialog->Load(text);
    if (dialog->exec() == kFilterOk) {
      accepted = true;
      text = dialog->Store();
    }
  } catch (...) {
    // The row stays as it was unless the dialog had already closed with OK.
  }
  return accepted;
}
