// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// MessageBoxA inside the IDE: a Qt message box owned by the application window. Installed for
// the life of the object, the handler it replaced is restored afterwards.
#include <string>

#include "platform/messagebox.h"

// The caption the script engine gives every box it shows.
inline constexpr const char* kEngineCaption = "Genwright";

class TQtMessageBoxes {
public:
  // engineCaption, when not empty, is shown in place of kEngineCaption: the expert's own name on
  // the engine's boxes.
  explicit TQtMessageBoxes(std::string engineCaption = {});
  ~TQtMessageBoxes();
  TQtMessageBoxes(const TQtMessageBoxes&) = delete;
  TQtMessageBoxes& operator=(const TQtMessageBoxes&) = delete;

private:
  MessageBoxHandler Previous;
};

// Shows one message box as MessageBoxA would and answers the button the user chose.
int ShowQtMessageBox(HWND owner, const std::string& text, const std::string& caption, unsigned type);
