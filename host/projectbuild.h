// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// Building and running a project whose folder holds a CMakeLists.txt: CMake configures the
// folder build/ once (with Ninja when it is installed) and builds it, its output handed on line
// by line as it comes; a build can be stopped. Run starts the program the project file names,
// on its own.
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <vector>

#include "host/buildrecord.h"
#include "ide/projectfile.h"


// One step of a build: a program and its arguments.
struct TBuildStep {
  QString Program;
  QStringList Arguments;
};

// What a build of projectDir runs: configuring (only while build/ holds no CMake cache and build
// system yet; with the Ninja generator when ninja is true), then building; cmake is the cmake
// program.
std::vector<TBuildStep> BuildSteps(const QString& projectDir, const QString& cmake, bool ninja);

// Why the project cannot be built here; empty when it can.
QString WhyNotBuildable(const TProjectFile* project);
// The same in a few words, for the Project menu's entry, whose tool tip gives it in full.
QString WhyNotBuildableBriefly(const TProjectFile* project);

// The program Run starts: the project file's Program, relative to its folder; without one,
// Output in the build folder.
QString ProgramPath(const TProjectFile& project);

// The file a message names, as a clean path: as it stands when absolute, else the first of
// folders that holds it; empty when it does not exist.
QString ResolveSourceFile(const QString& file, const QStringList& folders);

class TProjectBuild : public QObject {
  Q_OBJECT

public:
  explicit TProjectBuild(QObject* parent = nullptr);
  // A build still running is stopped.
  ~TProjectBuild() override;

  // Starts building the project in projectDir. False, with the reason, when cmake is not
  // installed or a build is running already.
  bool Start(const QString& projectDir, QString& reason);
  bool IsRunning() const { return Running; }
  // Stops the running build: every process it started (CMake, the build tool, the compilers)
  // is asked to end, and killed when it has not after a moment. Finished follows.
  void Stop();

signals:
  // Each line of output, as it comes; then, once, how the build ended and how long it took.
  void Output(const QString& line);
  void Finished(TBuildResult result, qint64 milliseconds);

private:
  void StartStep();
  void ReadOutput();
  void StepFinished(int exitCode, QProcess::ExitStatus status);
  void End(TBuildResult result);
  void SignalProcessGroup(int signal);

  QProcess Process;
  bool Running = false;
  bool Stopping = false;
  qint64 Leader = 0;  // the running step's process, which leads its process group
  std::vector<TBuildStep> Steps;
  std::size_t Next = 0;
  QByteArray Partial;  // output after the last line feed
  QElapsedTimer Clock;
};
