// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
#include <kez/docview.h>

class TListView : public TWindow, public TView {
public:
  explicit TListView(TDocument& document, TWindow* parent = nullptr);
};
