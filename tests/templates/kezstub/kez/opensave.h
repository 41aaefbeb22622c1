// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
#include <kez/dialog.h>

// Declares the file dialogs around a shared TData record. The caller builds it from single-bit
// flags, combined with |, and filters, then passes it by non-const reference, so dialog and caller
// work on the same record.
enum : uint32 { OFN_OVERWRITEPROMPT = 0x2, OFN_HIDEREADONLY = 0x4, OFN_FILEMUSTEXIST = 0x1000 };

class TOpenSaveDialog : public TDialog {
public:
  struct TData {
    TData(uint32 flags, const char* filter, const char* customFilter = nullptr,
          const char* initialDir = nullptr, const char* defaultExtension = nullptr);
    std::string FileName;
  };
  TOpenSaveDialog(TWindow* parent, TData& data);
};

class TFileOpenDialog : public TOpenSaveDialog {
public:
  TFileOpenDialog(TWindow* parent, TData& data);
};

class TFileSaveDialog : public TOpenSaveDialog {
public:
  TFileSaveDialog(TWindow* parent, TData& data);
};
