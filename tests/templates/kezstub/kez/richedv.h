// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
#include <kez/docview.h>

class TRichEditView : public TWindow, public TView {
public:
  explicit TRichEditView(TDocument& document, TWindow* parent = nullptr);
};
