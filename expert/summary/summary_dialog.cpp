// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "expert/summary/summary_dialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <optional>

#include "expert/summary/diff_view.h"
#include "ide/window_names.h"
#include "plan/text_merge.h"
#include "platform/paths.h"
#include "platform/textlines.h"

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
    case TPlanAction::Update: return QObject::tr("update");
    case TPlanAction::Keep: return QObject::tr("keep");
    case TPlanAction::Merge: return QObject::tr("merge");
    case TPlanAction::Conflict: return QObject::tr("conflict");
    case TPlanAction::Remove: return QObject::tr("remove");
    case TPlanAction::KeepDeleted: return QObject::tr("keep deleted");
  }
  return {};
}

// The lines that stand for a file (every class but a folder, a missing source and a link).
bool IsFileLine(TPlanAction action) {
  return action != TPlanAction::MakeFolder && action != TPlanAction::MissingSource && action != TPlanAction::Link;
}

// The choices of a conflict and of a removal: the word the row keeps, and what it shows. The
// first row of a conflict is no choice: a conflict starts undecided.
struct TChoiceRow {
  const char* Word;
  const char* Text;
};
constexpr TChoiceRow kConflictChoices[] = {
    {"", QT_TRANSLATE_NOOP("TGenerationSummary", "choose...")},
    {"mine", QT_TRANSLATE_NOOP("TGenerationSummary", "keep mine")},
    {"theirs", QT_TRANSLATE_NOOP("TGenerationSummary", "take theirs")},
    {"markers", QT_TRANSLATE_NOOP("TGenerationSummary", "write with conflict markers")},
};
constexpr TChoiceRow kRemovalChoices[] = {
    {"remove", QT_TRANSLATE_NOOP("TGenerationSummary", "remove")},
    {"keep", QT_TRANSLATE_NOOP("TGenerationSummary", "keep")},
};

// What the diff window says its two sides are.
QString DiffHeading(TPlanAction action, const QString& name) {
  switch (action) {
    case TPlanAction::Merge:
      return QObject::tr("%1: the file on disk (-) against the merged text the run writes (+).").arg(name);
    case TPlanAction::Conflict:
      return QObject::tr("%1: the file on disk (-) against the new run's file (+); the lines both changed conflict.")
          .arg(name);
    case TPlanAction::Remove:
      return QObject::tr("%1: the file on disk (-), which the new run no longer writes.").arg(name);
    case TPlanAction::Keep:
    case TPlanAction::KeepDeleted:
      return QObject::tr("%1: the file on disk (-) against what the new run would write (+); the file stays as it is.")
          .arg(name);
    case TPlanAction::MakeFolder:
    case TPlanAction::New:
    case TPlanAction::Unchanged:
    case TPlanAction::Replaces:
    case TPlanAction::MissingSource:
    case TPlanAction::Link:
    case TPlanAction::Update:
      break;
  }
  return QObject::tr("%1: the file on disk (-) against what the run writes (+).").arg(name);
}

// A path inside the project folder is shown relative to it; any other path in full. A path
// below the folder, both absolute and normal, is relative to it as the rest after the folder's
// name, which spares taking both apart.
QString Shown(const std::string& path, const std::string& folder) {
  const bool below = folder.size() > 1 && path.size() > folder.size() + 1 && path.compare(0, folder.size(), folder) == 0 &&
                     path[folder.size()] == kPathSeparator && IsFullAndNormal(path) && IsFullAndNormal(folder);
  std::string text;
  if (below) {
    text = path.substr(folder.size() + 1);
  } else {
    const std::filesystem::path relative = std::filesystem::path(path).lexically_relative(folder);
    if (!relative.empty()) text = relative.generic_string();
  }
  return FromLocal(text.empty() || text.rfind("..", 0) == 0 ? path : text);
}

QString Plural(int count, const QString& one, const QString& many) {
  return count == 1 ? one : many.arg(count);
}

// "26 files: 3 new, 23 unchanged; 1 new folder; 1 source missing", the parts that are not 0.
QString CountsText(const std::vector<TPlanLine>& lines) {
  const struct {
    TPlanAction Action;
    const char* Text;
  } kinds[] = {
      {TPlanAction::New, QT_TRANSLATE_NOOP("TGenerationSummary", "%1 new")},
      {TPlanAction::Unchanged, QT_TRANSLATE_NOOP("TGenerationSummary", "%1 unchanged")},
      {TPlanAction::Replaces, QT_TRANSLATE_NOOP("TGenerationSummary", "%1 replaced")},
      {TPlanAction::Update, QT_TRANSLATE_NOOP("TGenerationSummary", "%1 updated")},
      {TPlanAction::Keep, QT_TRANSLATE_NOOP("TGenerationSummary", "%1 kept")},
      {TPlanAction::Merge, QT_TRANSLATE_NOOP("TGenerationSummary", "%1 merged")},
      {TPlanAction::Conflict, QT_TRANSLATE_NOOP("TGenerationSummary", "%1 in conflict")},
      {TPlanAction::Remove, QT_TRANSLATE_NOOP("TGenerationSummary", "%1 removed")},
      {TPlanAction::KeepDeleted, QT_TRANSLATE_NOOP("TGenerationSummary", "%1 left deleted")},
  };
  QStringList files;
  int total = 0;
  for (const auto& kind : kinds) {
    const int count = CountLines(lines, kind.Action);
    total += count;
    if (count > 0) files << QCoreApplication::translate("TGenerationSummary", kind.Text).arg(count);
  }
  QStringList parts;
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

QString ConflictText(int undecided) {
  return undecided == 1
             ? QObject::tr("1 conflict is undecided: choose in its Choice column what to write. "
                           "Double-click it to see both changes.")
             : QObject::tr("%1 conflicts are undecided: choose in each one's Choice column what to write. "
                           "Double-click one to see both changes.")
                   .arg(undecided);
}

QString Heading(const TSummaryContents& contents) {
  return contents.Update
             ? QObject::tr("The project in %1 will be updated from the record of its last generation:")
                   .arg(FromLocal(contents.Folder))
             : QObject::tr("The project will be written to %1:").arg(FromLocal(contents.Folder));
}

// The row of choice that stands for what was chosen for line before; 0 (undecided, or remove)
// when nothing was.
int ChosenRow(const TPlanLine& line, const TUpdateChoices& chosen, const QComboBox& choice) {
  const auto word = [&]() -> std::optional<std::string> {
    if (line.Action == TPlanAction::Remove)
      return chosen.KeptFiles.count(line.Path) ? std::optional<std::string>("keep") : std::nullopt;
    const auto found = chosen.Conflicts.find(line.Path);
    if (found == chosen.Conflicts.end()) return std::nullopt;
    for (const TChoiceRow& row : kConflictChoices)
      if (ConflictChoiceNamed(row.Word) == found->second) return row.Word;
    return std::nullopt;
  }();
  return word ? std::max(0, choice.findData(QString::fromStdString(*word), kPlanRole)) : 0;
}

}  // namespace

TSummaryContents SummaryOf(const TGenerationPlan& plan) {
  TSummaryContents contents;
  contents.Folder = plan.ProjectDirectory;
  contents.ProjectFile = plan.ProjectFile;
  contents.Lines = ListPlan(plan);
  contents.DroppedModules = DroppedModules(plan);
  contents.Diff = [&plan](const TPlanLine& line) -> std::string {
    const TPlannedFile* file = plan.Find(line.Path);
    if (!file) return {};
    const std::string mine = ReadWholeFile(line.Path).value_or(std::string());
    const std::string theirs = file->IsCopy() ? ReadWholeFile(file->Source).value_or(std::string()) : file->Bytes;
    return DiffText(mine, "mine", theirs, "theirs", line.Path);
  };
  return contents;
}

TSummaryContents SummaryOf(const TUpdatePlan& update) {
  TSummaryContents contents;
  contents.Folder = update.Theirs.ProjectDirectory;
  contents.ProjectFile = update.Theirs.ProjectFile;
  contents.Lines = ListUpdate(update);
  // A dropped module the update offers to remove has its own line: only the others stay on disk.
  for (const std::string& module : DroppedModules(update.Theirs)) {
    const TUpdateEntry* entry = update.Find(module);
    if (!entry || entry->Action != TPlanAction::Remove) contents.DroppedModules.push_back(module);
  }
  contents.Update = true;
  contents.Diff = [&update](const TPlanLine& line) -> std::string {
    const TUpdateEntry* entry = update.Find(line.Path);
    return entry ? UpdateDiff(*entry) : std::string();
  };
  return contents;
}

TGenerationSummary::TGenerationSummary(const TSummaryContents& contents, QWidget* owner)
    : QDialog(owner), Contents(contents) {
  setObjectName(kSummaryName);
  setWindowTitle(tr("KEZ Genwright"));
  setModal(true);
  resize(680, 460);
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel(Heading(contents));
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
  Deliberate = replaced > 0 || missing > 0 || !contents.Changed.empty();
  PlaceConflictNote();
  PlaceButtons();
  ChoiceMade();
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
  // A child of the dialog from the start: a list made on its own starts at a window's default
  // size and measures the rows of a page that high before its layout places it.
  Plan = new QTreeWidget(this);
  QTreeWidget* list = Plan;
  list->setObjectName(kSummaryPlanName);
  list->setHeaderLabels({tr("Action"), tr("Path"), tr("Choice")});
  list->setRootIsDecorated(false);
  // The rows are all there before the dialog shows and never change: the Action and Choice
  // columns are sized to them once, when the list is first resized (eventFilter). Sized to
  // their contents by the header, they were measured again on every resize and every change of
  // the header.
  list->header()->setStretchLastSection(false);
  list->header()->setSectionResizeMode(0, QHeaderView::Fixed);
  list->header()->setSectionResizeMode(1, QHeaderView::Stretch);
  list->header()->setSectionResizeMode(kSummaryChoiceColumn, QHeaderView::Fixed);
  // The rows are made complete before they go into the list, all at once: each change of a row
  // in the list is announced to its view.
  QList<QTreeWidgetItem*> rows;
  for (const TPlanLine& line : contents.Lines) {
    auto* item = new QTreeWidgetItem({ActionText(line.Action), Shown(line.Path, contents.Folder)});
    item->setData(0, kPlanRole, QString(PlanKeyword(line.Action)));
    item->setData(1, kPlanRole, FromLocal(line.Path));
    item->setToolTip(1, FromLocal(line.Path));
    if (line.Action == TPlanAction::Replaces || line.Action == TPlanAction::MissingSource ||
        line.Action == TPlanAction::Link || line.Action == TPlanAction::Conflict) {
      QFont font = item->font(0);
      font.setBold(true);
      item->setFont(0, font);
    }
    rows.append(item);
  }
  list->addTopLevelItems(rows);
  bool choices = false;
  for (qsizetype row = 0; row < rows.size(); ++row) {
    const TPlanLine& line = contents.Lines[static_cast<std::size_t>(row)];
    if (line.Action == TPlanAction::Conflict || line.Action == TPlanAction::Remove) {
      AddChoice(rows[row], line);
      choices = true;
    }
  }
  list->setColumnHidden(kSummaryChoiceColumn, !choices);
  if (contents.Lines.empty()) new QTreeWidgetItem(list, {QString(), tr("The run writes no file.")});
  list->installEventFilter(this);
  connect(list, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { ShowDiff(item); });
  layout()->addWidget(list);
}

void TGenerationSummary::AddChoice(QTreeWidgetItem* item, const TPlanLine& line) {
  const TPlanAction action = line.Action;
  auto* choice = new QComboBox;
  choice->setObjectName("Choice");
  const auto fill = [choice](const auto& rows) {
    for (const TChoiceRow& row : rows) {
      choice->addItem(QCoreApplication::translate("TGenerationSummary", row.Text));
      choice->setItemData(choice->count() - 1, QString(row.Word), kPlanRole);
    }
  };
  if (action == TPlanAction::Conflict) fill(kConflictChoices);
  else fill(kRemovalChoices);
  choice->setToolTip(action == TPlanAction::Conflict
                         ? tr("Keep the file as it is, take the new run's file, or write both versions "
                              "between conflict markers")
                         : tr("The file is as the last run wrote it; the new answers no longer write it"));
  choice->setCurrentIndex(ChosenRow(line, Contents.Chosen, *choice));
  connect(choice, &QComboBox::currentIndexChanged, this, [this] { ChoiceMade(); });
  Plan->setItemWidget(item, kSummaryChoiceColumn, choice);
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

void TGenerationSummary::PlaceConflictNote() {
  ConflictNote = new QLabel;
  ConflictNote->setObjectName("ConflictNote");
  ConflictNote->setWordWrap(true);
  QFont bold = ConflictNote->font();
  bold.setBold(true);
  ConflictNote->setFont(bold);
  layout()->addWidget(ConflictNote);
}

void TGenerationSummary::PlaceButtons() {
  auto* buttons = new QDialogButtonBox;
  BackButton = buttons->addButton(tr("< &Back"), QDialogButtonBox::ResetRole);
  GenerateButton = buttons->addButton(tr("&Generate"), QDialogButtonBox::AcceptRole);
  CancelButton = buttons->addButton(QDialogButtonBox::Cancel);
  BackButton->setObjectName(kSummaryBackName);
  GenerateButton->setObjectName(kSummaryGenerateName);
  CancelButton->setObjectName(kSummaryCancelName);
  connect(BackButton, &QPushButton::clicked, this, [this] { done(Back); });
  connect(GenerateButton, &QPushButton::clicked, this, [this] { done(Generate); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { done(Cancel); });
  layout()->addWidget(buttons);
}

// Replacing files, generating without a file the project needs or into a folder that changed,
// or an undecided conflict takes a deliberate click: Enter then means Back, and Generate waits
// until every conflict has its choice.
void TGenerationSummary::ChoiceMade() {
  const int undecided = UndecidedConflicts();
  ConflictNote->setText(ConflictText(undecided));
  ConflictNote->setVisible(undecided > 0);
  GenerateButton->setEnabled(undecided == 0);
  QPushButton* preferred = Deliberate || undecided > 0 ? BackButton : GenerateButton;
  for (QPushButton* button : {BackButton, GenerateButton, CancelButton}) {
    button->setAutoDefault(button == preferred);
    button->setDefault(button == preferred);
  }
  if (!isVisible()) preferred->setFocus(Qt::OtherFocusReason);
}

// The list's first resize comes when the dialog is shown, after every control has been polished
// and before the list places its rows and their choice lists: the columns are sized then, to
// the fonts and the style they are drawn in.
bool TGenerationSummary::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Plan && event->type() == QEvent::Resize && !ColumnsSized) SizeColumns();
  return QDialog::eventFilter(watched, event);
}

// Each column as wide as its widest row or its heading.
void TGenerationSummary::SizeColumns() {
  ColumnsSized = true;
  Plan->resizeColumnToContents(0);
  if (!Plan->isColumnHidden(kSummaryChoiceColumn)) Plan->resizeColumnToContents(kSummaryChoiceColumn);
}

int TGenerationSummary::UndecidedConflicts() const {
  int undecided = 0;
  for (int i = 0; i < Plan->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = Plan->topLevelItem(i);
    const auto* choice = qobject_cast<const QComboBox*>(Plan->itemWidget(item, kSummaryChoiceColumn));
    if (choice && item->data(0, kPlanRole).toString() == PlanKeyword(TPlanAction::Conflict) &&
        choice->currentData(kPlanRole).toString().isEmpty())
      ++undecided;
  }
  return undecided;
}

TUpdateChoices TGenerationSummary::Choices() const {
  TUpdateChoices choices;
  for (int i = 0; i < Plan->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = Plan->topLevelItem(i);
    const auto* choice = qobject_cast<const QComboBox*>(Plan->itemWidget(item, kSummaryChoiceColumn));
    if (!choice) continue;
    const std::string path = item->data(1, kPlanRole).toString().toLocal8Bit().toStdString();
    const std::string word = choice->currentData(kPlanRole).toString().toStdString();
    if (const std::optional<TConflictChoice> chosen = ConflictChoiceNamed(word)) choices.Conflicts[path] = *chosen;
    else if (word == "keep") choices.KeptFiles.insert(path);
  }
  return choices;
}

void TGenerationSummary::ShowDiff(QTreeWidgetItem* item) {
  const int row = Plan->indexOfTopLevelItem(item);
  if (!Contents.Diff || row < 0 || static_cast<std::size_t>(row) >= Contents.Lines.size()) return;
  const TPlanLine& line = Contents.Lines[static_cast<std::size_t>(row)];
  if (!IsFileLine(line.Action)) return;
  QString diff;
  try {
    diff = FromLocal(Contents.Diff(line));
  } catch (const std::exception& error) {
    diff = tr("The changes cannot be shown: %1").arg(FromLocal(error.what()));
  }
  if (!DiffView) DiffView = new TDiffView(this);
  const QString name = Shown(line.Path, Contents.Folder);
  DiffView->ShowDiff(name, DiffHeading(line.Action, name), diff);
}
