// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "expert/qt_messagebox.h"

#include <QMessageBox>
#include <QString>

#include <utility>

#include "expert/application.h"

namespace {

// Win32 answers beyond those the system names in messagebox.h.
constexpr int IDCANCEL = 2;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr unsigned kButtonsMask = 0xF;
// The icons a caller may ask for, as Win32 names them.
constexpr unsigned MB_ICONHAND = 0x10;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONEXCLAMATION = 0x30;
constexpr unsigned MB_ICONASTERISK = 0x40;
constexpr unsigned kIconMask = 0xF0;

QMessageBox::StandardButtons ButtonsOf(unsigned type) {
  switch (type & kButtonsMask) {
    case MB_ABORTRETRYIGNORE: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case MB_YESNO: return QMessageBox::Yes | QMessageBox::No;
    default: return QMessageBox::Ok;
  }
}

// The icon asked for; without one, a box that asks a question shows the question mark and any
// other the warning sign: every box of ours that says OK alone reports a refusal or a failure.
QMessageBox::Icon IconOf(unsigned type) {
  switch (type & kIconMask) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return (type & kButtonsMask) == MB_YESNO ? QMessageBox::Question : QMessageBox::Warning;
  }
}

int AnswerOf(int button) {
  switch (button) {
    case QMessageBox::Abort: return IDABORT;
    case QMessageBox::Retry: return IDRETRY;
    case QMessageBox::Ignore: return IDIGNORE;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    case QMessageBox::Ok: return IDOK;
    default: return IDCANCEL;
  }
}

}  // namespace

int ShowQtMessageBox(HWND owner, const std::string& text, const std::string& caption, unsigned type) {
  QWidget* parent = owner ? static_cast<QWidget*>(owner) : ApplicationOwner();
  const auto buttons = ButtonsOf(type);
  QMessageBox box(IconOf(type), QString::fromLocal8Bit(caption.c_str()), QString::fromLocal8Bit(text.c_str()), buttons,
                  parent);
  // Yes/No asks before something is replaced: the safe answer is the default one.
  if (buttons & QMessageBox::No) box.setDefaultButton(QMessageBox::No);
  return AnswerOf(box.exec());
}

TQtMessageBoxes::TQtMessageBoxes(std::string engineCaption)
    : Previous(SetMessageBoxHandler(
          [engineCaption = std::move(engineCaption)](HWND owner, const std::string& text, const std::string& caption,
                                                     unsigned type) {
            const bool engines = !engineCaption.empty() && caption == kEngineCaption;
            return ShowQtMessageBox(owner, text, engines ? engineCaption : caption, type);
          })) {}

TQtMessageBoxes::~TQtMessageBoxes() { SetMessageBoxHandler(Previous); }
