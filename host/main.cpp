// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// kez-ide: the IDE the expert libraries plug into.
//
//   kez-ide [--expert PATH]...                       the IDE's main window
//   kez-ide [--expert PATH]... --run NAME --answers FILE [--overwrite | --dry-run] [--screenshots DIR]
//                                                    an unattended run of the expert NAME
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/command_line.h"
#include "kez_version.h"
#include "host/expertlibrary.h"
#include "host/idle_accessibility.h"
#include "host/mainwindow.h"
#include "host/toolservices.h"
#include "host/unattended.h"

namespace {

// Parses argv; on a bad command line prints the reason and the usage and answers nullopt. --help
// and --version are answered here.
std::optional<TIdeRequest> ParseCommandLine(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const TIdeParseResult parsed = ParseIdeCommandLine(arguments);
  if (!parsed.Error.empty()) {
    std::fprintf(stderr, "kez-ide: %s\n%s", parsed.Error.c_str(), IdeHelpText().c_str());
    return std::nullopt;
  }
  switch (parsed.Request.What) {
    case TIdeRequest::Action::Help:
      std::fputs(IdeHelpText().c_str(), stdout);
      std::exit(0);
    case TIdeRequest::Action::Version:
      std::printf("kez-ide %s\n", KEZ_VERSION);
      std::exit(0);
    case TIdeRequest::Action::Start:
      break;
  }
  return parsed.Request;
}

// An unattended run's standard error carries the run's own lines only: Qt's notes about the
// headless platform (no runtime directory, no size hints) are dropped, its errors kept.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtDebugMsg || type == QtInfoMsg || type == QtWarningMsg) return;
  std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

int main(int argc, char** argv) {
  // A file-size limit then makes a write fail (a commit reports it and changes nothing) instead
  // of killing the IDE with its files half written.
  std::signal(SIGXFSZ, SIG_IGN);
  const auto line = ParseCommandLine(argc, argv);
  if (!line) return kRunNotFinished;
  // An unattended run needs no screen, unless the user names a platform. Nobody sees its windows:
  // without pictures to take it runs on Qt's minimal platform, which loads no fonts (the font
  // database costs such a run more than its template does) and draws its texts as boxes; pictures
  // need the real fonts of the headless platform (or of the display there is).
  if (line->Run && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    if (line->Run->ScreenshotDir.empty())
      qputenv("QT_QPA_PLATFORM", "minimal");
    else if (!HasDisplay())
      qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  // Nor does it need the GLib event loop, whose wake-up costs a system call for each event
  // posted (some 400 a run), where Qt's own loop wakes once for all posted meanwhile.
  if (line->Run && qEnvironmentVariableIsEmpty("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
  if (line->Run) qInstallMessageHandler(QuietQtMessages);
  // Without a screen Qt would abort with a note about its platform plugin.
  if (!line->Run && !HasDisplay() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    std::fprintf(stderr, "kez-ide: there is no display (DISPLAY, WAYLAND_DISPLAY); --run starts an expert without one\n");
    return kRunNotFinished;
  }

  QApplication app(argc, argv);
  QApplication::setApplicationName("kez-ide");
  // Nobody works in an unattended run's windows: its controls need no accessible interfaces
  // until an assistive technology starts listening. The IDE a user works in keeps Qt's own.
  if (line->Run) InstallIdleAccessibility();
  TIdeToolServices services;

  std::vector<std::string> paths = line->Experts;
  if (paths.empty()) paths = InstalledExpertPaths(QCoreApplication::applicationDirPath().toStdString());

  // Declared after the services, so the libraries are unloaded first.
  std::vector<std::unique_ptr<TExpertLibrary>> libraries;
  std::vector<std::string> loadErrors;
  if (paths.empty())
    loadErrors.push_back(std::string("no expert installation (a folder with a script folder) under ") +
                         kInstalledExperts + " or ../lib beside the program");
  for (const std::string& path : paths) {
    try {
      libraries.push_back(std::make_unique<TExpertLibrary>(path, &services));
    } catch (const std::exception& error) {
      loadErrors.push_back(error.what());
    }
  }

  if (line->Run) {
    for (const std::string& error : loadErrors) std::fprintf(stderr, "kez-ide: %s\n", error.c_str());
    if (!loadErrors.empty()) return kRunNoExpert;
    return RunUnattended(*line->Run, libraries, services);
  }

  // Built only now: an unattended run has no main window to build or paint. Destroyed before
  // the libraries are unloaded, with every dialog an expert left parented to it.
  TMainWindow window(services);
  std::vector<TIExpert*> experts;
  for (const auto& library : libraries)
    experts.insert(experts.end(), library->Experts().begin(), library->Experts().end());
  window.SetExperts(experts);
  window.show();
  window.ReopenLastProject();
  for (const std::string& error : loadErrors) {
    std::fprintf(stderr, "kez-ide: %s\n", error.c_str());
    window.ShowMessage(QString::fromLocal8Bit(error.c_str()));
  }
  if (!loadErrors.empty())
    QTimer::singleShot(0, &window, [&window, &loadErrors] {
      QMessageBox::warning(&window, QObject::tr("KEZ IDE"),
                           QString::fromLocal8Bit(loadErrors.front().c_str()));
    });
  return QApplication::exec();
}
