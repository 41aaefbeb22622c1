// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "host/wizarddriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QHash>
#include <QLineEdit>
#include <QMessageBox>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStackedWidget>
#include <QVariant>

#include <utility>

#include "ide/window_names.h"

namespace {

constexpr const char* kAdvancedPrefix = "Advanced.";
constexpr const char* kColourKey = kWizardColourName;

bool IsWizard(const QWidget* widget) { return widget && widget->objectName() == kWizardName; }

bool IsAdvancedDialog(const QWidget* widget) {
  return widget && widget->objectName() == kAdvancedDialogName;
}

// The window events after which a step may find something new to do.
bool MayUnblock(const QObject* watched, const QEvent* event) {
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowActivate:
    case QEvent::WindowUnblocked:
      break;
    default:
      return false;
  }
  const auto* widget = qobject_cast<const QWidget*>(watched);
  return widget && widget->isWindow();
}

std::string Text(const QString& text) { return text.toLocal8Bit().toStdString(); }

bool StartsWith(const std::string& text, const char* prefix) {
  return text.rfind(prefix, 0) == 0;
}

// Answers name rows by number, by their text, or by the name the wizard's model knows the row
// by, so that one answers file serves experts that show the rows in words of their own.
int FindRow(const QComboBox* list, const QString& value) {
  bool isNumber = false;
  const int row = value.toInt(&isNumber);
  if (isNumber) return row >= 0 && row < list->count() ? row : -1;
  const int shown = list->findText(value, Qt::MatchExactly);
  return shown >= 0 ? shown : list->findData(value, kWizardListKeyRole, Qt::MatchExactly);
}

// Types value into edit (the control itself or an editable list's edit) as a user would:
// typing replaces the selection and emits textEdited, which setText would not. An edit keeps
// only its first maxLength characters of what is typed, so a longer answer is refused (false),
// never cut. With focus the control takes the focus first, as a user's click gives it, for the
// pictures; typing needs none, and the wizard hears focus moves only between its pages.
bool TypeInto(QWidget* control, QLineEdit* edit, const QString& value, bool focus) {
  if (value.size() > edit->maxLength()) return false;
  if (focus) control->setFocus(Qt::OtherFocusReason);
  edit->selectAll();
  edit->insert(value);
  return true;
}

std::string TooLong(const QString& name, const QLineEdit* edit, const QString& value) {
  return Text(name) + " takes at most " + std::to_string(edit->maxLength()) + " characters, not " +
         std::to_string(value.size());
}

bool IsColourAnswer(const std::string& value) {
  return value.size() == 7 && value[0] == '#' && QColor(QString::fromStdString(value)).isValid();
}

std::string NoColourReason(const TAnswer& answer) {
  return "answer " + answer.Key + " (line " + std::to_string(answer.Line) + "): \"" + answer.Value +
         "\" is no #RRGGBB colour";
}

// The wizard's controls by name, from one walk of its 400 objects: a search by name walks all of
// them for each answer. A name several controls carry is looked up as before, so that it finds
// the control a search by name finds. A name no control carries yet may be on a page the wizard
// builds when it is first needed: the wizard is asked to build it, and the walk is made again.
class TControlIndex {
public:
  explicit TControlIndex(QWidget& root) : Root(root) { Index(); }
  QWidget* Find(const QString& name) {
    if (!Controls.contains(name) && !Shared.contains(name) && BuildPageWith(name)) Index();
    return Shared.contains(name) ? Root.findChild<QWidget*>(name) : Controls.value(name);
  }

private:
  void Index() {
    Controls.clear();
    Shared.clear();
    for (QWidget* control : Root.findChildren<QWidget*>()) {
      const QString name = control->objectName();
      if (name.isEmpty()) continue;
      if (!Controls.contains(name)) Controls.insert(name, control);
      else Shared.insert(name);
    }
  }
  bool BuildPageWith(const QString& name) {
    const int method = Root.metaObject()->indexOfMethod(kWizardBuildPageWithMethod);
    bool built = false;
    return method >= 0 &&
           Root.metaObject()->method(method).invoke(&Root, Qt::DirectConnection, Q_RETURN_ARG(bool, built),
                                                    Q_ARG(QString, name)) &&
           built;
  }

  QWidget& Root;
  QHash<QString, QWidget*> Controls;
  QSet<QString> Shared;
};

void QueueClick(QAbstractButton* button) {
  QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
}

}  // namespace

TWizardDriver::TWizardDriver(TDriveOptions options, std::function<void(const std::string&)> report)
    : Options(std::move(options)), Report(std::move(report)) {
  Applied.assign(Options.Answers.size(), false);
  AnswerControl.assign(Options.Answers.size(), nullptr);
  AnswerPage.assign(Options.Answers.size(), -1);
  Watchdog.setSingleShot(true);
  connect(&Watchdog, &QTimer::timeout, this, &TWizardDriver::GiveUp);
}

TWizardDriver::~TWizardDriver() { Stop(); }

void TWizardDriver::Start() {
  Running = true;
  qApp->installEventFilter(this);
  Progress();
  Kick();
}

void TWizardDriver::Stop() {
  if (!Running) return;
  Running = false;
  qApp->removeEventFilter(this);
  Watchdog.stop();
}

bool TWizardDriver::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Hide && Wizard && watched == Wizard) WizardClosed = true;
  if (MayUnblock(watched, event)) Kick();
  return QObject::eventFilter(watched, event);
}

void TWizardDriver::Kick() {
  if (!Running) return;
  if (Stepping) {
    KickedWhileStepping = true;  // posted when the step ends: steps never nest
    return;
  }
  if (StepPosted) return;
  StepPosted = true;
  QMetaObject::invokeMethod(this, &TWizardDriver::Step, Qt::QueuedConnection);
}

void TWizardDriver::Progress() { Watchdog.start(Options.TimeoutMs); }

void TWizardDriver::Fail(const std::string& reason) {
  if (!FailureText.empty()) return;  // the first reason is the one that matters
  FailureText = reason;
  Report("kez-ide: " + reason);
  Actions.clear();
}

void TWizardDriver::PageEntered(int index) {
  EnteredPage = index;
  Kick();
}

void TWizardDriver::GiveUp() {
  if (!Running) return;
  Fail("the run made no progress for " + std::to_string(Options.TimeoutMs / 1000) + " s");
  Progress();
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != Wizard)
    if (auto* dialog = qobject_cast<QDialog*>(modal)) QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
  Kick();
}

void TWizardDriver::Step() {
  StepPosted = false;
  if (!Running) return;
  Stepping = true;
  KickedWhileStepping = false;
  const bool moved = TakeStep();
  Stepping = false;
  if (moved || KickedWhileStepping) Kick();
}

bool TWizardDriver::TakeStep() {
  QWidget* modal = QApplication::activeModalWidget();
  if (auto* box = qobject_cast<QMessageBox*>(modal)) return AnswerMessageBox(box);
  if (auto* colours = qobject_cast<QColorDialog*>(modal)) return FillColourDialog(colours);
  if (IsSummaryDialog(modal)) return AnswerSummary(static_cast<QDialog*>(modal));
  if (modal && modal != Wizard && IsAdvancedDialog(modal)) return FillAdvancedDialog(static_cast<QDialog*>(modal));
  if (!modal || !IsWizard(modal)) return false;  // the next window to appear posts the next step

  if (modal != Wizard) Attach(static_cast<QDialog*>(modal));
  if (!FailureText.empty()) return CancelWizard();
  if (!Wizard->isActiveWindow()) {
    // Headless windows are activated late, and none is active after a message box closed; the
    // activation posts the next step.
    Wizard->activateWindow();
    return false;
  }
  if (WizardClosed) {
    WizardClosed = false;
    // The wizard is shown again on its last page, its answers kept: after Back, Finish plans
    // once more; after anything else (a script error, the summary's Cancel) the run is over.
    if (!BackFromSummary) return CancelWizard();
    BackFromSummary = false;
    Actions.push_back([this] { return PressNext(); });
  }
  if (!Actions.empty()) return RunActions();
  if (EnteredPage >= 0 && EnteredPage != HandledPage) {
    HandledPage = std::exchange(EnteredPage, -1);
    QueuePage(HandledPage);
    Progress();
    return true;
  }
  return false;  // the next page entered posts the next step
}

// One after the other, without returning to the event loop in between: the window is painted
// once for a whole page of answers, not once for each of them.
bool TWizardDriver::RunActions() {
  while (!Actions.empty()) {
    // Taken out first: an action that fails clears the queue.
    TAction action = std::move(Actions.front());
    Actions.pop_front();
    if (!action()) {
      if (!FailureText.empty()) return true;
      Actions.push_front(std::move(action));
      return false;  // what it waits for posts the next step
    }
    Progress();
  }
  return true;
}

void TWizardDriver::Attach(QDialog* wizard) {
  Wizard = wizard;
  Seen = true;
  Pages = wizard->findChild<QStackedWidget*>(kWizardPagesName);
  HandledPage = EnteredPage = -1;
  Actions.clear();
  Progress();
  if (!Pages) {
    Fail("the wizard has no page control");
    return;
  }
  // A wizard that announces no page it enters is driven on the page it opens on only.
  const int announced = wizard->metaObject()->indexOfSignal(kWizardPageEnteredSignal);
  if (announced >= 0)
    connect(wizard, wizard->metaObject()->method(announced), this,
            metaObject()->method(metaObject()->indexOfSlot("PageEntered(int)")));
  // The first page was entered when the dialog was shown, before this step could see it.
  EnteredPage = Pages->currentIndex();
  ResolveAnswers();
}

bool TWizardDriver::ResolveAnswers() {
  TControlIndex controls(*Wizard);
  for (std::size_t i = 0; i < Options.Answers.size(); ++i) {
    const TAnswer& answer = Options.Answers[i];
    const std::string where = "answer " + answer.Key + " (line " + std::to_string(answer.Line) + ")";
    // Advanced answers are given when the page with "Advanced Options" is shown.
    const std::string control = StartsWith(answer.Key, kAdvancedPrefix) ? kWizardAdvancedName : answer.Key;
    QWidget* widget = controls.Find(QString::fromStdString(control));
    if (!widget) {
      Fail(where + ": the wizard has no control named " + control);
      return false;
    }
    const bool takesAnswer = qobject_cast<const QLineEdit*>(widget) ||
                             qobject_cast<const QComboBox*>(widget) ||
                             qobject_cast<const QAbstractButton*>(widget) || answer.Key == kColourKey;
    if (!takesAnswer) {
      Fail(where + ": a " + widget->metaObject()->className() + " takes no answer");
      return false;
    }
    AnswerControl[i] = widget;
    for (int page = 0; page < Pages->count(); ++page)
      if (Pages->widget(page)->isAncestorOf(widget)) AnswerPage[i] = page;
    if (AnswerPage[i] < 0) {
      Fail(where + ": " + control + " is on no page of the wizard");
      return false;
    }
  }
  return true;
}

void TWizardDriver::QueuePage(int page) {
  bool advancedQueued = false;
  for (std::size_t i = 0; i < Options.Answers.size(); ++i) {
    if (AnswerPage[i] != page) continue;
    const TAnswer& answer = Options.Answers[i];
    if (StartsWith(answer.Key, kAdvancedPrefix)) {
      if (advancedQueued) continue;  // one visit of the dialog takes all of this page's answers
      advancedQueued = true;
      Actions.push_back([this, page] {
        auto* button = Wizard->findChild<QAbstractButton*>(kWizardAdvancedName);
        AdvancedPage = page;
        QueueClick(button);
        return true;
      });
      // Done once the dialog has taken its answers and closed.
      Actions.push_back([this] { return AdvancedPage < 0; });
    } else if (answer.Key == kColourKey) {
      if (!TakesPictures() && TakesColourAnswer())
        QueueColourAnswer(i);
      else
        QueueColourDialog(i);
    } else {
      Actions.push_back([this, i] {
        Applied[i] = ApplyAnswer(AnswerControl[i], Options.Answers[i], QString::fromStdString(Options.Answers[i].Key));
        return true;
      });
    }
  }
  Actions.push_back([this, page] {
    Screenshot(Wizard, Pages->widget(page)->objectName());
    return true;
  });
  Actions.push_back([this] { return PressNext(); });
}

// The colour label opens the colour dialog on a double click, which the driver fills in.
void TWizardDriver::QueueColourDialog(std::size_t answer) {
  Actions.push_back([this, answer] {
    if (!IsColourAnswer(Options.Answers[answer].Value)) {
      Fail(NoColourReason(Options.Answers[answer]));
      return true;
    }
    WantedColour = Options.Answers[answer].Value;
    DoubleClickColourLabel();
    Applied[answer] = true;
    return true;
  });
  Actions.push_back([this] { return WantedColour.empty(); });
}

// Without pictures to take, the wizard is handed the dialog's answer before the double click: its
// handler takes the colour as the dialog's result and builds no dialog.
void TWizardDriver::QueueColourAnswer(std::size_t answer) {
  Actions.push_back([this, answer] {
    const std::string& colour = Options.Answers[answer].Value;
    if (!IsColourAnswer(colour)) {
      Fail(NoColourReason(Options.Answers[answer]));
      return true;
    }
    Wizard->setProperty(kWizardColourAnswerProperty, QString::fromStdString(colour));
    DoubleClickColourLabel();
    Applied[answer] = true;
    Kick();  // a step after the double click: it has nothing else to wake it
    return true;
  });
  // Done once the handler has taken the answer.
  Actions.push_back([this] { return Wizard->property(kWizardColourAnswerProperty).toString().isEmpty(); });
}

bool TWizardDriver::TakesColourAnswer() const {
  return Wizard->metaObject()->indexOfProperty(kWizardColourAnswerProperty) >= 0;
}

void TWizardDriver::DoubleClickColourLabel() {
  auto* label = Wizard->findChild<QWidget*>(kColourKey);
  const QPointF centre = QRectF(label->rect()).center();
  QCoreApplication::postEvent(label, new QMouseEvent(QEvent::MouseButtonDblClick, centre, label->mapToGlobal(centre),
                                                     Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
}

bool TWizardDriver::ApplyAnswer(QWidget* widget, const TAnswer& answer, const QString& name) {
  const std::string where = "answer " + answer.Key + " (line " + std::to_string(answer.Line) + ")";
  const QString value = QString::fromLocal8Bit(answer.Value.c_str());
  if (!widget) {
    Fail(where + ": there is no control named " + Text(name));
    return false;
  }
  if (!widget->isEnabled()) {
    Fail(where + ": " + Text(name) + " is disabled");
    return false;
  }
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    if (TypeInto(edit, edit, value, TakesPictures())) return true;
    Fail(where + ": " + TooLong(name, edit, value));
    return false;
  }
  if (auto* list = qobject_cast<QComboBox*>(widget)) {
    const int row = FindRow(list, value);
    if (row < 0 && list->isEditable() && list->lineEdit()) {
      if (TypeInto(list, list->lineEdit(), value, TakesPictures())) return true;
      Fail(where + ": " + TooLong(name, list->lineEdit(), value));
      return false;
    }
    if (row < 0) {
      Fail(where + ": " + Text(name) + " has no row \"" + answer.Value + "\"");
      return false;
    }
    list->setCurrentIndex(row);
    // A user's choice, as the form's handlers hear it.
    emit list->activated(row);
    emit list->textActivated(list->itemText(row));
    return true;
  }
  if (auto* box = qobject_cast<QAbstractButton*>(widget); box && box->isCheckable()) {
    if (answer.Value != "1" && answer.Value != "0") {
      Fail(where + ": " + Text(name) + " takes 1 or 0, not \"" + answer.Value + "\"");
      return false;
    }
    const bool wanted = answer.Value == "1";
    if (box->isChecked() == wanted) return true;
    if (!wanted && box->autoExclusive()) {
      Fail(where + ": a radio button is cleared by choosing another one");
      return false;
    }
    box->click();
    return true;
  }
  Fail(where + ": a " + widget->metaObject()->className() + " takes no answer");
  return false;
}

bool TWizardDriver::PressNext() {
  auto* next = Wizard->findChild<QAbstractButton*>(kWizardNextName);
  if (!next || !next->isEnabled()) {
    Fail("the wizard's Next button cannot be pressed");
    return true;
  }
  const QVariant finish = Wizard->property(kWizardFinishCaptionProperty);
  if (!finish.isValid()) {
    Fail(std::string("the wizard names no caption of its Finish button (property ") + kWizardFinishCaptionProperty + ")");
    return true;
  }
  if (next->text() == finish.toString()) {
    for (std::size_t i = 0; i < Options.Answers.size(); ++i) {
      if (Applied[i]) continue;
      const TAnswer& answer = Options.Answers[i];
      Fail("answer " + answer.Key + " (line " + std::to_string(answer.Line) +
           ") was never used: its page is not shown for this kind of application");
      return true;
    }
  }
  // A user's click moves the focus to the button first, so the page's exit handler runs, and the
  // pictures show it there; without pictures the click leaves the page itself, as a shortcut's.
  if (TakesPictures()) next->setFocus(Qt::MouseFocusReason);
  QueueClick(next);
  return true;
}

bool TWizardDriver::CancelWizard() {
  if (CancelSent || !Wizard) return false;
  CancelSent = true;
  if (auto* cancel = Wizard->findChild<QAbstractButton*>(kWizardCancelName)) {
    cancel->setFocus(Qt::MouseFocusReason);
    QueueClick(cancel);
  } else {
    QMetaObject::invokeMethod(Wizard, "reject", Qt::QueuedConnection);
  }
  return true;
}

bool TWizardDriver::AnswerMessageBox(QMessageBox* box) {
  if (LastDialog == box) return false;  // answered, the queued click is on its way
  LastDialog = box;
  Progress();
  const std::string line = Text(box->windowTitle()) + ": " + Text(box->text());
  Boxes.push_back(line);
  Report(line);
  Screenshot(box, "message-" + box->windowTitle());

  QAbstractButton* answer = box->defaultButton() ? box->defaultButton() : box->buttons().value(0);
  if (box->button(QMessageBox::Yes)) {
    Fail("the run asked a question no answer gives: " + line);
  } else if (Wizard && Wizard->isVisible()) {
    // A message while the wizard is up means it refused what it was given; once it has closed,
    // the messages are the run's own (its object lives on while the script runs).
    Fail("the wizard did not accept the answers: " + line);
  }
  if (answer) {
    QueueClick(answer);
  } else {
    QMetaObject::invokeMethod(box, "reject", Qt::QueuedConnection);
  }
  return true;
}

bool TWizardDriver::AnswerSummary(QDialog* summary) {
  if (LastDialog == summary) return false;  // answered, the queued click is on its way
  LastDialog = summary;
  Progress();
  if (!Options.ConflictChoice.empty() && !ChooseForConflicts(summary, Options.ConflictChoice))
    Fail("the summary offers no choice \"" + Options.ConflictChoice + "\" for a conflict");
  Screenshot(summary, "Summary");
  const TSummaryButton choice =
      !FailureText.empty()    ? TSummaryButton::Cancel
      : Options.AnswerSummary ? Options.AnswerSummary(ReadPlanRows(summary), SaysFolderChanged(summary))
                              : TSummaryButton::Generate;
  BackFromSummary = choice == TSummaryButton::Back;
  if (QAbstractButton* button = FindSummaryButton(summary, choice)) {
    QueueClick(button);
  } else {
    Fail("the summary has no such button");
    QMetaObject::invokeMethod(summary, "reject", Qt::QueuedConnection);
  }
  return true;
}

bool TWizardDriver::FillAdvancedDialog(QDialog* dialog) {
  if (LastDialog == dialog) return false;
  LastDialog = dialog;
  Progress();
  bool filled = FailureText.empty();
  for (std::size_t i = 0; filled && i < Options.Answers.size(); ++i) {
    const TAnswer& answer = Options.Answers[i];
    if (AnswerPage[i] != AdvancedPage || !StartsWith(answer.Key, kAdvancedPrefix)) continue;
    const QString name = QString::fromStdString(answer.Key.substr(std::string(kAdvancedPrefix).size()));
    Applied[i] = filled = ApplyAnswer(dialog->findChild<QWidget*>(name), answer, name);
  }
  Screenshot(dialog, "AdvancedOptions");
  AdvancedPage = -1;
  auto* ok = dialog->findChild<QAbstractButton*>(kAdvancedOkName);
  if (filled && ok) {
    QueueClick(ok);
  } else {
    QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
  }
  return true;
}

bool TWizardDriver::FillColourDialog(QColorDialog* dialog) {
  if (LastDialog == dialog) return false;
  LastDialog = dialog;
  Progress();
  // The answer was checked before the double click; a dialog the driver did not open is cancelled.
  const bool valid = IsColourAnswer(WantedColour);
  if (valid) dialog->setCurrentColor(QColor(QString::fromStdString(WantedColour)));
  WantedColour.clear();
  Screenshot(dialog, "Colour");
  QMetaObject::invokeMethod(dialog, valid ? "accept" : "reject", Qt::QueuedConnection);
  return true;
}

void TWizardDriver::Screenshot(QWidget* widget, const QString& what) {
  if (!TakesPictures() || !widget) return;
  const QDir dir(QString::fromStdString(Options.ScreenshotDir));
  if (!dir.mkpath(".")) return;
  QString name = what;
  name.replace(QRegularExpression("[^A-Za-z0-9_-]+"), "_");
  const QString file = dir.filePath(QString("%1-%2.png").arg(++ShotCount, 2, 10, QChar('0')).arg(name));
  if (!widget->grab().save(file)) Report("kez-ide: cannot save screenshot " + Text(file));
}
