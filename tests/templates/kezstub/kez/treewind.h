#pragma once
#include <kez/window.h>

class TTreeWindow : public TWindow {
public:
  explicit TTreeWindow(TWindow* parent = nullptr, int id = 0);
};
