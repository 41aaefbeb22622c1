// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "host/unattended.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include <QDir>
#include <QString>

#include "host/answers.h"
#include "host/change_answers.h"
#include "host/summary_answer.h"
#include "host/wizarddriver.h"
#include "ide/projectfile.h"
#include "ide/window_names.h"

namespace {

void ErrorLine(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

// What an unattended run shows of the IDE: one line per event.
class TRunReporter : public TIdeListener {
public:
  void ProjectOpened(const TProjectFile& project) override {
    std::printf("Project: %s\n", project.FilePath.c_str());
    std::fflush(stdout);
  }
  void ProjectOpenFailed(const std::string& reason) override {
    OpenFailed = true;
    ErrorLine("kez-ide: the project cannot be opened: " + reason);
  }
  void ModuleAdded(const std::string& fileName) override {
    std::printf("Module: %s\n", fileName.c_str());
    std::fflush(stdout);
  }
  void HostErrorRaised(const std::string& message) override { ErrorLine("Host error: " + message); }
  void MessageShown(const std::string& text) override {
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
  }
  // The message is on standard error already, from its message box; the include lines follow.
  void ScriptErrorShown(const std::string&, const std::vector<std::string>& includedFrom) override {
    for (const std::string& line : includedFrom) ErrorLine(line);
  }

  bool OpenFailed = false;
};

// Keeps the run's windows from painting and from laying out their controls: nobody sees them.
// Windows are painted when they are exposed and when an update is due; both events are dropped.
// A window's layouts are switched off when it is first polished, before it is shown: a layout
// asks every control of a page for its size, which measures its texts, and nothing in a run
// depends on where a control stands. A page the wizard builds later, on a window polished
// already, has its layout switched off as the page's controls are added to it. For the same
// reason no control hears that it was moved or resized (each is told once when first shown: a
// list then measures its rows and columns). Screenshots need all of it.
class TNoPainting : public QObject {
protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const auto type = event->type();
    if (type == QEvent::Expose || type == QEvent::UpdateRequest || type == QEvent::Resize || type == QEvent::Move)
      return true;
    if (type == QEvent::Polish)
      if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->isWindow())
        for (QLayout* layout : widget->findChildren<QLayout*>()) layout->setEnabled(false);
    if (type == QEvent::ChildAdded)
      if (auto* widget = qobject_cast<QWidget*>(watched))
        if (QLayout* layout = widget->layout(); layout && layout->isEnabled()) layout->setEnabled(false);
    return QObject::eventFilter(watched, event);
  }
};

// The project an Update run changes: the answers' AppPath made absolute, as the wizard makes it
// its FullProjDir; empty, with the reason, when there is none or it holds no generated project.
std::string ProjectToUpdate(const std::vector<TAnswer>& answers, std::string& reason) {
  const auto path = std::find_if(answers.begin(), answers.end(),
                                 [](const TAnswer& answer) { return answer.Key == kWizardPathName; });
  if (path == answers.end()) {
    reason = std::string("--update needs the project's folder: the answers give no ") + kWizardPathName;
    return {};
  }
  const std::string folder =
      QDir::cleanPath(QDir::current().absoluteFilePath(QString::fromLocal8Bit(path->Value.c_str()))).toLocal8Bit().toStdString();
  if (!HoldsGeneratedProject(folder)) {
    reason = "--update: " + folder + " holds no generated project (no " + kRecordFolderName + "/" + kRecordFileName + ")";
    return {};
  }
  return folder;
}

bool IsFileButNoFolder(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::exists(path, ignored) && !std::filesystem::is_directory(path, ignored);
}

// Experts answer to their name or to their identifier; asking may raise host errors.
TIExpert* FindExpert(const std::vector<std::unique_ptr<TExpertLibrary>>& libraries, const std::string& name,
                     std::string& known) {
  for (const auto& library : libraries) {
    for (TIExpert* expert : library->Experts()) {
      try {
        const std::string expertName = expert->GetName();
        if (expertName == name || expert->GetIDString() == name) return expert;
        known += (known.empty() ? "" : ", ") + ("\"" + expertName + "\"");
      } catch (const std::exception& error) {
        ErrorLine(std::string("kez-ide: an expert of ") + library->Path() + " cannot be asked: " + error.what());
      }
    }
  }
  return nullptr;
}

}  // namespace

int RunUnattended(const TUnattendedRun& run, const std::vector<std::unique_ptr<TExpertLibrary>>& libraries,
                  TIdeToolServices& services) {
  if (!run.ScreenshotDir.empty() && IsFileButNoFolder(run.ScreenshotDir)) {
    ErrorLine("kez-ide: --screenshots " + run.ScreenshotDir + " is no folder");
    return kRunNotFinished;
  }
  TDriveOptions options;
  try {
    options.Answers = ReadAnswers(run.AnswersFile);
  } catch (const TAnswersError& error) {
    ErrorLine(std::string("kez-ide: ") + error.what());
    return kRunNotFinished;
  }
  std::string project;
  if (run.Update) {
    std::string reason;
    project = ProjectToUpdate(options.Answers, reason);
    if (project.empty()) {
      ErrorLine("kez-ide: " + reason);
      return kRunNotFinished;
    }
  }
  const auto outLine = [](const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  };
  TSummaryAnswer summary(run.DryRun, run.Overwrite, outLine, ErrorLine);
  summary.ConflictsDecided = !run.Conflicts.empty();
  options.AnswerSummary = std::ref(summary);
  options.ConflictChoice = run.Conflicts;
  options.ScreenshotDir = run.ScreenshotDir;

  std::string known;
  TIExpert* expert = FindExpert(libraries, run.ExpertName, known);
  if (!expert) {
    ErrorLine("kez-ide: no expert called \"" + run.ExpertName + "\" is loaded" +
              (known.empty() ? std::string(" (no expert at all)") : " (loaded: " + known + ")"));
    return kRunNoExpert;
  }

  TRunReporter reporter;
  services.SetListener(&reporter);
  // The run depends on its answers file alone: no answers kept of earlier wizards, none kept of
  // this one.
  services.SetAnswerStore(nullptr);
  services.ResetCounters();
  TNoPainting noPainting;
  if (run.ScreenshotDir.empty()) qApp->installEventFilter(&noPainting);
  TWizardDriver driver(options, ErrorLine);
  driver.Start();
  std::string failure;
  const bool returned = run.Update ? ExecuteOnProject(expert, services, project, failure) : ExecuteExpert(expert, failure);
  driver.Stop();
  services.SetListener(nullptr);

  if (!returned && services.HostErrorCount() == 0) ErrorLine("kez-ide: the expert ended with: " + failure);
  if (!driver.Failure().empty()) return kRunNotFinished;
  if (!driver.WizardSeen()) {
    ErrorLine("kez-ide: the expert showed no wizard");
    return kRunNotFinished;
  }
  if (!returned || services.HostErrorCount() > 0 || reporter.OpenFailed) return kRunHostError;
  if (summary.Refused) return kRunNotFinished;
  if (run.DryRun && summary.Seen) return kRunOpened;
  if (services.ProjectsOpened() == 0) {
    ErrorLine("kez-ide: the run ended without opening a project");
    return kRunHostError;
  }
  return kRunOpened;
}
