// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "host/session.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

// Reads and writes the session's values straight through QSettings under the keys below, with no
// copy held in between, so a getter sees what a setter has just stored. Project files are made
// absolute and clean before they are stored, which lets the recent list find duplicates by
// comparing text.
constexpr const char* kRecentKey = "Session/RecentProjects";
constexpr const char* kLastKey = "Session/LastProject";
constexpr const char* kReopenKey = "Session/ReopenLastProject";
constexpr const char* kFolderKey = "Session/ProjectsFolder";
constexpr const char* kGeometryKey = "Window/Geometry";
constexpr const char* kStateKey = "Window/State";
constexpr const char* kSplitterKey = "Window/Splitter";

QString Absolute(const QString& file) { return QDir::cleanPath(QFileInfo(file).absoluteFilePath()); }

}  // namespace

QString ParentFolderOf(const QString& folder) {
  // The path is cleaned first because a trailing slash would make QFileInfo take the folder itself
  // for the parent: "/work/shop/" must give "/work".
  return QFileInfo(QDir::cleanPath(QDir(folder).absolutePath())).absolutePath();
}

QStringList TSession::RecentProjects() const { return Settings.value(kRecentKey).toStringList(); }

void TSession::AddRecentProject(const QString& projectFile) {
  QStringList recent = RecentProjects();
  const QString file = Absolute(projectFile);
  // Removing before prepending moves a known project to the front instead of listing it twice.
  // With eight entries stored, a ninth project pushes out the oldest.
  recent.removeAll(file);
  recent.prepend(file);
  while (recent.size() > kRecentLimit) recent.removeLast();
  Settings.setValue(kRecentKey, recent);
}

void TSession::RemoveRecentProject(const QString& projectFile) {
  QStringList recent = RecentProjects();
  // Removed both as given and in absolute form, so an entry that was stored in another spelling
  // can still be taken out by its own text.
  recent.removeAll(projectFile);
  recent.removeAll(Absolute(projectFile));
  Settings.setValue(kRecentKey, recent);
}

void TSession::ClearRecentProjects() { Settings.remove(kRecentKey); }

QString TSession::LastProject() const { return Settings.value(kLastKey).toString(); }

void TSession::SetLastProject(const QString& projectFile) {
  // An empty name removes the key, and LastProject then reads back as empty.
  if (projectFile.isEmpty()) Settings.remove(kLastKey);
  else Settings.setValue(kLastKey, Absolute(projectFile));
}

// The default of true holds until the user's choice is first stored.
bool TSession::ReopensLastProject() const { return Settings.value(kReopenKey, true).toBool(); }
void TSession::SetReopensLastProject(bool reopen) { Settings.setValue(kReopenKey, reopen); }

QString TSession::ProjectsFolder() const { return Settings.value(kFolderKey).toString(); }
void TSession::SetProjectsFolder(const QString& folder) { Settings.setValue(kFolderKey, folder); }

QByteArray TSession::WindowGeometry() const { return Settings.value(kGeometryKey).toByteArray(); }
QByteArray TSession::WindowState() const { return Settings.value(kStateKey).toByteArray(); }
QByteArray TSession::SplitterState() const { return Settings.value(kSplitterKey).toByteArray(); }

// The three arrays are stored as they come; before the first call the getters return empty ones.
void TSession::SetWindowLayout(const QByteArray& geometry, const QByteArray& state, const QByteArray& splitter) {
  Settings.setValue(kGeometryKey, geometry);
  Settings.setValue(kStateKey, state);
  Settings.setValue(kSplitterKey, splitter);
}
