#pragma once
// Building and running a project whose folder holds a CMakeLists.txt: CMake configures the
// folder build/ once (with Ninja when it is installed) and builds it, its output handed on line
// by line as it comes; Run starts the program the project file names, on its own.
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "ide/projectfile.h"

// The folder below the project's folder that CMake builds in.
inline constexpr const char* kBuildFolder = "build";

// One step of a build: a program and its arguments.
struct TBuildStep {
  QString Program;
  QStringList Arguments;
};

// What a build of projectDir runs: configuring (only while build/ holds no CMake cache and build
// system yet; with the Ninja generator when ninja is true), then building; cmake is the cmake
// program.
std::vector<TBuildStep> BuildSteps(const QString& projectDir, const QString& cmake, bool ninja);

// Why the project cannot be built here, for the Project menu; empty when it can.
QString WhyNotBuildable(const TProjectFile* project);

// The program Run starts: the project file's Program, relative to its folder; without one,
// Output in the build folder.
QString ProgramPath(const TProjectFile& project);

// Where a compiler message of an output line points: FILE:LINE: at its start (a column may
// follow the line). A relative FILE is looked up in each of folders in turn; nullopt when the
// line holds no such message or its file does not exist.
struct TSourcePlace {
  QString File;
  int Line = 0;
};
std::optional<TSourcePlace> SourcePlaceOf(const QString& outputLine, const QStringList& folders);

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

signals:
  // Each line of output, as it comes; then, once, how the build ended and how long it took.
  void Output(const QString& line);
  void Finished(bool succeeded, qint64 milliseconds);

private:
  void StartStep();
  void ReadOutput();
  void StepFinished(int exitCode, QProcess::ExitStatus status);
  void End(bool succeeded);

  QProcess Process;
  bool Running = false;
  std::vector<TBuildStep> Steps;
  std::size_t Next = 0;
  QByteArray Partial;  // output after the last line feed
  QElapsedTimer Clock;
};
