#pragma once
#include <kez/window.h>

class TListWindow : public TWindow {
public:
  explicit TListWindow(TWindow* parent = nullptr, int id = 0);
};
