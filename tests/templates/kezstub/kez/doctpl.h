// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
#include <kez/docview.h>

enum : long { dtAutoDelete = 0x1, dtUpdateDir = 0x2, dtOverwritePrompt = 0x4 };

class TDocTemplate {
public:
  TDocTemplate(const char* description, const char* filter, const char* directory,
               const char* extension, long flags);
  virtual ~TDocTemplate();
};

// Pairs a document class D with a view class V, constructed as V(D&, TWindow*).
template <class D, class V>
class TDocTemplateT : public TDocTemplate {
public:
  using TDocTemplate::TDocTemplate;
};
