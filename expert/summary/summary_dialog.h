#pragma once
// The summary a planned run shows before it writes anything: the project folder, every path the
// run will write, each marked new, unchanged or replaces, the folders it creates, the copies
// whose source is missing, and the modules of an existing project of the same name that the new
// one drops. Generate writes, Back shows the wizard again, Cancel ends the run. When anything
// would be replaced, when a copy's source is missing or when the folder changed since the summary
// before, the dialog says so and Generate is not the default button: Enter alone never replaces
// a file, leaves a project without a file it needs, or writes into a folder that changed.
#include <QDialog>

#include <string>
#include <vector>

#include "plan/plan_listing.h"

class QPushButton;

struct TSummaryContents {
  std::string Folder;       // the project folder
  std::string ProjectFile;  // the project file the run opens
  std::vector<TPlanLine> Lines;
  std::vector<std::string> DroppedModules;
  std::vector<std::string> Changed{};  // the paths that changed after the summary before this one
};

// What a plan shows, against the disk as it stands now.
TSummaryContents SummaryOf(const TGenerationPlan& plan);

class TGenerationSummary : public QDialog {
  Q_OBJECT

public:
  // exec() answers one of these; Escape and closing the window are Cancel.
  enum TChoice { Cancel = QDialog::Rejected, Generate = QDialog::Accepted, Back = 2 };

  TGenerationSummary(const TSummaryContents& contents, QWidget* owner);

private:
  void FillPlan(const TSummaryContents& contents);
  void FillDroppedModules(const TSummaryContents& contents);
  void AddWarning(const char* name, const QString& text, bool shown);
  void PlaceButtons(bool deliberate);
};
