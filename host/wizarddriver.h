#pragma once
// Drives the real wizard of an expert from an answers file, the way a user would: each answer is
// applied when its page has been entered (after the page's enter handler), in file order; then
// Next is pressed, up to Finish. Message boxes are answered and reported; the Advanced Options
// dialog and the colour dialog are filled in when answers name them; the summary of the plan is
// answered as the options say.
//
// Everything runs inside the modal loops of the expert, so the driver works from a single-shot
// timer re-armed after every step (a repeating timer does not fire inside nested modal loops)
// and queues its clicks, so that no dialog's exec() runs inside one of its own steps.
#include <QObject>
#include <QPointer>
#include <QString>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "host/answers.h"
#include "host/summary_reader.h"

class QAbstractButton;
class QColorDialog;
class QDialog;
class QMessageBox;
class QStackedWidget;
class QWidget;

struct TDriveOptions {
  std::vector<TAnswer> Answers;
  // The button to press on the summary of a planned run, given its plan; Generate when unset.
  // After Back the driver presses Finish again, with the answers the wizard kept.
  std::function<TSummaryButton(const std::vector<TPlanRow>&)> AnswerSummary;
  std::string ScreenshotDir;  // empty: no screenshots
  int StepMs = 10;            // pause between two steps
  int TimeoutMs = 120000;     // a run that makes no progress for this long is given up
};

class TWizardDriver : public QObject {
  Q_OBJECT

public:
  // report receives each line meant for standard error ("CAPTION: TEXT", reasons of failure).
  TWizardDriver(TDriveOptions options, std::function<void(const std::string&)> report);
  ~TWizardDriver() override;

  void Start();  // arms the first step; call before the expert runs
  void Stop();

  bool WizardSeen() const { return Seen; }
  // The wizard could not be finished: an unknown key, a bad value, a failed validation, no
  // progress. Empty while everything went as the answers said.
  const std::string& Failure() const { return FailureText; }
  // Every message box answered, as "CAPTION: TEXT".
  const std::vector<std::string>& Messages() const { return Boxes; }

private slots:
  void PageEntered(int index);

private:
  // One thing to do; answers true when it is done, false to be tried again on the next step.
  using TAction = std::function<bool()>;

  void Arm();
  void Step();
  void Fail(const std::string& reason);
  void Progress();

  void Attach(QDialog* wizard);
  bool ResolveAnswers();
  void QueuePage(int page);
  bool ApplyAnswer(QWidget* root, const TAnswer& answer, const QString& name);
  bool PressNext();
  void CancelWizard();

  void AnswerMessageBox(QMessageBox* box);
  void AnswerSummary(QDialog* summary);
  void FillAdvancedDialog(QDialog* dialog);
  void FillColourDialog(QColorDialog* dialog);
  void Screenshot(QWidget* widget, const QString& what);

  TDriveOptions Options;
  std::function<void(const std::string&)> Report;
  bool Running = false;
  bool Seen = false;
  bool CancelSent = false;
  bool BackFromSummary = false;       // the wizard is shown again: press Finish once more
  std::string FailureText;
  std::vector<std::string> Boxes;

  QPointer<QDialog> Wizard;
  QPointer<QStackedWidget> Pages;
  std::vector<int> AnswerPage;        // per answer: the page it belongs to
  std::vector<bool> Applied;          // per answer
  int EnteredPage = -1;               // a page entry not handled yet
  int HandledPage = -1;
  std::deque<TAction> Actions;
  int AdvancedPage = -1;              // the page whose Advanced.* answers the open dialog takes
  std::string WantedColour;           // the colour the open colour dialog is to be given
  QPointer<QWidget> LastDialog;       // the last message box or dialog answered
  qint64 LastProgress = 0;            // when something last moved, in ms since the start
  qint64 Elapsed = 0;
  int ShotCount = 0;
};
