#pragma once
#include <kez/window.h>

class TStatusBar : public TWindow {
public:
  explicit TStatusBar(TWindow* parent = nullptr);
};
