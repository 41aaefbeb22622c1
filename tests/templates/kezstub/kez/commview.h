// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
#include <kez/docview.h>

// Declares two classes that are each a window and a view at once, so one object can serve as
// either.
class TTreeWindowView : public TWindow, public TView {
public:
  explicit TTreeWindowView(TDocument& document, TWindow* parent = nullptr);
};

class TListWindowView : public TWindow, public TView {
public:
  explicit TListWindowView(TDocument& document, TWindow* parent = nullptr);
};
