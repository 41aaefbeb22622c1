#pragma once
#include <kez/window.h>

class TEditFile : public TWindow {
public:
  explicit TEditFile(TWindow* parent = nullptr, int id = 0);
};
