// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The Advanced Options dialog: how the generated program starts (normal, minimized, maximized).
#include <QDialog>
#include <QRadioButton>
#include <cstdint>
#include <functional>
#include <memory>

namespace Ui { class TAdvancedDlg; }

class TAdvancedDlg : public QDialog {
  Q_OBJECT

public:
  explicit TAdvancedDlg(QWidget* parent = nullptr);
  ~TAdvancedDlg() override;

  // The radio buttons of the three start-up states, by state (0 normal, 1 minimized,
  // 2 maximized); none is checked until the caller checks one.
  QRadioButton* StateButton(int state) const;

private:
  std::unique_ptr<Ui::TAdvancedDlg> Form;
};

// Runs the dialog on the wizard's start-up state: checks the button of state, and on OK stores
// the checked one back (state stays when none is checked). dress, when given, sets the dialog's
// texts before it is shown. True when the dialog closed with OK; false also when anything went
// wrong, which is never passed on.
bool EditAdvancedOptions(std::uint8_t& state, QWidget* owner = nullptr,
                         const std::function<void(QDialog&)>& dress = {});
