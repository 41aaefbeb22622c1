// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// What the IDE knows of a project's last build, and whether Run must build first: a build is out
// of date when a file of the project changed after the last build started, or, with no build in
// this session, after the program was made.
#include <QDateTime>
#include <QString>

#include <optional>

// The folder below the project's folder that CMake builds in.
inline constexpr const char* kBuildFolder = "build";

enum class TBuildResult { Succeeded, Failed, Stopped };

struct TBuildRecord {
  QString ProjectDir;
  QDateTime Started;
  TBuildResult Result = TBuildResult::Failed;
};

// When a file of the project was last changed: every file below projectDir except those in its
// build folder and in hidden folders (.git). Invalid when there is none.
QDateTime NewestSourceTime(const QString& projectDir);

// Whether Run builds before it starts program. last: this session's last build of the project, if
// any; a stopped build is never up to date.
bool IsOutOfDate(const QString& projectDir, const QString& program, const std::optional<TBuildRecord>& last);
