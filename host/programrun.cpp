// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "host/programrun.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace {

// The processes of programs still running when their runner went: destroying a QProcess ends
// its program, so they are kept, and the list itself, never destroyed, even as the IDE ends.
std::vector<QProcess*>& Outliving() {
  static auto* processes = new std::vector<QProcess*>;
  return *processes;
}

}  // namespace

TProgramRuns::TProgramRuns(QObject* parent) : QObject(parent) {}

TProgramRuns::~TProgramRuns() {
  for (TRunning& running : Running) {
    running.Process->disconnect(this);
    Outliving().push_back(running.Process.release());
  }
}

qint64 TProgramRuns::Start(const QString& program, const QString& folder, QString& reason) {
  auto process = std::make_unique<QProcess>();
  process->setProgram(program);
  process->setWorkingDirectory(folder);
  process->setProcessChannelMode(QProcess::ForwardedChannels);
  process->setStandardInputFile(QProcess::nullDevice());
  process->setChildProcessModifier([] { ::setsid(); });
  QProcess* started = process.get();
  connect(started, &QProcess::finished, this,
          [this, started](int exitCode, QProcess::ExitStatus status) { Finished(started, exitCode, status); });
  process->start();
  if (!process->waitForStarted()) {
    reason = process->errorString();
    return 0;
  }
  const qint64 pid = process->processId();
  Running.push_back({std::move(process), pid});
  return pid;
}

void TProgramRuns::Finished(QProcess* process, int exitCode, QProcess::ExitStatus status) {
  const auto found =
      std::find_if(Running.begin(), Running.end(), [process](const TRunning& r) { return r.Process.get() == process; });
  if (found == Running.end()) return;
  const QString program = process->program();
  const qint64 pid = found->Pid;
  // The process object goes once its signal is handled.
  found->Process.release()->deleteLater();
  Running.erase(found);
  emit Ended(program, pid, HowItEnded(exitCode, status));
}

QString HowItEnded(int exitCode, QProcess::ExitStatus status) {
  if (status == QProcess::NormalExit) return QObject::tr("ended with exit code %1").arg(exitCode);
  // For a program that crashed, QProcess gives the signal that ended it as the exit code.
  if (exitCode > 0)
    return QObject::tr("was ended by signal %1 (%2)").arg(exitCode).arg(QString::fromLocal8Bit(strsignal(exitCode)));
  return QObject::tr("ended abnormally");
}
