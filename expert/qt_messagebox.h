#pragma once
// MessageBoxA inside the IDE: a Qt message box owned by the application window. Installed for
// the life of the object, the handler it replaced is restored afterwards.
#include <string>

#include "platform/messagebox.h"

class TQtMessageBoxes {
public:
  TQtMessageBoxes();
  ~TQtMessageBoxes();
  TQtMessageBoxes(const TQtMessageBoxes&) = delete;
  TQtMessageBoxes& operator=(const TQtMessageBoxes&) = delete;

  // The text of the last box shown: after a script error, the error's own message (the engine
  // shows it right before it raises the host error).
  const std::string& LastText() const { return Last; }
  void ForgetLastText() { Last.clear(); }

private:
  MessageBoxHandler Previous;
  std::string Last;
};

// Shows one message box as MessageBoxA would and answers the button the user chose.
int ShowQtMessageBox(HWND owner, const std::string& text, const std::string& caption, unsigned type);
