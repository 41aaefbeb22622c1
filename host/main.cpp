// kez-ide: the IDE the expert library plugs into.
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

#include "host/expertlibrary.h"
#include "host/mainwindow.h"
#include "host/toolservices.h"
#include "host/unattended.h"

namespace {

constexpr const char* kUsage =
    "usage: kez-ide [--expert PATH]...\n"
    "       kez-ide [--expert PATH]... --run NAME --answers FILE [--overwrite | --dry-run]\n"
    "               [--screenshots DIR]\n"
    "\n"
    "  --expert PATH      load this expert library (repeatable; default ../lib/kez/libkezexpert.so\n"
    "                     beside the program)\n"
    "  --run NAME         start the expert NAME (its name or identifier) without the main window\n"
    "  --answers FILE     KEY=VALUE lines answering the wizard ('#' starts a comment line)\n"
    "  --overwrite        write the plan also when it replaces existing files\n"
    "  --dry-run          print the plan and write nothing\n"
    "  --screenshots DIR  save a PNG of every page and dialog the run shows (DIR: a folder)\n"
    "\n"
    "--run prints the run's plan, one line a path (new, unchanged, replaces, mkdir,\n"
    "missing-source PATH), before it writes; a plan that replaces files is not written without\n"
    "--overwrite.\n"
    "exit status of --run: 0 project generated and opened (or the plan shown), 1 host error,\n"
    "2 wizard not finished or files not replaced, 3 expert not loaded or found\n";

struct TCommandLine {
  std::vector<std::string> Experts;
  std::optional<TUnattendedRun> Run;
};

// Parses argv; on a bad command line prints the reason and the usage and answers nullopt.
std::optional<TCommandLine> ParseCommandLine(int argc, char** argv) {
  TCommandLine line;
  TUnattendedRun run;
  bool runGiven = false;
  bool answersGiven = false;
  bool runOnlyGiven = false;
  auto fail = [](const std::string& reason) {
    std::fprintf(stderr, "kez-ide: %s\n%s", reason.c_str(), kUsage);
    return std::nullopt;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      std::exit(0);
    } else if (arg == "--expert") {
      std::string path;
      if (!value(path)) return fail("--expert needs a PATH");
      line.Experts.push_back(path);
    } else if (arg == "--run") {
      if (!value(run.ExpertName)) return fail("--run needs a NAME");
      runGiven = true;
    } else if (arg == "--answers") {
      if (!value(run.AnswersFile)) return fail("--answers needs a FILE");
      answersGiven = true;
    } else if (arg == "--screenshots") {
      if (!value(run.ScreenshotDir)) return fail("--screenshots needs a DIR");
      runOnlyGiven = true;
    } else if (arg == "--overwrite") {
      run.Overwrite = runOnlyGiven = true;
    } else if (arg == "--dry-run") {
      run.DryRun = runOnlyGiven = true;
    } else {
      return fail("unknown argument \"" + arg + "\"");
    }
  }
  if (runGiven != answersGiven) return fail("--run and --answers go together");
  if (runOnlyGiven && !runGiven) return fail("--overwrite, --dry-run and --screenshots belong to --run");
  if (runGiven) line.Run = run;
  return line;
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
  // An unattended run needs no screen.
  if (line->Run && !HasDisplay() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  if (line->Run) qInstallMessageHandler(QuietQtMessages);
  // Without a screen Qt would abort with a note about its platform plugin.
  if (!line->Run && !HasDisplay() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    std::fprintf(stderr, "kez-ide: there is no display (DISPLAY, WAYLAND_DISPLAY); --run starts an expert without one\n");
    return kRunNotFinished;
  }

  QApplication app(argc, argv);
  QApplication::setApplicationName("kez-ide");
  TIdeToolServices services;
  TMainWindow window(services);

  std::vector<std::string> paths = line->Experts;
  if (paths.empty()) paths.push_back(DefaultExpertPath(QCoreApplication::applicationDirPath().toStdString()));

  // Declared after the window and the services, so the libraries are unloaded first.
  std::vector<std::unique_ptr<TExpertLibrary>> libraries;
  std::vector<std::string> loadErrors;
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

  std::vector<TIExpert*> experts;
  for (const auto& library : libraries)
    experts.insert(experts.end(), library->Experts().begin(), library->Experts().end());
  window.SetExperts(experts);
  window.show();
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
