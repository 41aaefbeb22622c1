// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "resources/pictures.h"

#include <QFile>
#include <QString>

// Registers the compiled-in pictures. Called on first use rather than left to a static
// initialiser, which the linker drops when this library is linked into a plug-in that does not
// refer to the resource object file by name.
static void RegisterPictures() {
  static const bool registered = [] {
    Q_INIT_RESOURCE(pictures);
    return true;
  }();
  (void)registered;
}

namespace {

QString PicturePath(const QString& name) { return QStringLiteral(":/kez/pictures/") + name + ".png"; }

QPixmap LoadNamed(const QString& name) {
  RegisterPictures();
  const QString path = PicturePath(name);
  return QFile::exists(path) ? QPixmap(path) : QPixmap();
}

}  // namespace

QPixmap LoadBitmapA(const char* name) {
  if (name == nullptr || *name == '\0') return QPixmap();
  return LoadNamed(QString::fromLatin1(name));
}

QPixmap LoadBitmapA(int id) { return LoadNamed(QString::number(id)); }

QIcon LoadIconA(const char* name) {
  if (name == nullptr || *name == '\0') return QIcon();
  RegisterPictures();
  QIcon icon;
  // An icon resource holds the large picture and, beside it, a small one ("<name>16").
  for (const QString& size : {QString(), QStringLiteral("16")}) {
    const QString path = PicturePath(QString::fromLatin1(name) + size);
    if (QFile::exists(path)) icon.addFile(path);
  }
  return icon;
}
