#include "expert/summary/summary_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <filesystem>

#include "ide/window_names.h"

namespace {

// The plan list keeps each line's keyword and full path beside what it shows, for whoever
// reads the dialog (the unattended driver).
constexpr int kPlanRole = kSummaryPlanRole;
static_assert(kFirstUserRole == Qt::UserRole);

QString FromLocal(const std::string& text) { return QString::fromLocal8Bit(text.c_str()); }

QString ActionText(TPlanAction action) {
  switch (action) {
    case TPlanAction::MakeFolder: return QObject::tr("new folder");
    case TPlanAction::New: return QObject::tr("new");
    case TPlanAction::Unchanged: return QObject::tr("unchanged");
    case TPlanAction::Replaces: return QObject::tr("replaces");
    case TPlanAction::MissingSource: return QObject::tr("not copied: source missing");
    case TPlanAction::Link: return QObject::tr("refused: link out of the folder");
  }
  return {};
}

// A path inside the project folder is shown relative to it; any other path in full.
QString Shown(const std::string& path, const std::string& folder) {
  const std::filesystem::path relative = std::filesystem::path(path).lexically_relative(folder);
  const std::string text = relative.generic_string();
  return FromLocal(relative.empty() || text.rfind("..", 0) == 0 ? path : text);
}

QString Plural(int count, const QString& one, const QString& many) {
  return count == 1 ? one : many.arg(count);
}

// "26 files: 3 new, 23 unchanged; 1 new folder; 1 source missing", the parts that are not 0.
QString CountsText(const std::vector<TPlanLine>& lines) {
  const int created = CountLines(lines, TPlanAction::New);
  const int unchanged = CountLines(lines, TPlanAction::Unchanged);
  const int replaced = CountLines(lines, TPlanAction::Replaces);
  QStringList files;
  if (created > 0) files << QObject::tr("%1 new").arg(created);
  if (unchanged > 0) files << QObject::tr("%1 unchanged").arg(unchanged);
  if (replaced > 0) files << QObject::tr("%1 replaced").arg(replaced);
  QStringList parts;
  const int total = created + unchanged + replaced;
  parts << Plural(total, QObject::tr("1 file"), QObject::tr("%1 files")) + (files.isEmpty() ? QString() : ": " + files.join(", "));
  if (const int folders = CountLines(lines, TPlanAction::MakeFolder))
    parts << Plural(folders, QObject::tr("1 new folder"), QObject::tr("%1 new folders"));
  if (const int missing = CountLines(lines, TPlanAction::MissingSource))
    parts << Plural(missing, QObject::tr("1 source missing"), QObject::tr("%1 sources missing"));
  return parts.join("; ") + ".";
}

QString ReplacedText(int replaced) {
  return replaced == 1 ? QObject::tr("1 existing file will be replaced. Its present contents will be lost.")
                       : QObject::tr("%1 existing files will be replaced. Their present contents will be lost.")
                             .arg(replaced);
}

QString MissingText(int missing) {
  return missing == 1 ? QObject::tr("1 file will not be copied: its source is missing. The project may not build without it.")
                      : QObject::tr("%1 files will not be copied: their sources are missing. The project may not build "
                                    "without them.")
                            .arg(missing);
}

QString ChangedText(const std::vector<std::string>& changed, const std::string& folder) {
  QStringList paths;
  for (const std::string& path : changed) paths << Shown(path, folder);
  return QObject::tr("Nothing was written: the project folder changed after the summary before this one (%1). "
                     "This is the plan for the folder as it is now.")
      .arg(paths.join(", "));
}

}  // namespace

TSummaryContents SummaryOf(const TGenerationPlan& plan) {
  return {plan.ProjectDirectory, plan.ProjectFile, ListPlan(plan), DroppedModules(plan)};
}

TGenerationSummary::TGenerationSummary(const TSummaryContents& contents, QWidget* owner) : QDialog(owner) {
  setObjectName(kSummaryName);
  setWindowTitle(tr("KEZ Genwright"));
  setModal(true);
  resize(620, 440);
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel(tr("The project will be written to %1:").arg(FromLocal(contents.Folder)));
  heading->setObjectName("Heading");
  heading->setWordWrap(true);
  layout->addWidget(heading);
  AddWarning("ChangedWarning", ChangedText(contents.Changed, contents.Folder), !contents.Changed.empty());
  auto* counts = new QLabel(CountsText(contents.Lines));
  counts->setObjectName("Counts");
  layout->addWidget(counts);
  FillPlan(contents);
  FillDroppedModules(contents);

  const int replaced = CountLines(contents.Lines, TPlanAction::Replaces);
  const int missing = CountLines(contents.Lines, TPlanAction::MissingSource);
  AddWarning("ReplaceWarning", ReplacedText(replaced), replaced > 0);
  AddWarning("MissingWarning", MissingText(missing), missing > 0);
  PlaceButtons(replaced > 0 || missing > 0 || !contents.Changed.empty());
}

void TGenerationSummary::AddWarning(const char* name, const QString& text, bool shown) {
  auto* warning = new QLabel(text);
  warning->setObjectName(name);
  warning->setWordWrap(true);
  QFont bold = warning->font();
  bold.setBold(true);
  warning->setFont(bold);
  warning->setVisible(shown);
  layout()->addWidget(warning);
}

void TGenerationSummary::FillPlan(const TSummaryContents& contents) {
  auto* list = new QTreeWidget;
  list->setObjectName(kSummaryPlanName);
  list->setHeaderLabels({tr("Action"), tr("Path")});
  list->setRootIsDecorated(false);
  list->header()->setStretchLastSection(true);
  list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  for (const TPlanLine& line : contents.Lines) {
    auto* item = new QTreeWidgetItem(list, {ActionText(line.Action), Shown(line.Path, contents.Folder)});
    item->setData(0, kPlanRole, QString(PlanKeyword(line.Action)));
    item->setData(1, kPlanRole, FromLocal(line.Path));
    item->setToolTip(1, FromLocal(line.Path));
    if (line.Action == TPlanAction::Replaces || line.Action == TPlanAction::MissingSource ||
        line.Action == TPlanAction::Link) {
      QFont font = item->font(0);
      font.setBold(true);
      item->setFont(0, font);
    }
  }
  if (contents.Lines.empty()) new QTreeWidgetItem(list, {QString(), tr("The run writes no file.")});
  layout()->addWidget(list);
}

void TGenerationSummary::FillDroppedModules(const TSummaryContents& contents) {
  if (contents.DroppedModules.empty()) return;
  auto* label = new QLabel(tr("%1 exists and lists modules the new project does not have. "
                              "They stay on disk, but leave the project:")
                               .arg(Shown(contents.ProjectFile, contents.Folder)));
  label->setWordWrap(true);
  auto* list = new QListWidget;
  list->setObjectName("DroppedModules");
  for (const std::string& module : contents.DroppedModules) {
    auto* item = new QListWidgetItem(Shown(module, contents.Folder), list);
    item->setData(kPlanRole, FromLocal(module));
  }
  list->setMaximumHeight(list->sizeHintForRow(0) * 4 + 2 * list->frameWidth());
  layout()->addWidget(label);
  layout()->addWidget(list);
}

void TGenerationSummary::PlaceButtons(bool deliberate) {
  auto* buttons = new QDialogButtonBox;
  auto* back = buttons->addButton(tr("< &Back"), QDialogButtonBox::ResetRole);
  auto* generate = buttons->addButton(tr("&Generate"), QDialogButtonBox::AcceptRole);
  auto* cancel = buttons->addButton(QDialogButtonBox::Cancel);
  back->setObjectName(kSummaryBackName);
  generate->setObjectName(kSummaryGenerateName);
  cancel->setObjectName(kSummaryCancelName);
  connect(back, &QPushButton::clicked, this, [this] { done(Back); });
  connect(generate, &QPushButton::clicked, this, [this] { done(Generate); });
  connect(cancel, &QPushButton::clicked, this, [this] { done(Cancel); });
  // Replacing files, generating without a file the project needs or into a folder that changed
  // takes a deliberate click: Enter then means Back.
  QPushButton* preferred = deliberate ? back : generate;
  for (QPushButton* button : {back, generate, cancel}) button->setAutoDefault(button == preferred);
  preferred->setDefault(true);
  preferred->setFocus(Qt::OtherFocusReason);
  layout()->addWidget(buttons);
}
