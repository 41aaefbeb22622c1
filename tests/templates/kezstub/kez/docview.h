// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
#include <kez/dialog.h>
#include <kez/window.h>

// Declares documents and the views onto them. A view needs a document reference to be constructed,
// so the document comes first. The combined classes list their window base before TView, which
// makes the window part get built first.
class TDocument {
public:
  explicit TDocument(TDocument* parent = nullptr);
  virtual ~TDocument();
  const char* GetDocPath() const;
};

class TView {
public:
  explicit TView(TDocument& document);
  virtual ~TView();
  TDocument& GetDocument();
  virtual TWindow* GetWindow();
  virtual const char* GetViewName();
};

class TWindowView : public TWindow, public TView {
public:
  explicit TWindowView(TDocument& document, TWindow* parent = nullptr);
};

class TDialogView : public TDialog, public TView {
public:
  explicit TDialogView(TDocument& document, TWindow* parent = nullptr, TResId resId = TResId());
};
