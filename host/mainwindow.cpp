#include "host/mainwindow.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHeaderView>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTreeWidget>

#include "host/answer_memory.h"
#include "host/change_answers.h"
#include "host/expertlibrary.h"
#include "host/projectbuild.h"
#include "host/repository.h"
#include "host/wizardmemory.h"

namespace {

QString FromLocal(const std::string& text) { return QString::fromLocal8Bit(text.c_str()); }

constexpr int kFileRole = Qt::UserRole;
// A message that points into a source file: the file and the line.
constexpr int kPlaceFileRole = Qt::UserRole;
constexpr int kPlaceLineRole = Qt::UserRole + 1;
// Files larger than this are not shown whole: the viewer is for reading generated sources.
constexpr qint64 kViewerLimit = 4 * 1024 * 1024;

// What the viewer shows of file: its text, or why it shows none.
QString ViewerText(const QString& file) {
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) return QObject::tr("%1 cannot be read: %2").arg(file, in.errorString());
  if (in.size() > kViewerLimit) return QObject::tr("%1 is too large to show (%2 bytes).").arg(file).arg(in.size());
  const QByteArray bytes = in.readAll();
  if (bytes.contains('\0')) return QObject::tr("%1 is a binary file of %2 bytes.").arg(file).arg(bytes.size());
  return QString::fromLocal8Bit(bytes).replace("\r\n", "\n");
}

}  // namespace

TMainWindow::TMainWindow(TIdeToolServices& services, QSettings* settings)
    : Services(services),
      OwnSettings(settings ? nullptr : std::make_unique<QSettings>("KEZ Vamo", "kez-ide")),
      Settings(settings ? settings : OwnSettings.get()),
      Memory(std::make_unique<TAnswerMemory>(*Settings)),
      ProjectView(new QTreeWidget),
      Editors(new QTabWidget),
      MessagePane(new QListWidget),
      Builder(new TProjectBuild(this)),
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

  Editors->setObjectName("Editors");
  Editors->setTabsClosable(true);
  Editors->setDocumentMode(true);
  connect(Editors, &QTabWidget::tabCloseRequested, this, [this](int index) {
    QWidget* page = Editors->widget(index);
    Editors->removeTab(index);
    delete page;
  });

  auto* splitter = new QSplitter;
  splitter->addWidget(ProjectView);
  splitter->addWidget(Editors);
  splitter->setStretchFactor(1, 3);
  splitter->setSizes({300, 660});
  setCentralWidget(splitter);

  MessagePane->setObjectName("MessagePane");
  connect(MessagePane, &QListWidget::itemActivated, this, &TMainWindow::OpenMessage);
  auto* dock = new QDockWidget(tr("Messages"), this);
  dock->setObjectName("MessageDock");
  dock->setWidget(MessagePane);
  dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
  addDockWidget(Qt::BottomDockWidgetArea, dock);
  resizeDocks({dock}, {130}, Qt::Vertical);

  // A build shows a bar that runs to and fro while it lasts.
  Busy->setObjectName("BuildBusy");
  Busy->setRange(0, 0);
  Busy->setMaximumWidth(160);
  Busy->hide();
  statusBar()->addPermanentWidget(Busy);
  connect(Builder, &TProjectBuild::Output, this, &TMainWindow::ShowBuildOutput);
  connect(Builder, &TProjectBuild::Finished, this, &TMainWindow::BuildFinished);

  BuildMenus();
  ShowProject(nullptr);
  statusBar()->showMessage(tr("Ready"));
  Services.SetListener(this);
  Services.SetHostWindow(this);
  Services.SetAnswerStore(Memory.get());
}

TMainWindow::~TMainWindow() {
  Services.SetAnswerStore(nullptr);
  Services.SetListener(nullptr);
  Services.SetHostWindow(nullptr);
}

void TMainWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu(tr("&File"));
  file->addAction(tr("&New..."), QKeySequence::New, this, &TMainWindow::NewItems);
  file->addAction(tr("&Open Project..."), QKeySequence::Open, this, &TMainWindow::OpenProjectFile);
  file->addAction(tr("&Close Project"), this, &TMainWindow::CloseProject);
  file->addSeparator();
  file->addAction(tr("E&xit"), QKeySequence::Quit, this, &QWidget::close);

  QMenu* project = menuBar()->addMenu(tr("&Project"));
  project->setObjectName("ProjectMenu");
  ProjectNote = project->addAction(QString());
  ProjectNote->setEnabled(false);
  BuildAction = project->addAction(tr("&Build"), QKeySequence(Qt::CTRL | Qt::Key_B), this, &TMainWindow::BuildProject);
  RunAction = project->addAction(tr("&Run"), QKeySequence(Qt::CTRL | Qt::Key_R), this, &TMainWindow::RunProject);
  project->addSeparator();
  ChangeAnswersAction = project->addAction(tr("Change &answers…"), this, &TMainWindow::ChangeAnswers);
  ChangeAnswersAction->setObjectName("ChangeAnswers");
  ChangeAnswersAction->setStatusTip(tr("Runs the project's wizard again from the answers it keeps; "
                                       "every edit the new answers do not touch stays"));

  QMenu* help = menuBar()->addMenu(tr("&Help"));
  help->addAction(tr("&About"), this, [this] {
    QMessageBox::about(this, tr("About KEZ IDE"),
                       tr("KEZ IDE: the IDE the KEZ Genwright expert plugs into.\n"
                          "File > New starts an expert; the project it writes opens here."));
  });
}

void TMainWindow::ShowMessage(const QString& text) {
  MessagePane->addItem(text);
  MessagePane->scrollToBottom();
}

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

void TMainWindow::RunExpert(TIExpert* expert) {
  statusBar()->showMessage(tr("Running an expert..."));
  std::string failure;
  std::string expertId;
  try {
    expertId = expert->GetIDString();
  } catch (...) {
    // An expert that cannot name itself runs without the remembered folders.
  }
  // The wizard starts with the folders this expert's last finished wizard held.
  const std::unique_ptr<TWizardMemory> memory =
      expertId.empty() ? nullptr : std::make_unique<TWizardMemory>(*Settings, FromLocal(expertId));
  const int opened = Services.ProjectsOpened();
  // No exception may leave this slot; the expert's own errors were shown as host errors.
  if (!ExecuteExpert(expert, failure)) ShowMessage(tr("The expert ended with: %1").arg(FromLocal(failure)));
  RememberProjectExpert(expertId, opened);
  Services.DiscardPendingModules();
  statusBar()->showMessage(tr("Ready"));
}

void TMainWindow::OpenProjectFile() {
  const QString path =
      QFileDialog::getOpenFileName(this, tr("Open Project"), QString(), tr("Projects (*.bpr)"));
  if (path.isEmpty()) return;
  if (Services.CloseCurrentProject()) Services.ProjectOpen(path.toLocal8Bit().toStdString());
}

void TMainWindow::CloseProject() { Services.CloseCurrentProject(); }

void TMainWindow::ShowProject(const TProjectFile* project) {
  ProjectView->clear();
  while (Editors->count() > 0) {
    QWidget* page = Editors->widget(0);
    Editors->removeTab(0);
    delete page;
  }
  UpdateProjectMenu();
  if (!project) {
    setWindowTitle(tr("KEZ IDE"));
    return;
  }
  const QString name = FromLocal(project->Value("Name"));
  auto* root = new QTreeWidgetItem(ProjectView, {name, FromLocal(project->Value("ModuleType"))});
  root->setToolTip(0, FromLocal(project->FilePath));
  root->setData(0, kFileRole, FromLocal(project->FilePath));
  for (const TProjectModule& module : project->Modules) {
    auto* item = new QTreeWidgetItem(root, {FromLocal(module.Path), FromLocal(module.Kind)});
    const QString file = FromLocal(project->ModuleFilePath(module.Path));
    item->setToolTip(0, file);
    item->setData(0, kFileRole, file);
  }
  root->setExpanded(true);
  setWindowTitle(tr("KEZ IDE - %1").arg(name));
}

void TMainWindow::OpenModule(QTreeWidgetItem* item) {
  if (item) ShowFile(item->data(0, kFileRole).toString());
}

QPlainTextEdit* TMainWindow::ShowFile(const QString& file) {
  // A file changed on disk since its tab was opened (a source mended after a failed build) is
  // read again.
  const QDateTime modified = QFileInfo(file).lastModified();
  for (int i = 0; i < Editors->count(); ++i) {
    auto* viewer = qobject_cast<QPlainTextEdit*>(Editors->widget(i));
    if (!viewer || viewer->property("file").toString() != file) continue;
    if (viewer->property("modified").toDateTime() != modified) {
      viewer->setPlainText(ViewerText(file));
      viewer->setProperty("modified", modified);
    }
    Editors->setCurrentIndex(i);
    return viewer;
  }

  auto* viewer = new QPlainTextEdit(ViewerText(file));
  viewer->setReadOnly(true);
  viewer->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  viewer->setProperty("file", file);
  viewer->setProperty("modified", modified);
  Editors->setCurrentIndex(Editors->addTab(viewer, QFileInfo(file).fileName()));
  return viewer;
}

void TMainWindow::ProjectClosed() {
  ShowProject(nullptr);
  statusBar()->showMessage(tr("Project closed"));
}

void TMainWindow::ProjectOpened(const TProjectFile& project) {
  ShowProject(&project);
  ShowMessage(tr("Project: %1").arg(FromLocal(project.FilePath)));
  if (HoldsGeneratedProject(project.Directory()))
    ShowMessage(tr("%1 keeps the answers it was generated from: Project > Change answers… changes them "
                   "and keeps your edits").arg(FromLocal(project.Value("Name"))));
  statusBar()->showMessage(tr("Opened %1").arg(FromLocal(project.FilePath)));
}

void TMainWindow::ProjectOpenFailed(const std::string& reason) {
  ShowMessage(tr("The project cannot be opened: %1").arg(FromLocal(reason)));
}

void TMainWindow::ModuleAdded(const std::string& fileName) {
  ShowMessage(tr("Module: %1").arg(FromLocal(fileName)));
}

void TMainWindow::ScriptErrorShown(const std::string& message, const std::vector<std::string>& includedFrom) {
  ShowMessage(FromLocal(message));
  for (const std::string& line : includedFrom) ShowMessage(FromLocal(line));
}

void TMainWindow::HostErrorRaised(const std::string& message) {
  ShowMessage(tr("Host error: %1").arg(FromLocal(message)));
}

void TMainWindow::UpdateProjectMenu() {
  const QString why = WhyNotBuildable(Services.CurrentProject() ? &*Services.CurrentProject() : nullptr);
  ProjectNote->setText(why);
  ProjectNote->setVisible(!why.isEmpty());
  BuildAction->setEnabled(why.isEmpty() && !Builder->IsRunning());
  RunAction->setEnabled(why.isEmpty() && !Builder->IsRunning());
  const auto& project = Services.CurrentProject();
  ChangeAnswersAction->setEnabled(project && HoldsGeneratedProject(project->Directory()));
}

void TMainWindow::BuildProject() {
  const auto& project = Services.CurrentProject();
  if (!project || !WhyNotBuildable(&*project).isEmpty()) return;
  ShowMessage(tr("Building %1").arg(FromLocal(project->Value("Name"))));
  QString reason;
  if (!Builder->Start(FromLocal(project->Directory()), reason)) {
    ShowMessage(tr("Build: %1").arg(reason));
    return;
  }
  statusBar()->showMessage(tr("Building..."));
  Busy->show();
  UpdateProjectMenu();
}

void TMainWindow::ShowBuildOutput(const QString& line) {
  ShowMessage(line);
  const auto& project = Services.CurrentProject();
  if (!project) return;
  const QString folder = FromLocal(project->Directory());
  const auto place = SourcePlaceOf(line, {QDir(folder).filePath(kBuildFolder), folder});
  if (!place) return;
  QListWidgetItem* item = MessagePane->item(MessagePane->count() - 1);
  item->setData(kPlaceFileRole, place->File);
  item->setData(kPlaceLineRole, place->Line);
  item->setToolTip(tr("Activate to open %1 at line %2").arg(QDir::toNativeSeparators(place->File)).arg(place->Line));
}

void TMainWindow::BuildFinished(bool succeeded, qint64 milliseconds) {
  const QString time = QString::number(static_cast<double>(milliseconds) / 1000.0, 'f', 1);
  const QString line = succeeded ? tr("Build succeeded (%1 s)").arg(time) : tr("Build failed (%1 s)").arg(time);
  ShowMessage(line);
  statusBar()->showMessage(line);
  Busy->hide();
  UpdateProjectMenu();
}

void TMainWindow::OpenMessage(QListWidgetItem* item) {
  if (!item || item->data(kPlaceFileRole).isNull()) return;
  QPlainTextEdit* viewer = ShowFile(item->data(kPlaceFileRole).toString());
  if (!viewer) return;
  const QTextBlock block = viewer->document()->findBlockByNumber(item->data(kPlaceLineRole).toInt() - 1);
  if (!block.isValid()) return;
  viewer->setTextCursor(QTextCursor(block));
  viewer->centerCursor();
  viewer->setFocus();
}

void TMainWindow::RunProject() {
  const auto& project = Services.CurrentProject();
  if (!project || !WhyNotBuildable(&*project).isEmpty()) return;
  const QString program = ProgramPath(*project);
  if (!QFileInfo(program).isExecutable() || QFileInfo(program).isDir()) {
    ShowMessage(tr("Run: %1 is not built yet (Project > Build builds it)").arg(QDir::toNativeSeparators(program)));
    return;
  }
  qint64 pid = 0;
  if (!QProcess::startDetached(program, {}, FromLocal(project->Directory()), &pid)) {
    ShowMessage(tr("Run: %1 cannot be started").arg(QDir::toNativeSeparators(program)));
    return;
  }
  ShowMessage(tr("Started %1 on its own (process %2)").arg(QDir::toNativeSeparators(program)).arg(pid));
}

void TMainWindow::MessageShown(const std::string& text) { ShowMessage(FromLocal(text)); }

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
  const std::string folder = project->Directory();
  std::string expertId;
  try {
    expertId = expert->GetIDString();
  } catch (...) {
  }
  const std::string projectExpert = Memory->ProjectExpert(folder);
  if (!projectExpert.empty() && projectExpert != expertId) {
    RunExpert(expert);
    return;
  }
  QMessageBox offer(QMessageBox::Question, tr("KEZ IDE"),
                    tr("%1 is open and keeps the answers it was generated from. Change its answers, or start "
                       "a new project?").arg(FromLocal(project->Value("Name"))),
                    QMessageBox::Cancel, this);
  offer.setObjectName("ChangeAnswersOffer");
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
  if (TIExpert* expert = ExpertOfProject(folder)) RunOnProject(expert, folder);
}

// The expert whose run opened the project, as remembered; the only one there is; or the one the
// user picks in the repository.
TIExpert* TMainWindow::ExpertOfProject(const std::string& folder) {
  const std::string remembered = Memory->ProjectExpert(folder);
  std::vector<TExpertEntry> entries;
  for (TIExpert* expert : Experts) {
    try {
      if (!remembered.empty() && expert->GetIDString() == remembered) return expert;
      entries.push_back(DescribeExpert(expert));
    } catch (...) {
      // An expert that cannot describe itself is left out.
    }
  }
  if (entries.size() == 1) return entries.front().Expert;
  if (entries.empty()) {
    ShowMessage(tr("Change answers: no expert is loaded"));
    return nullptr;
  }
  TRepositoryDialog repository(entries, this);
  repository.setWindowTitle(tr("Change answers: the expert that generated the project"));
  return repository.exec() == QDialog::Accepted ? repository.Chosen() : nullptr;
}

void TMainWindow::RunOnProject(TIExpert* expert, const std::string& folder) {
  statusBar()->showMessage(tr("Changing the answers of %1...").arg(FromLocal(folder)));
  std::string expertId;
  try {
    expertId = expert->GetIDString();
  } catch (...) {
  }
  const int opened = Services.ProjectsOpened();
  // The remembered folders stay out of it: the wizard starts in the project's folder.
  std::string failure;
  if (!ExecuteOnProject(expert, Services, folder, failure))
    ShowMessage(tr("The expert ended with: %1").arg(FromLocal(failure)));
  RememberProjectExpert(expertId, opened);
  Services.DiscardPendingModules();
  statusBar()->showMessage(tr("Ready"));
}

void TMainWindow::RememberProjectExpert(const std::string& expertId, int openedBefore) {
  const auto& project = Services.CurrentProject();
  if (!expertId.empty() && project && Services.ProjectsOpened() > openedBefore)
    Memory->RememberProjectExpert(project->Directory(), expertId);
}
