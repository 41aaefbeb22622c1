#include "host/projectbuild.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

QString FromLocal(const std::string& text) { return QString::fromLocal8Bit(text.c_str()); }

}  // namespace

std::vector<TBuildStep> BuildSteps(const QString& projectDir, const QString& cmake, bool ninja) {
  const QDir buildDir(QDir(projectDir).filePath(kBuildFolder));
  // A configure that failed half-way leaves a cache without a build system: it runs again.
  const bool configured = buildDir.exists("CMakeCache.txt") && (buildDir.exists("build.ninja") || buildDir.exists("Makefile"));
  std::vector<TBuildStep> steps;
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

QString ProgramPath(const TProjectFile& project) {
  const QDir folder(FromLocal(project.Directory()));
  const std::string program = project.Value("Program");
  if (!program.empty()) return QDir::cleanPath(folder.filePath(FromLocal(program)));
  return QDir::cleanPath(folder.filePath(QString(kBuildFolder) + "/" + FromLocal(project.Value("Output"))));
}

std::optional<TSourcePlace> SourcePlaceOf(const QString& outputLine, const QStringList& folders) {
  // FILE:LINE: or FILE:LINE:COLUMN: at the start; FILE holds no blank and no colon.
  static const QRegularExpression message(QStringLiteral("^([^\\s:][^:]*):(\\d+):"));
  const QRegularExpressionMatch match = message.match(outputLine);
  if (!match.hasMatch()) return std::nullopt;
  const QString file = match.captured(1);
  const int line = match.captured(2).toInt();
  if (line <= 0) return std::nullopt;
  if (QDir::isAbsolutePath(file)) {
    if (!QFileInfo(file).isFile()) return std::nullopt;
    return TSourcePlace{QDir::cleanPath(file), line};
  }
  for (const QString& folder : folders) {
    const QString path = QDir(folder).filePath(file);
    if (QFileInfo(path).isFile()) return TSourcePlace{QDir::cleanPath(path), line};
  }
  return std::nullopt;
}

TProjectBuild::TProjectBuild(QObject* parent) : QObject(parent) {
  Process.setProcessChannelMode(QProcess::MergedChannels);
  connect(&Process, &QProcess::readyReadStandardOutput, this, &TProjectBuild::ReadOutput);
  connect(&Process, &QProcess::finished, this, &TProjectBuild::StepFinished);
  connect(&Process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    // A step that cannot start never finishes.
    if (error != QProcess::FailedToStart) return;
    emit Output(tr("%1 cannot be started: %2").arg(Process.program(), Process.errorString()));
    End(false);
  });
}

TProjectBuild::~TProjectBuild() {
  if (Process.state() == QProcess::NotRunning) return;
  Process.disconnect(this);
  Process.kill();
  Process.waitForFinished();
}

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
  Running = true;
  Process.setWorkingDirectory(projectDir);
  Clock.start();
  StartStep();
  return true;
}

void TProjectBuild::StartStep() {
  const TBuildStep& step = Steps[Next++];
  emit Output(QStringLiteral("> %1 %2").arg(QFileInfo(step.Program).fileName(), step.Arguments.join(' ')));
  Process.start(step.Program, step.Arguments);
}

void TProjectBuild::ReadOutput() {
  Partial += Process.readAllStandardOutput();
  for (qsizetype end = Partial.indexOf('\n'); end >= 0; end = Partial.indexOf('\n')) {
    emit Output(QString::fromLocal8Bit(Partial.left(end)).remove('\r'));
    Partial.remove(0, end + 1);
  }
}

void TProjectBuild::StepFinished(int exitCode, QProcess::ExitStatus status) {
  ReadOutput();
  if (!Partial.isEmpty()) emit Output(QString::fromLocal8Bit(std::exchange(Partial, {})));
  const bool succeeded = status == QProcess::NormalExit && exitCode == 0;
  if (succeeded && Next < Steps.size()) {
    StartStep();
    return;
  }
  End(succeeded);
}

void TProjectBuild::End(bool succeeded) {
  if (!Running) return;
  Running = false;
  Steps.clear();
  emit Finished(succeeded, Clock.elapsed());
}
