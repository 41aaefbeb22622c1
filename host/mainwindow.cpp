#include "host/mainwindow.h"

#include <QApplication>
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
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>

#include "host/expertlibrary.h"
#include "host/repository.h"

namespace {

QString FromLocal(const std::string& text) { return QString::fromLocal8Bit(text.c_str()); }

constexpr int kFileRole = Qt::UserRole;
// Files larger than this are not shown whole: the viewer is for reading generated sources.
constexpr qint64 kViewerLimit = 4 * 1024 * 1024;

}  // namespace

TMainWindow::TMainWindow(TIdeToolServices& services)
    : Services(services),
      ProjectView(new QTreeWidget),
      Editors(new QTabWidget),
      MessagePane(new QListWidget) {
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
  auto* dock = new QDockWidget(tr("Messages"), this);
  dock->setObjectName("MessageDock");
  dock->setWidget(MessagePane);
  dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
  addDockWidget(Qt::BottomDockWidgetArea, dock);
  resizeDocks({dock}, {130}, Qt::Vertical);

  BuildMenus();
  ShowProject(nullptr);
  statusBar()->showMessage(tr("Ready"));
  Services.SetListener(this);
  Services.SetHostWindow(this);
}

TMainWindow::~TMainWindow() {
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
  if (repository.exec() == QDialog::Accepted && repository.Chosen()) RunExpert(repository.Chosen());
}

void TMainWindow::RunExpert(TIExpert* expert) {
  statusBar()->showMessage(tr("Running an expert..."));
  std::string failure;
  // No exception may leave this slot; the expert's own errors were shown as host errors.
  if (!ExecuteExpert(expert, failure)) ShowMessage(tr("The expert ended with: %1").arg(FromLocal(failure)));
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
  if (!item) return;
  const QString file = item->data(0, kFileRole).toString();
  for (int i = 0; i < Editors->count(); ++i)
    if (Editors->widget(i)->property("file").toString() == file) return Editors->setCurrentIndex(i);

  QFile in(file);
  QString text;
  if (!in.open(QIODevice::ReadOnly)) {
    text = tr("%1 cannot be read: %2").arg(file, in.errorString());
  } else if (in.size() > kViewerLimit) {
    text = tr("%1 is too large to show (%2 bytes).").arg(file).arg(in.size());
  } else {
    const QByteArray bytes = in.readAll();
    text = bytes.contains('\0') ? tr("%1 is a binary file of %2 bytes.").arg(file).arg(bytes.size())
                                : QString::fromLocal8Bit(bytes).replace("\r\n", "\n");
  }
  auto* viewer = new QPlainTextEdit(text);
  viewer->setReadOnly(true);
  viewer->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  viewer->setProperty("file", file);
  Editors->setCurrentIndex(Editors->addTab(viewer, QFileInfo(file).fileName()));
}

void TMainWindow::ProjectClosed() {
  ShowProject(nullptr);
  statusBar()->showMessage(tr("Project closed"));
}

void TMainWindow::ProjectOpened(const TProjectFile& project) {
  ShowProject(&project);
  ShowMessage(tr("Project: %1").arg(FromLocal(project.FilePath)));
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
