#pragma once
#include <kez/window.h>

class TDialog : public TWindow {
public:
  explicit TDialog(TWindow* parent, TResId resId = TResId());
  virtual int Execute();
};
