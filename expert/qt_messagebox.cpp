#include "expert/qt_messagebox.h"

#include <QMessageBox>
#include <QString>

#include "expert/application.h"

namespace {

// Win32 answers beyond those the system names in messagebox.h.
constexpr int IDCANCEL = 2;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr unsigned kButtonsMask = 0xF;

QMessageBox::StandardButtons ButtonsOf(unsigned type) {
  switch (type & kButtonsMask) {
    case MB_ABORTRETRYIGNORE: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case MB_YESNO: return QMessageBox::Yes | QMessageBox::No;
    default: return QMessageBox::Ok;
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
  const auto icon = (type & kButtonsMask) == MB_YESNO ? QMessageBox::Question
                    : (type & kButtonsMask) == MB_ABORTRETRYIGNORE ? QMessageBox::Warning
                                                                   : QMessageBox::Information;
  QMessageBox box(icon, QString::fromLocal8Bit(caption.c_str()), QString::fromLocal8Bit(text.c_str()), buttons,
                  parent);
  // Yes/No asks before something is replaced: the safe answer is the default one.
  if (buttons & QMessageBox::No) box.setDefaultButton(QMessageBox::No);
  return AnswerOf(box.exec());
}

TQtMessageBoxes::TQtMessageBoxes() : Previous(SetMessageBoxHandler(ShowQtMessageBox)) {}

TQtMessageBoxes::~TQtMessageBoxes() { SetMessageBoxHandler(Previous); }
