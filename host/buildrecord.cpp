// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "host/buildrecord.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>


// Decides by file times whether a project needs a build: the newest change below its folder is
// compared with the start of the last build or, without one, with the program's own time.
QDateTime NewestSourceTime(const QString& projectDir) {
  QDateTime newest;
  const QString buildDir = QDir::cleanPath(QDir(projectDir).filePath(kBuildFolder));
  // Depth first by hand: the build folder (thousands of files) is never entered.
  QStringList folders = {projectDir};
  while (!folders.isEmpty()) {
    const QDir folder(folders.takeLast());
    // Skipping links keeps the walk from circling through a link to a parent folder.
    const QFileInfoList entries = folder.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries) {
      if (entry.isDir()) {
        if (QDir::cleanPath(entry.filePath()) != buildDir) folders << entry.filePath();
        continue;
      }
      if (!newest.isValid() || entry.lastModified() > newest) newest = entry.lastModified();
    }
  }
  return newest;
}

bool IsOutOfDate(const QString& projectDir, const QString& program, const std::optional<TBuildRecord>& last) {
  const QDateTime sources = NewestSourceTime(projectDir);
  if (last) {
    if (last->Result == TBuildResult::Stopped) return true;
    // Counting from the start catches a file saved mid-build: started 10:00, saved 10:01, out of
    // date.
    return sources.isValid() && sources > last->Started;
  }
  const QFileInfo made(program);
  if (!made.exists()) return true;
  return sources.isValid() && sources > made.lastModified();
}
