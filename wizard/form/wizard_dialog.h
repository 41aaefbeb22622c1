// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The wizard dialog "KEZ Genwright": twelve pages on a page control without tabs, Back, Next
// (Finish on the last page of the kind's sequence) and Cancel. The dialog runs the page flow;
// the page objects write their controls into the option model's macros when the focus leaves
// their page and read them back when it is entered; the option model (the base class) owns the
// generator and the macros.
#include <QDialog>
#include <QPixmap>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "wizard/form/client_forms.h"
#include "wizard/form/target_pages.h"
#include "wizard/form/window_pages.h"
#include "wizard/form/wizard_texts.h"
#include "wizard/options/options.h"

class QLineEdit;
namespace Ui { class TGenwright; }

// The page objects, one for each group of pages.
struct TWizardPages {
  TTargetPages Target;
  TFeaturesPage Features;
  TAdminOptPage AdminOpt;
  TMainWndPage MainWnd;
  TClientPages Clients;
};

class TGenwright : public QDialog, public TWizardOptions {
  Q_OBJECT
  // Next's caption on the last page of a sequence, for whoever drives the dialog from outside.
  Q_PROPERTY(QString FinishCaption READ FinishCaption CONSTANT)
  // The answer the colour dialog gives the next time the colour label asks for it, without being
  // built or shown: for a driver that takes no picture of it (building and laying out the dialog
  // costs a third of an unattended run). A text that is no colour shows the dialog.
  Q_PROPERTY(QString ColourAnswer READ ColourAnswer WRITE SetColourAnswer)

public:
  // The wizard of the KEZ expert.
  explicit TGenwright(QWidget* parent = nullptr);
  // The wizard of an expert that speaks in texts of its own.
  explicit TGenwright(TWizardTexts texts, QWidget* parent = nullptr);
  ~TGenwright() override;

  // The folder browser behind the two "Browse..." buttons: shown with title, owned by owner;
  // answers the chosen folder, or an empty text when the user cancels. Replaceable, so that
  // tests and unattended runs can answer it.
  using FolderBrowser = std::function<QString(QWidget* owner, const QString& title)>;
  FolderBrowser BrowseForFolder;

  int ActivePage() const;
  QString FinishCaption() const;  // string-table entry 5
  QString ColourAnswer() const;
  void SetColourAnswer(const QString& colour);

  // Starts from the answers of an earlier wizard, before the dialog is shown: the option model
  // takes them (LoadAnswers), and the controls that no page's enter handler fills show them now;
  // every other page shows its answers when it is entered.
  void StartFrom(const std::vector<std::pair<std::string, std::string>>& answers);

  // The page flow.
  int NextPage(int direction) const;  // TPageDirection; a page, kLastPage or kNoPage
  void RefreshButtons();
  void NextPrevClick(QObject* sender);
  // Checks the active page's entries; a refusal shows its reason (the field and what it holds
  // for a path) and keeps the refused entry for the flow to select.
  bool ValidateInfo();
  void BrowseClick();
  void KEZRootBrClick();

  // Next reads "&Finish" as soon as the kind chosen on the TargetType page ends its sequence
  // there, so that the user knows before pressing it; the kind itself is settled only when the
  // page is left.
  void KindClick();

  // The client pages are built when first needed (first made the active page, or asked for by
  // the wizard's own code): builds, in page order, those that are not yet until one holds a
  // control called name, for whoever looks for the controls by name from outside; false when
  // none does.
  Q_INVOKABLE bool BuildPageWith(const QString& name);

public slots:
  // Cancel and Escape: the active page is left (its exit handler runs) before the dialog closes.
  void reject() override;

signals:
  // A page became the active page and its enter handler has run; also for page 0 when the
  // dialog is first shown.
  void PageEntered(int index);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void FormCreate();
  void FormActivate();
  void FormDestroy();
  void ShowSamplePicture(const char* name);
  void SamplePaint();
  void ConnectControls();
  template <class Control, class Signal, class Handler>
  void ConnectGuarded(Control* control, Signal signal, Handler handler);
  void ShowTexts();
  void BuildPage(int page);
  void BuildNamedPages();
  void FillSelectionLists();
  void PlaceDecorationsBox();

  // Entering and leaving the active page. A page is entered once per visit and left once:
  // the focus moving to another control of the wizard leaves it, a move of the flow enters the
  // next one, and the focus coming back from Back, Next or Cancel enters it again.
  void EnterPage();
  void LeavePage();
  void ResumePage();
  void MoveToPage(int index);
  void FocusPage();
  void SelectPlaceholders();
  void SelectRefusedEntry();
  void FocusChanged(QWidget* old, QWidget* now);

  // Runs body; anything it throws is shown in a message box and goes no further, so the
  // dialog stays usable. Every entry from Qt's event loop goes through here.
  template <class Body> void Guarded(Body&& body) noexcept;
  void ReportFailure(const std::string& message) noexcept;

  TWizardTexts Texts;
  std::unique_ptr<Ui::TGenwright> Form;
  TClientForms ClientForms;
  TWizardPages Pages;
  const char* SampleName = nullptr;     // the sample picture of the page shown last
  std::optional<QPixmap> SamplePicture;  // SampleName's picture, once painted
  bool PageIsEntered = true;  // the dialog opens on page 0, which has no enter handler
  bool Moving = false;        // the flow is switching pages; focus changes are its own
  bool FirstShow = true;
  bool ExtensionsBuilt = false;  // the designer pages' contents, built when first needed
  bool SpeedbtnsBuilt = false;
  QLineEdit* RefusedEntry = nullptr;  // the entry the last refusal was about
};
