// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
#include <kez/docview.h>

class TFileDocument : public TDocument {
public:
  explicit TFileDocument(TDocument* parent = nullptr);
};
