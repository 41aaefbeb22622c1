// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// Drives the real wizard of an expert from an answers file, the way a user would: each answer is
// applied when its page has been entered (after the page's enter handler), in file order; then
// Next is pressed, up to Finish. Message boxes are answered and reported; the Advanced Options
// dialog and the colour dialog are filled in when answers name them (a wizard that takes the
// colour dialog's answer beforehand is handed it instead, unless pictures of the dialogs are
// taken); the summary of the plan is answered as the options say. A wizard shown again after its run (a script error, the summary's
// Cancel) is cancelled: the answers have nothing more to give.
//
// Everything runs inside the modal loops of the expert, so the driver works in steps posted to
// the event queue: a step that did something posts the next one at once; a step that has to wait
// (for a dialog to open or close, a page to be entered, the wizard to become active) posts none,
// and the window events and page announcements it waits for post it. No step waits for a fixed
// time. Clicks are queued, so that no dialog's exec() runs inside one of the driver's steps.
//
// The driver knows the wizard only by object names and by what the dialog exposes through Qt's
// meta-object system (ide/window_names.h): the wizard with its page control and Next button, the
// caption Next shows on the last page (a property) and the page it has entered (a signal).
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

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
  std::function<TSummaryButton(const std::vector<TPlanRow>&, bool folderChanged)> AnswerSummary;
  // What each conflict of an update is written as ("mine", "theirs", "markers"), chosen on the
  // summary before it is answered; empty: the conflicts stay undecided.
  std::string ConflictChoice;
  std::string ScreenshotDir;  // empty: no screenshots
  int TimeoutMs = 120000;     // a run that makes no progress for this long is given up
};

class TWizardDriver : public QObject {
  Q_OBJECT

public:
  // report receives each line meant for standard error ("CAPTION: TEXT", reasons of failure).
  TWizardDriver(TDriveOptions options, std::function<void(const std::string&)> report);
  ~TWizardDriver() override;

  void Start();  // posts the first step and watches the windows; call before the expert runs
  void Stop();

  bool WizardSeen() const { return Seen; }
  // The wizard could not be finished: an unknown key, a bad value, a failed validation, no
  // progress. Empty while everything went as the answers said.
  const std::string& Failure() const { return FailureText; }
  // Every message box answered, as "CAPTION: TEXT".
  const std::vector<std::string>& Messages() const { return Boxes; }

protected:
  // Windows shown, hidden, activated or blocked post a step.
  bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
  void PageEntered(int index);

private:
  // One thing to do; answers true when it is done, false to be tried again on a later step. A
  // step runs the queued actions until one has to wait, so an action that posts an event (a
  // click) is followed by one that waits for what the event does, or ends the queue.
  using TAction = std::function<bool()>;

  void Kick();   // posts one step unless one is already on its way
  void Step();
  bool TakeStep();  // true when the step did something, so that the next one can follow at once
  bool RunActions();
  void GiveUp();    // no progress for TimeoutMs
  void Fail(const std::string& reason);
  void Progress();

  void Attach(QDialog* wizard);
  bool ResolveAnswers();
  void QueuePage(int page);
  // Gives answer to control (null: none was found by name).
  bool ApplyAnswer(QWidget* control, const TAnswer& answer, const QString& name);
  void QueueColourDialog(std::size_t answer);
  void QueueColourAnswer(std::size_t answer);
  bool TakesColourAnswer() const;
  void DoubleClickColourLabel();
  bool PressNext();
  bool CancelWizard();

  bool AnswerMessageBox(QMessageBox* box);
  bool AnswerSummary(QDialog* summary);
  bool FillAdvancedDialog(QDialog* dialog);
  bool FillColourDialog(QColorDialog* dialog);
  void Screenshot(QWidget* widget, const QString& what);
  bool TakesPictures() const { return !Options.ScreenshotDir.empty(); }

  TDriveOptions Options;
  std::function<void(const std::string&)> Report;
  bool Running = false;
  bool StepPosted = false;
  bool Stepping = false;
  bool KickedWhileStepping = false;
  bool Seen = false;
  bool CancelSent = false;
  bool BackFromSummary = false;       // the wizard is shown again: press Finish once more
  bool WizardClosed = false;          // the wizard has closed since it was last driven
  std::string FailureText;
  std::vector<std::string> Boxes;

  QPointer<QDialog> Wizard;
  QPointer<QStackedWidget> Pages;
  std::vector<int> AnswerPage;        // per answer: the page it belongs to
  std::vector<bool> Applied;          // per answer
  // Per answer: the control it names, found once when the wizard is attached (a search of the
  // wizard's controls by name walks all of them); the Advanced Options button for its answers.
  std::vector<QPointer<QWidget>> AnswerControl;
  int EnteredPage = -1;               // a page entry not handled yet
  int HandledPage = -1;
  std::deque<TAction> Actions;
  int AdvancedPage = -1;              // the page whose Advanced.* answers the open dialog takes
  std::string WantedColour;           // the colour the open colour dialog is to be given
  QPointer<QWidget> LastDialog;       // the last message box or dialog answered
  QTimer Watchdog;                    // restarted whenever something moves
  int ShotCount = 0;
};
