#include "expert/application.h"

HWND ApplicationWindow = nullptr;

QWidget* ApplicationOwner() { return static_cast<QWidget*>(ApplicationWindow); }
