#pragma once
#include <kez/docview.h>

class TFileDocument : public TDocument {
public:
  explicit TFileDocument(TDocument* parent = nullptr);
};
