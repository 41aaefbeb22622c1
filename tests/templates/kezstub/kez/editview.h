// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
#include <kez/docview.h>

class TEditView : public TWindow, public TView {
public:
  explicit TEditView(TDocument& document, TWindow* parent = nullptr);
};
