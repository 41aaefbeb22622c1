// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "host/projectbuild.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace {

// Plans the CMake commands for a project and runs them one after another in a single QProcess.
// Start fills Steps and launches the first; when a step ends, StepFinished launches the next or
// closes the build through End, which emits Finished. Output passes through ReadOutput, which cuts
// it into lines. Stop merely signals the step's process group and sets Stopping; the result still
// arrives through StepFinished. The free functions above the class decide whether a project can be
// built, where its program lies and which file a message means.
QString FromLocal(const std::string& text) { return QString::fromLocal8Bit(text.c_str()); }

// How long the build's processes have to end after they were asked to, before they are killed.
constexpr int kStopGraceMs = 2000;

}  // namespace

std::vector<TBuildStep> BuildSteps(const QString& projectDir, const QString& cmake, bool ninja) {
  const QDir buildDir(QDir(projectDir).filePath(kBuildFolder));
  // A configure that failed half-way leaves a cache without a build system: it runs again.
  const bool configured = buildDir.exists("CMakeCache.txt") && (buildDir.exists("build.ninja") || buildDir.exists("Makefile"));
  std::vector<TBuildStep> steps;
  // A first build yields two steps, configure and build; once the folder is configured, the build
  // step stands alone.
  if (!configured) {
    QStringList configure = {"-S", projectDir, "-B", buildDir.path()};
    if (ninja) configure << "-G" << "Ninja";
    steps.push_back({cmake, configure});
  }
  steps.push_back({cmake, {"--build", buildDir.path()}});
  return steps;
}

QString WhyNotBuildable(const TProjectFile* project) {
  if (!project) return QObject::tr("No project is open");
  const QString folder = FromLocal(project->Directory());
  if (!QFileInfo(QDir(folder).filePath("CMakeLists.txt")).isFile())
    return QObject::tr("Cannot build here: %1 holds no CMakeLists.txt (a KEZ class library project builds "
                       "with the KEZ tools)")
        .arg(QDir::toNativeSeparators(folder));
  return QString();
}

QString WhyNotBuildableBriefly(const TProjectFile* project) {
  if (!project) return QObject::tr("No project is open");
  if (!WhyNotBuildable(project).isEmpty()) return QObject::tr("Cannot build: no CMakeLists.txt");
  return QString();
}

QString ProgramPath(const TProjectFile& project) {
  const QDir folder(FromLocal(project.Directory()));
  const std::string program = project.Value("Program");
  // filePath leaves an absolute name as it is, so Program may also point outside the project
  // folder. Without Program, an Output of "app" gives app in the build folder.
  if (!program.empty()) return QDir::cleanPath(folder.filePath(FromLocal(program)));
  return QDir::cleanPath(folder.filePath(QString(kBuildFolder) + "/" + FromLocal(project.Value("Output"))));
}

QString ResolveSourceFile(const QString& file, const QStringList& folders) {
  if (file.isEmpty()) return QString();
  if (QDir::isAbsolutePath(file)) return QFileInfo(file).isFile() ? QDir::cleanPath(file) : QString();
  // The order of folders decides when several hold a file of that name: the first match wins.
  for (const QString& folder : folders) {
    const QString path = QDir(folder).filePath(file);
    if (QFileInfo(path).isFile()) return QDir::cleanPath(path);
  }
  return QString();
}

TProjectBuild::TProjectBuild(QObject* parent) : QObject(parent) {
  // With the channels merged, error text arrives as standard output too, so ReadOutput has one
  // stream to read and keeps the order of the lines.
  Process.setProcessChannelMode(QProcess::MergedChannels);
  // Each step leads a process group of its own, so that stopping reaches the compilers the build
  // tool started, not CMake alone.
  Process.setChildProcessModifier([] { ::setpgid(0, 0); });
  // Kept past the step's end: its group may outlive it.
  connect(&Process, &QProcess::started, this, [this] {
    Leader = Process.processId();
    if (Stopping) SignalProcessGroup(SIGTERM);  // stopped while it was starting
  });
  connect(&Process, &QProcess::readyReadStandardOutput, this, &TProjectBuild::ReadOutput);
  connect(&Process, &QProcess::finished, this, &TProjectBuild::StepFinished);
  connect(&Process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    // A step that cannot start never finishes.
    if (error != QProcess::FailedToStart) return;
    emit Output(tr("%1 cannot be started: %2").arg(Process.program(), Process.errorString()));
    End(TBuildResult::Failed);
  });
}

TProjectBuild::~TProjectBuild() {
  if (Process.state() == QProcess::NotRunning) return;
  // waitForFinished can emit finished; still connected, StepFinished could start the next step
  // while this object is being destroyed.
  Process.disconnect(this);
  SignalProcessGroup(SIGKILL);
  Process.waitForFinished();
}

void TProjectBuild::SignalProcessGroup(int signal) {
  // A negative id makes kill address the whole process group. Leader is 0 until the step has
  // started, and kill with 0 would signal the IDE's own group, hence the test.
  if (Leader > 0) ::kill(static_cast<pid_t>(-Leader), signal);
}

void TProjectBuild::Stop() {
  if (!Running || Stopping) return;
  Stopping = true;
  emit Output(tr("Stopping the build..."));
  SignalProcessGroup(SIGTERM);
  QTimer::singleShot(kStopGraceMs, this, [this] {
    // The build may have ended within the grace time; End has then cleared Stopping and nothing is
    // killed.
    if (Stopping && Process.state() != QProcess::NotRunning) SignalProcessGroup(SIGKILL);
  });
}

// True means the build was begun. A cmake that is found but cannot be launched is reported through
// Finished, with Failed.
bool TProjectBuild::Start(const QString& projectDir, QString& reason) {
  if (Running) {
    reason = tr("A build is running already");
    return false;
  }
  const QString cmake = QStandardPaths::findExecutable("cmake");
  if (cmake.isEmpty()) {
    reason = tr("CMake is not installed (cmake is on no folder of PATH)");
    return false;
  }
  Steps = BuildSteps(projectDir, cmake, !QStandardPaths::findExecutable("ninja").isEmpty());
  Next = 0;
  Partial.clear();
  // Set before StartStep, because End ignores a call while Running is false and a failed launch
  // would then go unreported.
  Running = true;
  Stopping = false;
  Process.setWorkingDirectory(projectDir);
  Clock.start();
  StartStep();
  return true;
}

void TProjectBuild::StartStep() {
  // Next moves past the step being launched, so StepFinished can compare it with the number of
  // steps. There must be a step left on entry.
  const TBuildStep& step = Steps[Next++];
  // Forgets the previous step's group, so that a Stop before the new process has started does not
  // signal the old one.
  Leader = 0;
  emit Output(QStringLiteral("> %1 %2").arg(QFileInfo(step.Program).fileName(), step.Arguments.join(' ')));
  Process.start(step.Program, step.Arguments);
}

void TProjectBuild::ReadOutput() {
  // A read can end in the middle of a line: "ab\ncd" emits "ab" and keeps "cd", and a following
  // "e\n" completes "cde". Decoding whole lines also keeps a multibyte character from being split
  // between two reads.
  Partial += Process.readAllStandardOutput();
  for (qsizetype end = Partial.indexOf('\n'); end >= 0; end = Partial.indexOf('\n')) {
    emit Output(QString::fromLocal8Bit(Partial.left(end)).remove('\r'));
    Partial.remove(0, end + 1);
  }
}

void TProjectBuild::StepFinished(int exitCode, QProcess::ExitStatus status) {
  ReadOutput();
  // Last words without a line feed are still handed on, and Partial is left empty for the next
  // step.
  if (!Partial.isEmpty()) emit Output(QString::fromLocal8Bit(std::exchange(Partial, {})));
  const bool succeeded = status == QProcess::NormalExit && exitCode == 0;
  // Tested before success, so a configure step that ends well just after Stop does not lead on to
  // the build step.
  if (Stopping) {
    // The group's other processes (a compiler that ignored the request) go with it.
    SignalProcessGroup(SIGKILL);
    End(TBuildResult::Stopped);
    return;
  }
  if (succeeded && Next < Steps.size()) {
    StartStep();
    return;
  }
  End(succeeded ? TBuildResult::Succeeded : TBuildResult::Failed);
}

void TProjectBuild::End(TBuildResult result) {
  if (!Running) return;
  Running = false;
  Stopping = false;
  Steps.clear();
  // Emitted last, when the state is already reset: a slot that asks IsRunning gets false.
  emit Finished(result, Clock.elapsed());
}
