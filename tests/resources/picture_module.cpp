// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// A plug-in that links the resource library the way the expert library does.
#include "resources/pictures.h"

extern "C" __attribute__((visibility("default"))) int PictureModuleWidth(const char* name) {
  const QPixmap picture = LoadBitmapA(name);
  return picture.isNull() ? -1 : picture.width();
}

extern "C" __attribute__((visibility("default"))) int PictureModuleIconSizes(const char* name) {
  return static_cast<int>(LoadIconA(name).availableSizes().size());
}
