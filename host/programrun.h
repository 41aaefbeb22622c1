// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The programs Run starts. Each runs on its own: in a session of its own (a Ctrl+C in the IDE's
// terminal does not reach it), with the IDE's standard output and error and no input. When one
// ends while the IDE is open, Ended says how; one still running when the IDE quits goes on,
// with the user's documents.
#include <QObject>
#include <QProcess>
#include <QString>

#include <memory>
#include <vector>

class TProgramRuns : public QObject {
  Q_OBJECT

public:
  explicit TProgramRuns(QObject* parent = nullptr);
  // Programs still running are left running.
  ~TProgramRuns() override;

  // Starts program in folder: its process id, or 0 with the reason when it cannot be started.
  qint64 Start(const QString& program, const QString& folder, QString& reason);

signals:
  // A program started here ended: how says so ("ended with exit code 0").
  void Ended(const QString& program, qint64 pid, const QString& how);

private:
  void Finished(QProcess* process, int exitCode, QProcess::ExitStatus status);

  struct TRunning {
    std::unique_ptr<QProcess> Process;
    qint64 Pid = 0;  // kept: a process that has ended has none
  };
  std::vector<TRunning> Running;
};

// How a program ended, in words: "ended with exit code N", or the signal that ended it
// ("was ended by signal 11 (Segmentation fault)").
QString HowItEnded(int exitCode, QProcess::ExitStatus status);
