// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "host/mainwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QProcess>
#include <QProgressBar>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTreeWidget>

#include "host/answer_memory.h"
#include "host/change_answers.h"
#include "host/editor/codeeditor.h"
#include "host/editor/editorpage.h"
#include "host/editor/editortabs.h"
#include "host/editor/findbar.h"
#include "host/expertlibrary.h"
#include "host/externaleditor.h"
#include "host/issuelist.h"
#include "host/outputpane.h"
#include "host/programrun.h"
#include "host/projectbuild.h"
#include "host/repository.h"
#include "host/scripterror.h"
#include "host/wizardmemory.h"
#include "kez_version.h"

namespace {

// Ties the IDE together: it lays out the widgets, builds the menus and listens to the tool
// services while experts run. RunExpert and RunOnProject start an expert, and a project that gets
// opened arrives in ProjectOpened. A build goes from BuildProject through ShowBuildOutput, which
// feeds the parser and passes its findings to the output, the issues and the editor markers, to
// BuildFinished, which may go on to StartProgram. BuildFolders, LastBuild, RunAfterBuild and
// ScriptErrorInRun carry state between these calls, so each has a place where it must be set and
// one where it must be cleared.
QString FromLocal(const std::string& text) { return QString::fromLocal8Bit(text.c_str()); }
QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

constexpr int kFileRole = Qt::UserRole;

// Only the word is translated, not the number: 1 gives "1 error", 0 gives "0 errors".
QString Counted(int count, const char* one, const char* many) {
  return QString::number(count) + ' ' + QObject::tr(count == 1 ? one : many);
}

}  // namespace

// Settings given by the caller stay the caller's and must outlive the window; without them the
// window makes and owns its own. Members are initialised in the order the class declares them, so
// OwnSettings has to be declared before Settings, and Settings before Memory and Session, which
// are built from it.
TMainWindow::TMainWindow(TIdeToolServices& services, QSettings* settings)
    : Services(services),
      OwnSettings(settings ? nullptr : std::make_unique<QSettings>("KEZ Vamo", "kez-ide")),
      Settings(settings ? settings : OwnSettings.get()),
      Memory(std::make_unique<TAnswerMemory>(*Settings)),
      Session(*Settings),
      ProjectView(new QTreeWidget),
      Editors(new TEditorTabs),
      Splitter(new QSplitter),
      Issues(new TIssueList),
      Output(new TOutputPane),
      Builder(new TProjectBuild(this)),
      Programs(new TProgramRuns(this)),
      Busy(new QProgressBar) {
  setObjectName("KezIde");
  setWindowTitle(tr("KEZ IDE"));
  resize(960, 640);

  ProjectView->setObjectName("ProjectView");
  ProjectView->setHeaderLabels({tr("Project"), tr("Kind")});
  ProjectView->header()->setStretchLastSection(false);
  ProjectView->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  ProjectView->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  connect(ProjectView, &QTreeWidget::itemActivated, this, &TMainWindow::OpenModule);

  Splitter->setObjectName("MainSplitter");
  Splitter->addWidget(ProjectView);
  Splitter->addWidget(Editors);
  Splitter->setStretchFactor(1, 3);
  Splitter->setSizes({300, 660});
  setCentralWidget(Splitter);

  // The Issues list beside the raw output, in one dock.
  Issues->SetResolver([this](const QString& file) { return ResolveFile(file); });
  connect(Issues, &TIssueList::OpenRequested, this, &TMainWindow::OpenLocation);
  connect(Output, &TOutputPane::OpenRequested, this, &TMainWindow::OpenLocation);
  auto* panes = new QSplitter(Qt::Horizontal);
  panes->setObjectName("MessageSplitter");
  panes->addWidget(Issues);
  panes->addWidget(Output);
  panes->setSizes({420, 540});
  auto* dock = new QDockWidget(tr("Issues and Output"), this);
  dock->setObjectName("MessageDock");
  dock->setWidget(panes);
  // Without DockWidgetClosable the user can move or float the dock but not close it; BuildMenus
  // has no entry that would bring it back.
  dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
  addDockWidget(Qt::BottomDockWidgetArea, dock);
  resizeDocks({dock}, {160}, Qt::Vertical);

  // A build shows a bar that runs to and fro while it lasts.
  Busy->setObjectName("BuildBusy");
  // A minimum and maximum of 0 make QProgressBar a busy indicator, which needs no value.
  Busy->setRange(0, 0);
  Busy->setMaximumWidth(160);
  Busy->hide();
  statusBar()->addPermanentWidget(Busy);
  connect(Builder, &TProjectBuild::Output, this, &TMainWindow::ShowBuildOutput);
  connect(Builder, &TProjectBuild::Finished, this, &TMainWindow::BuildFinished);
  connect(Programs, &TProgramRuns::Ended, this, [this](const QString& program, qint64 pid, const QString& how) {
    ShowMessage(tr("Run: %1 (process %2) %3").arg(Native(program)).arg(pid).arg(how));
  });

  // Has to come before ShowProject, which calls UpdateProjectMenu and so uses the actions made
  // here.
  BuildMenus();
  ShowProject(nullptr);
  // The layout is restored once the dock and the splitter exist; restoreState finds the dock by
  // its object name, so a renamed dock would lose its saved place.
  restoreGeometry(Session.WindowGeometry());
  restoreState(Session.WindowState());
  Splitter->restoreState(Session.SplitterState());
  statusBar()->showMessage(tr("Ready"));
  // Registered last, when the widgets and actions that the listener's methods use are all there.
  Services.SetListener(this);
  Services.SetHostWindow(this);
  Services.SetAnswerStore(Memory.get());
}

// The services outlive the window, so they must let go of it and of Memory before either is
// destroyed. The body of a destructor runs before the members go, which makes this the right
// moment.
TMainWindow::~TMainWindow() {
  Services.SetAnswerStore(nullptr);
  Services.SetListener(nullptr);
  Services.SetHostWindow(nullptr);
}

void TMainWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu(tr("&File"));
  file->setObjectName("FileMenu");
  file->addAction(tr("&New..."), QKeySequence::New, this, &TMainWindow::NewItems);
  file->addAction(tr("&Open Project..."), QKeySequence::Open, this, &TMainWindow::OpenProjectFile);
  RecentMenu = file->addMenu(tr("&Recent Projects"));
  RecentMenu->setObjectName("RecentProjectsMenu");
  file->addAction(tr("&Close Project"), this, &TMainWindow::CloseProject);
  file->addSeparator();
  file->addAction(tr("&Save"), QKeySequence::Save, Editors, &TEditorTabs::SaveCurrent);
  file->addAction(tr("Close &File"), QKeySequence(Qt::CTRL | Qt::Key_W), this,
                  [this] { Editors->CloseTab(Editors->currentIndex()); });
  file->addAction(tr("Open in E&xternal Editor"), this, &TMainWindow::OpenInExternalEditor);
  file->addSeparator();
  QAction* reopen = file->addAction(tr("Reopen &Last Project on Start"));
  reopen->setObjectName("ReopenLastProjectAction");
  reopen->setCheckable(true);
  // Set before the connection below is made, so showing the stored choice does not write it back
  // to the session.
  reopen->setChecked(Session.ReopensLastProject());
  connect(reopen, &QAction::toggled, this, [this](bool on) { Session.SetReopensLastProject(on); });
  file->addSeparator();
  // Ctrl+Q on every platform: the standard Quit key is none under some keyboard schemes.
  file->addAction(tr("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_Q), this, &QWidget::close);
  UpdateRecentMenu();

  QMenu* edit = menuBar()->addMenu(tr("&Edit"));
  edit->addAction(tr("&Find..."), QKeySequence::Find, this, [this] {
    if (TEditorPage* page = Editors->CurrentPage()) page->FindBar()->Open();
  });
  edit->addAction(tr("&Go to Line..."), QKeySequence(Qt::CTRL | Qt::Key_G), this, &TMainWindow::GoToLine);

  QMenu* project = menuBar()->addMenu(tr("&Project"));
  project->setObjectName("ProjectMenu");
  // The entry says in a few words why nothing can be built; its tool tip says it in full.
  project->setToolTipsVisible(true);
  // A disabled entry that serves as a line of text: UpdateProjectMenu fills it in and hides it
  // when the project can be built.
  ProjectNote = project->addAction(QString());
  ProjectNote->setEnabled(false);
  BuildAction = project->addAction(tr("&Build"), QKeySequence(Qt::CTRL | Qt::Key_B), this, &TMainWindow::BuildProject);
  StopAction = project->addAction(tr("&Stop Build"), this, &TMainWindow::StopBuild);
  RunAction = project->addAction(tr("&Run"), QKeySequence(Qt::CTRL | Qt::Key_R), this, &TMainWindow::RunProject);
  project->addSeparator();
  ChangeAnswersAction = project->addAction(tr("Change &answers…"), this, &TMainWindow::ChangeAnswers);
  ChangeAnswersAction->setObjectName("ChangeAnswers");
  ChangeAnswersAction->setStatusTip(tr("Runs the project's wizard again from the answers it keeps; "
                                       "every edit the new answers do not touch stays"));
  project->addSeparator();
  project->addAction(tr("&Next Issue"), QKeySequence(Qt::Key_F4), Issues, &TIssueList::GoToNext);
  project->addAction(tr("&Previous Issue"), QKeySequence(Qt::SHIFT | Qt::Key_F4), Issues, &TIssueList::GoToPrevious);

  QMenu* help = menuBar()->addMenu(tr("&Help"));
  help->addAction(tr("&About KEZ IDE"), this, &TMainWindow::ShowAbout);
}

void TMainWindow::ShowAbout() {
  QMessageBox::about(this, tr("About KEZ IDE"),
                     tr("KEZ IDE %1\n\nThe IDE the KEZ Genwright experts plug into: File > New starts an "
                        "expert, the project it writes opens here, Project > Build and Run build it and "
                        "start it.\n\nBuilt with Qt %2, running on Qt %3.")
                         .arg(QStringLiteral(KEZ_VERSION), QStringLiteral(QT_VERSION_STR), QString::fromLatin1(qVersion())));
}

void TMainWindow::ShowMessage(const QString& text) { Output->Add(text); }

// Describes the experts anew each time, with a try block for each, so one that fails costs the
// list its own entry only. Nothing starts when the dialog is cancelled or accepted without a
// choice.
void TMainWindow::NewItems() {
  // Asking the experts may raise host errors; an expert that cannot describe itself is left out.
  std::vector<TExpertEntry> entries;
  for (TIExpert* expert : Experts) {
    try {
      entries.push_back(DescribeExpert(expert));
    } catch (const std::exception& error) {
      ShowMessage(tr("An expert cannot be shown: %1").arg(FromLocal(error.what())));
    } catch (...) {
      ShowMessage(tr("An expert cannot be shown."));
    }
  }
  TRepositoryDialog repository(entries, this);
  if (repository.exec() == QDialog::Accepted && repository.Chosen()) StartExpert(repository.Chosen());
}

// The services report to this window while ExecuteExpert is still on the stack, which is how
// ScriptErrorShown can set ScriptErrorInRun in time for the check after the run. A script error
// has been shown by then, so the failure message is left out.
void TMainWindow::RunExpert(TIExpert* expert) {
  statusBar()->showMessage(tr("Running an expert..."));
  std::string failure;
  std::string expertId;
  try {
    expertId = expert->GetIDString();
  } catch (...) {
    // An expert that cannot name itself runs without the remembered folders.
  }
  // The wizard starts with the folders this expert's last finished wizard held, unless it starts
  // from the answers of a wizard that generated nothing, its folders among them.
  const bool resumes = !expertId.empty() && !Memory->Load(expertId).empty();
  // Held in a local so that it lasts through the whole run and goes when this function returns. It
  // is null for an expert without an ID, and its last argument is false when stored answers are
  // there to start from.
  const std::unique_ptr<TWizardMemory> memory =
      expertId.empty() ? nullptr : std::make_unique<TWizardMemory>(*Settings, FromLocal(expertId), !resumes);
  ScriptErrorInRun = false;
  // Read before the run, for RememberProjectExpert to compare with the count after it.
  const int opened = Services.ProjectsOpened();
  // No exception may leave this slot; the expert's own errors were shown as host errors.
  if (!ExecuteExpert(expert, failure) && !ScriptErrorInRun)
    ShowMessage(tr("The expert ended with: %1").arg(FromLocal(failure)));
  // While this is set, HostErrorRaised drops what it is told, so leaving it on would hide host
  // errors raised after the run.
  ScriptErrorInRun = false;
  RememberProjectExpert(expertId, opened);
  Services.DiscardPendingModules();
  statusBar()->showMessage(tr("Ready"));
}

// A path that is no file is dealt with before anything is closed, so the open project stays as it
// was. The same holds when CloseCurrentProject answers false: && then stops short of ProjectOpen.
bool TMainWindow::OpenProject(const QString& projectFile) {
  if (!QFileInfo(projectFile).isFile()) {
    ShowMessage(tr("The project %1 is not there any more; it is taken off the recent projects").arg(Native(projectFile)));
    Session.RemoveRecentProject(projectFile);
    UpdateRecentMenu();
    return false;
  }
  return Services.CloseCurrentProject() && Services.ProjectOpen(projectFile.toLocal8Bit().toStdString());
}

// Answers false without a message when the setting is off or the file has gone, and leaves the
// recent projects alone. Unlike OpenProject it does not close a project first; main calls it right
// after the window is shown, before the user can have opened one.
bool TMainWindow::ReopenLastProject() {
  const QString last = Session.LastProject();
  if (!Session.ReopensLastProject() || last.isEmpty() || !QFileInfo(last).isFile()) return false;
  return Services.ProjectOpen(last.toLocal8Bit().toStdString());
}

void TMainWindow::OpenProjectFile() {
  // Where the projects are: the folder that holds the last project opened or written.
  QString start = Session.ProjectsFolder();
  if (start.isEmpty() || !QFileInfo(start).isDir()) start = QDir::homePath();
  const QString path = QFileDialog::getOpenFileName(this, tr("Open Project"), start, tr("Projects (*.bpr)"));
  if (!path.isEmpty()) OpenProject(path);
}

void TMainWindow::CloseProject() {
  // The last project is forgotten only here, after a close the user asked for that went through.
  // ProjectClosed and closeEvent leave it set, so quitting with a project open lets the next start
  // reopen it.
  if (Services.CloseCurrentProject()) Session.SetLastProject(QString());
}

void TMainWindow::UpdateRecentMenu() {
  RecentMenu->clear();
  const QStringList recent = Session.RecentProjects();
  for (int i = 0; i < recent.size(); ++i) {
    // Copied into the action's lambda, because the list it comes from no longer exists when the
    // entry is chosen.
    const QString file = recent[i];
    RecentMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(Native(file)), this, [this, file] { OpenProject(file); });
  }
  if (!recent.isEmpty()) RecentMenu->addSeparator();
  QAction* clear = RecentMenu->addAction(tr("&Clear Recent Projects"), this, [this] {
    Session.ClearRecentProjects();
    UpdateRecentMenu();
  });
  clear->setEnabled(!recent.isEmpty());
}

// Fills the tree and the title from project, or resets both when it is null. The tabs are visited
// from the last to the first because closing one moves those behind it down by one index. The menu
// is updated ahead of the early return, so it is right in both cases.
void TMainWindow::ShowProject(const TProjectFile* project) {
  ProjectView->clear();
  // The tabs go with the project; one with unsaved changes stays (the user was asked when the
  // project was closed, and was not when none was open).
  for (int i = Editors->count() - 1; i >= 0; --i)
    if (!Editors->Page(i)->IsModified()) Editors->CloseTab(i);
  UpdateProjectMenu();
  if (!project) {
    setWindowTitle(tr("KEZ IDE"));
    return;
  }
  const QString name = FromLocal(project->Value("Name"));
  auto* root = new QTreeWidgetItem(ProjectView, {name, FromLocal(project->Value("ModuleType"))});
  root->setToolTip(0, FromLocal(project->FilePath));
  // The root row carries the project file itself, so activating it opens that file in an editor
  // just as a module row opens its module.
  root->setData(0, kFileRole, FromLocal(project->FilePath));
  for (const TProjectModule& module : project->Modules) {
    auto* item = new QTreeWidgetItem(root, {FromLocal(module.Path), FromLocal(module.Kind)});
    // The row shows the path as the project lists it, while the tool tip and the role hold the
    // path ModuleFilePath makes of it, which OpenModule hands to the editors.
    const QString file = FromLocal(project->ModuleFilePath(module.Path));
    item->setToolTip(0, file);
    item->setData(0, kFileRole, file);
  }
  root->setExpanded(true);
  setWindowTitle(tr("KEZ IDE - %1").arg(name));
}

void TMainWindow::OpenModule(QTreeWidgetItem* item) {
  if (item) Editors->Open(item->data(0, kFileRole).toString());
}

void TMainWindow::OpenLocation(const QString& file, int line, int column, bool focusEditor) {
  // Noted before OpenAt, which may move the focus to the editor. A single click in the issues
  // passes focusEditor as false and gets the keyboard back here, so the user can go on through the
  // list.
  QWidget* hadFocus = QApplication::focusWidget();
  if (!Editors->OpenAt(file, line, column))
    statusBar()->showMessage(tr("%1 has no line %2 now").arg(Native(file)).arg(line));
  if (!focusEditor && hadFocus) hadFocus->setFocus();
}

void TMainWindow::GoToLine() {
  TEditorPage* page = Editors->CurrentPage();
  if (!page) return;
  TCodeEditor* editor = page->Editor();
  const int lines = editor->blockCount();
  bool ok = false;
  const int line = QInputDialog::getInt(this, tr("Go to Line"), tr("Line (1 to %1):").arg(lines),
                                        editor->textCursor().blockNumber() + 1, 1, lines, 1, &ok);
  if (!ok) return;
  editor->GoTo(line, 0);
  editor->setFocus();
}

// This method has the same name as the free function of host/externaleditor.h; the :: on the call
// picks that one, as the plain name would find the member.
void TMainWindow::OpenInExternalEditor() {
  TEditorPage* page = Editors->CurrentPage();
  if (!page) return;
  QString error;
  if (::OpenInExternalEditor(page->File(), QProcessEnvironment::systemEnvironment(), error))
    ShowMessage(tr("Opened %1 in the external editor").arg(Native(page->File())));
  else
    ShowMessage(tr("Open in External Editor: %1").arg(error));
}

bool TMainWindow::MayCloseProject() { return Editors->CloseAll(); }

void TMainWindow::ProjectClosed() {
  ShowProject(nullptr);
  statusBar()->showMessage(tr("Project closed"));
}

void TMainWindow::ProjectOpened(const TProjectFile& project) {
  const QString file = FromLocal(project.FilePath);
  // The record of the last build belongs to one project folder. Opening the same project again, as
  // a run that changes its answers may do, keeps it for RunProject; a project in another folder
  // drops it.
  if (LastBuild && LastBuild->ProjectDir != FromLocal(project.Directory())) LastBuild.reset();
  ShowProject(&project);
  Session.AddRecentProject(file);
  Session.SetLastProject(file);
  Session.SetProjectsFolder(ParentFolderOf(FromLocal(project.Directory())));
  UpdateRecentMenu();
  ShowMessage(tr("Project: %1").arg(file));
  if (HoldsGeneratedProject(project.Directory()))
    ShowMessage(tr("%1 keeps the answers it was generated from: Project > Change answers… changes them "
                   "and keeps your edits").arg(FromLocal(project.Value("Name"))));
  statusBar()->showMessage(tr("Opened %1").arg(file));
}

void TMainWindow::ProjectOpenFailed(const std::string& reason) {
  ShowMessage(tr("The project cannot be opened: %1").arg(FromLocal(reason)));
}

void TMainWindow::ModuleAdded(const std::string& fileName) {
  ShowMessage(tr("Module: %1").arg(FromLocal(fileName)));
}

// One entry for the error with the includes it was reached through; in the Issues list it opens
// the script at its line, each include below it the including script at the include.
void TMainWindow::ScriptErrorShown(const std::string& message, const std::vector<std::string>& includedFrom) {
  // Set first, so that the host errors which follow while the run unwinds are not shown as well.
  ScriptErrorInRun = true;
  QStringList includes;
  for (const std::string& line : includedFrom) includes << FromLocal(line);
  const TDiagnostic error = ScriptErrorDiagnostic(FromLocal(message), includes);
  Output->Add(includes.isEmpty() ? FromLocal(message) : FromLocal(message) + '\n' + includes.join('\n'));
  // Points the entry added just above, so no other entry may be added to the output between the
  // two calls.
  Output->PointLastAt(ResolveFile(error.File), error.Line, 0);
  // A script error takes the place of the issues and markers shown so far, just as a new build
  // does, so the totals count this error alone.
  Issues->ClearIssues();
  Editors->ClearMarkers();
  ShowDiagnostic(error, true);
}

void TMainWindow::HostErrorRaised(const std::string& message) {
  // After a script error the expert's host errors only carry it out of the run: it is shown.
  if (ScriptErrorInRun) return;
  ShowMessage(tr("Host error: %1").arg(FromLocal(message)));
}

// Sets the build entries from two facts: whether WhyNotBuildable gives a reason, where an empty
// one means the project can be built, and whether the builder is running. Nothing here follows
// those facts by itself, so the method has to be called when the project changes and when a build
// starts or ends.
void TMainWindow::UpdateProjectMenu() {
  // A plain pointer, null without a project. It points into the services' own project and is good
  // for this call only.
  const TProjectFile* current = Services.CurrentProject() ? &*Services.CurrentProject() : nullptr;
  const QString why = WhyNotBuildable(current);
  ProjectNote->setText(WhyNotBuildableBriefly(current));
  ProjectNote->setToolTip(why);
  ProjectNote->setStatusTip(why);
  ProjectNote->setVisible(!why.isEmpty());
  BuildAction->setEnabled(why.isEmpty() && !Builder->IsRunning());
  RunAction->setEnabled(why.isEmpty() && !Builder->IsRunning());
  StopAction->setEnabled(Builder->IsRunning());
  const auto& project = Services.CurrentProject();
  // Asks only whether the project keeps its answers, so it stays enabled for one that cannot be
  // built.
  ChangeAnswersAction->setEnabled(project && HoldsGeneratedProject(project->Directory()));
}

// The folders of a running build come first; without them the current project's build folder and
// then its own folder are searched. With neither, the list handed on is empty.
QString TMainWindow::ResolveFile(const QString& file) const {
  QStringList folders = BuildFolders;
  if (folders.isEmpty() && Services.CurrentProject()) {
    const QString folder = FromLocal(Services.CurrentProject()->Directory());
    folders = {QDir(folder).filePath(kBuildFolder), folder};
  }
  return ResolveSourceFile(file, folders);
}

void TMainWindow::BuildProject() {
  const auto& project = Services.CurrentProject();
  // RunProject calls this too, so the conditions are checked here and not left to the state of the
  // menu entry.
  if (!project || !WhyNotBuildable(&*project).isEmpty() || Builder->IsRunning()) return;
  // What the editors hold is what is built.
  QString failure;
  if (!Editors->SaveAll(failure)) {
    ShowMessage(tr("Build: %1").arg(failure));
    // With no build started there is no BuildFinished to clear the flag. Left set, it would make
    // the next plain Build start the program.
    RunAfterBuild = false;
    return;
  }
  const QString folder = FromLocal(project->Directory());
  ShowMessage(tr("Building %1").arg(FromLocal(project->Value("Name"))));
  Issues->ClearIssues();
  Editors->ClearMarkers();
  // A fresh parser has forgotten the last build's diagnostic, so an early note or continuation
  // line of this one cannot be joined to it.
  Parser = TDiagnosticParser();
  // Fixed for the length of the build: file names in its output are looked up in the folder being
  // built, even when another project is opened meanwhile.
  BuildFolders = {QDir(folder).filePath(kBuildFolder), folder};
  // Taken before the builder starts and stored in LastBuild at the end, so a source saved while
  // the build runs is later than the recorded time, not earlier.
  BuildStarted = QDateTime::currentDateTime();
  QString reason;
  if (!Builder->Start(folder, reason)) {
    ShowMessage(tr("Build: %1").arg(reason));
    RunAfterBuild = false;
    return;
  }
  statusBar()->showMessage(tr("Building..."));
  Busy->show();
  UpdateProjectMenu();
}

void TMainWindow::StopBuild() { Builder->Stop(); }

void TMainWindow::ShowBuildOutput(const QString& line) {
  // The line goes to the output before it is parsed, because PointLastAt below gives a place to
  // the entry added last.
  ShowMessage(line);
  switch (Parser.Feed(line)) {
    case TDiagnosticParser::TLine::NewDiagnostic: {
      const TDiagnostic& found = Parser.Current();
      Output->PointLastAt(ResolveFile(found.File), found.Line, found.Column);
      ShowDiagnostic(found, true);
      break;
    }
    case TDiagnosticParser::TLine::NoteAdded: {
      // The output line leads to the note's own place, while the issue's row is filled again from
      // the whole diagnostic, this note included.
      const TDiagnostic& note = Parser.Current().Notes.back();
      Output->PointLastAt(ResolveFile(note.File), note.Line, note.Column);
      ShowDiagnostic(Parser.Current(), false);
      break;
    }
    // A continuation line gets no place in the output; only the text of the last row grows.
    case TDiagnosticParser::TLine::MessageExtended:
      ShowDiagnostic(Parser.Current(), false);
      break;
    case TDiagnosticParser::TLine::Other:
      break;
  }
}

// With added false the diagnostic is the one shown last, so its row is replaced and the markers
// are left alone. The marker therefore keeps the message as it stood when the diagnostic was new.
// None is made when the file was not found or the line is not above 0.
void TMainWindow::ShowDiagnostic(const TDiagnostic& diagnostic, bool added) {
  if (!added) {
    Issues->ReplaceLast(diagnostic);
    return;
  }
  Issues->Add(diagnostic);
  const QString file = ResolveFile(diagnostic.File);
  if (!file.isEmpty() && diagnostic.Line > 0)
    Editors->AddMarker({file, diagnostic.Line, diagnostic.Severity, diagnostic.Message});
}

void TMainWindow::BuildFinished(TBuildResult result, qint64 milliseconds) {
  // One decimal is enough here: 1540 milliseconds become "1.5".
  const QString time = QString::number(static_cast<double>(milliseconds) / 1000.0, 'f', 1);
  const QString counts = Counted(Issues->Errors(), "error", "errors") + ", " +
                         Counted(Issues->Warnings(), "warning", "warnings");
  QString line;
  switch (result) {
    case TBuildResult::Succeeded: line = tr("Build succeeded (%1 s): %2").arg(time, counts); break;
    case TBuildResult::Failed: line = tr("Build failed (%1 s): %2").arg(time, counts); break;
    case TBuildResult::Stopped: line = tr("Build stopped (%1 s): %2").arg(time, counts); break;
  }
  ShowMessage(line);
  statusBar()->showMessage(line);
  Busy->hide();
  if (const auto& project = Services.CurrentProject())
    LastBuild = TBuildRecord{FromLocal(project->Directory()), BuildStarted, result};
  // The build's output has been dealt with, so ResolveFile goes by the current project again.
  BuildFolders.clear();
  UpdateProjectMenu();
  // Reads the flag and clears it in one step, so a Run leads to one start at most and a failed or
  // stopped build does not leave it set for the next.
  if (!std::exchange(RunAfterBuild, false)) return;
  const auto& project = Services.CurrentProject();
  if (!project) return;
  const QString program = Native(ProgramPath(*project));
  if (result == TBuildResult::Succeeded) StartProgram();
  else if (result == TBuildResult::Failed) ShowMessage(tr("Run: the build failed; %1 was not started").arg(program));
  else ShowMessage(tr("Run: the build was stopped; %1 was not started").arg(program));
}

void TMainWindow::RunProject() {
  const auto& project = Services.CurrentProject();
  if (!project || !WhyNotBuildable(&*project).isEmpty() || Builder->IsRunning()) return;
  const QString folder = FromLocal(project->Directory());
  const QString program = ProgramPath(*project);
  // A record made in another folder counts as none.
  const std::optional<TBuildRecord> last =
      LastBuild && LastBuild->ProjectDir == folder ? LastBuild : std::nullopt;
  // Unsaved edits count as out of date on their own, since the files on disk do not show them yet.
  // BuildProject saves them before it builds.
  if (!Editors->ModifiedFiles().isEmpty() || IsOutOfDate(folder, program, last)) {
    ShowMessage(tr("Run: the build is out of date; building first"));
    // Set before the call: BuildProject clears it again when the build cannot start, and
    // BuildFinished reads it to go on to StartProgram.
    RunAfterBuild = true;
    BuildProject();
    return;
  }
  // A failed build can leave an older program behind, so finding the file is no proof that it
  // matches the sources; the recorded result decides.
  if (last && last->Result == TBuildResult::Failed) {
    ShowMessage(tr("Run: the last build failed; %1 was not started (mend the errors and build again)").arg(Native(program)));
    return;
  }
  StartProgram();
}

void TMainWindow::StartProgram() {
  const auto& project = Services.CurrentProject();
  if (!project) return;
  const QString program = ProgramPath(*project);
  // Folders usually carry the execute permission too, so isExecutable alone would let one through.
  if (!QFileInfo(program).isExecutable() || QFileInfo(program).isDir()) {
    ShowMessage(tr("Run: %1 is not built yet (Project > Build builds it)").arg(Native(program)));
    return;
  }
  QString reason;
  const qint64 pid = Programs->Start(program, FromLocal(project->Directory()), reason);
  // A process number of 0 means that nothing was started, and reason then says why.
  if (!pid) {
    ShowMessage(tr("Run: %1 cannot be started: %2").arg(Native(program), reason));
    return;
  }
  ShowMessage(tr("Started %1 on its own (process %2)").arg(Native(program)).arg(pid));
}

void TMainWindow::MessageShown(const std::string& text) { ShowMessage(FromLocal(text)); }

void TMainWindow::closeEvent(QCloseEvent* event) {
  if (Builder->IsRunning()) {
    QMessageBox question(QMessageBox::Question, tr("Quit"), tr("A build is running. Stop it and quit?"),
                         QMessageBox::Yes | QMessageBox::No, this);
    question.setObjectName("QuitDuringBuildQuestion");
    // Enter pressed without reading keeps the build and the window.
    question.setDefaultButton(QMessageBox::No);
    if (question.exec() != QMessageBox::Yes) {
      event->ignore();
      return;
    }
  }
  if (!Editors->CloseAll()) {
    event->ignore();
    return;
  }
  // Stopped only after both questions are settled, so a quit called off at the unsaved files
  // leaves the build running. The layout is likewise saved only once the window is sure to close.
  Builder->Stop();
  Session.SetWindowLayout(saveGeometry(), saveState(), Splitter->saveState());
  // Writes the settings out now instead of when Qt next gets round to it.
  Settings->sync();
  event->accept();
}

// ActivationChange comes when the window loses activation as well as when it gains it;
// isActiveWindow picks the gain. The base class gets the event in either case.
void TMainWindow::changeEvent(QEvent* event) {
  // Back from another program (an external editor): files it changed are read again, or asked
  // about, once the activation is through.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Editors->ReloadChangedFilesSoon();
  QMainWindow::changeEvent(event);
}
// --- Change answers -------------------------------------------------------------------------

// An expert started on the folder of the open project, when that project keeps its answers, is
// offered the project's answers to change: finishing its wizard there would update the project
// anyway.
void TMainWindow::StartExpert(TIExpert* expert) {
  const auto& project = Services.CurrentProject();
  if (!project || !HoldsGeneratedProject(project->Directory())) {
    RunExpert(expert);
    return;
  }
  // Kept in a string of its own, because RunOnProject goes on using it while the run may replace
  // the project that the reference stands for.
  const std::string folder = project->Directory();
  std::string expertId;
  try {
    expertId = expert->GetIDString();
  } catch (...) {
  }
  const std::string projectExpert = Memory->ProjectExpert(folder);
  // The offer is made when this expert is the remembered one or none is remembered. An expert
  // whose ID could not be read has an empty one here, which matches no remembered ID, so it simply
  // runs.
  if (!projectExpert.empty() && projectExpert != expertId) {
    RunExpert(expert);
    return;
  }
  QMessageBox offer(QMessageBox::Question, tr("KEZ IDE"),
                    tr("%1 is open and keeps the answers it was generated from. Change its answers, or start "
                       "a new project?").arg(FromLocal(project->Value("Name"))),
                    QMessageBox::Cancel, this);
  offer.setObjectName("ChangeAnswersOffer");
  // Both added buttons have the accept role, so they are told apart by clickedButton and not by
  // what exec returns. Cancel matches neither, and nothing is started.
  QPushButton* change = offer.addButton(tr("Change &answers…"), QMessageBox::AcceptRole);
  QPushButton* fresh = offer.addButton(tr("&New Project"), QMessageBox::AcceptRole);
  offer.setDefaultButton(change);
  offer.exec();
  if (offer.clickedButton() == change) RunOnProject(expert, folder);
  else if (offer.clickedButton() == fresh) RunExpert(expert);
}

void TMainWindow::ChangeAnswers() {
  const auto& project = Services.CurrentProject();
  if (!project || !HoldsGeneratedProject(project->Directory())) return;
  const std::string folder = project->Directory();
  // The answer is null when no expert is loaded, which has been reported by then, or when the user
  // cancels the choice.
  if (TIExpert* expert = ExpertOfProject(folder)) RunOnProject(expert, folder);
}

// The expert whose run opened the project, as remembered; the only one there is; or the one the
// user picks in the repository.
TIExpert* TMainWindow::ExpertOfProject(const std::string& folder) {
  const std::string remembered = Memory->ProjectExpert(folder);
  std::vector<TExpertEntry> entries;
  for (TIExpert* expert : Experts) {
    try {
      // Asked inside the try block as well, since reading the ID may throw. A match ends the
      // search at once and the entries gathered so far are dropped.
      if (!remembered.empty() && expert->GetIDString() == remembered) return expert;
      entries.push_back(DescribeExpert(expert));
    } catch (...) {
      // An expert that cannot describe itself is left out.
    }
  }
  // Reached when no expert is remembered or none here has the remembered ID.
  if (entries.size() == 1) return entries.front().Expert;
  if (entries.empty()) {
    ShowMessage(tr("Change answers: no expert is loaded"));
    return nullptr;
  }
  TRepositoryDialog repository(entries, this);
  repository.setWindowTitle(tr("Change answers: the expert that generated the project"));
  return repository.exec() == QDialog::Accepted ? repository.Chosen() : nullptr;
}

// Takes the same steps around the run as RunExpert: the flag is cleared before and after, the
// count of opened projects is read first and pending modules are discarded at the end. A change to
// one of the two usually belongs in the other. An expert that cannot give its ID still runs, but
// is not remembered.
void TMainWindow::RunOnProject(TIExpert* expert, const std::string& folder) {
  statusBar()->showMessage(tr("Changing the answers of %1...").arg(FromLocal(folder)));
  std::string expertId;
  try {
    expertId = expert->GetIDString();
  } catch (...) {
  }
  const int opened = Services.ProjectsOpened();
  ScriptErrorInRun = false;
  // The remembered folders stay out of it: the wizard starts in the project's folder.
  std::string failure;
  if (!ExecuteOnProject(expert, Services, folder, failure) && !ScriptErrorInRun)
    ShowMessage(tr("The expert ended with: %1").arg(FromLocal(failure)));
  ScriptErrorInRun = false;
  RememberProjectExpert(expertId, opened);
  Services.DiscardPendingModules();
  statusBar()->showMessage(tr("Ready"));
}

// Ties the expert to the current project only when the run opened one. With a count of 3 before
// and 4 after, the project is the run's own; with 3 and 3, as after a cancelled wizard, it was
// open already and keeps the expert remembered for it.
void TMainWindow::RememberProjectExpert(const std::string& expertId, int openedBefore) {
  const auto& project = Services.CurrentProject();
  if (!expertId.empty() && project && Services.ProjectsOpened() > openedBefore)
    Memory->RememberProjectExpert(project->Directory(), expertId);
}
