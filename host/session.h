// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// What kez-ide keeps from one session to the next, in its settings: the recent projects, the last
// project (opened again on start when the user wants that), the folder that holds the projects
// (where Open Project starts) and the main window's geometry and layout.
#include <QByteArray>
#include <QString>
#include <QStringList>

class QSettings;

// The folder that holds folder: a project's folder gives the folder its siblings are made in.
QString ParentFolderOf(const QString& folder);

class TSession {
public:
  static constexpr int kRecentLimit = 8;

  explicit TSession(QSettings& settings) : Settings(settings) {}

  // Newest first, at most kRecentLimit, each once.
  QStringList RecentProjects() const;
  void AddRecentProject(const QString& projectFile);
  void RemoveRecentProject(const QString& projectFile);
  void ClearRecentProjects();

  // The project open when the IDE was left; empty when none was.
  QString LastProject() const;
  void SetLastProject(const QString& projectFile);
  bool ReopensLastProject() const;  // on by default
  void SetReopensLastProject(bool reopen);

  // Where Open Project starts: the folder that holds the last project opened or written.
  QString ProjectsFolder() const;
  void SetProjectsFolder(const QString& folder);

  QByteArray WindowGeometry() const;
  QByteArray WindowState() const;  // docks and tool bars
  QByteArray SplitterState() const;
  void SetWindowLayout(const QByteArray& geometry, const QByteArray& state, const QByteArray& splitter);

private:
  QSettings& Settings;
};
