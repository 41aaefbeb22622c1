// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "wizard/form/wizard_dialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string_view>

#include "ide/window_names.h"
#include "wizard/designer/extensions_page.h"
#include "wizard/designer/speedbar_page.h"
#include "platform/exception.h"
#include "platform/messagebox.h"
#include "resources/pictures.h"
#include "resources/strings.h"
#include "ui_wizard_dialog.h"
#include "wizard/options/page_flow.h"
#include "wizard/form/qt_text.h"
#include "wizard/options/target_rules.h"

namespace {

QString ChooseFolder(QWidget* owner, const QString& title) {
  QFileDialog dialog(owner, title);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

// The caption of the label that names edit on root, without its mnemonic marks.
QString CaptionOf(const QWidget& root, const QLineEdit* edit) {
  static const QRegularExpression mark(QStringLiteral("&(.)"));
  for (const QLabel* label : root.findChildren<QLabel*>())
    if (label->buddy() == edit) return label->text().replace(mark, QStringLiteral("\\1"));
  return QString();
}

// Clears the flag while it lives, also when the body throws.
class TFlagScope {
public:
  explicit TFlagScope(bool& flag) : Flag(flag) { Flag = true; }
  ~TFlagScope() { Flag = false; }
  TFlagScope(const TFlagScope&) = delete;
  TFlagScope& operator=(const TFlagScope&) = delete;

private:
  bool& Flag;
};

// What entering and leaving a page runs; null where a page has nothing to do.
struct TPageHandlers {
  const char* Name;  // the page's object name on the form
  void (*Enter)(TWizardPages&);
  void (*Exit)(TWizardPages&);
};

// ORDER: by TWizardPage, the order of the page control.
constexpr TPageHandlers kPageHandlers[] = {
    {"TargetName", nullptr, [](TWizardPages& p) { p.Target.EvTargetNameExit(); }},
    {"TargetType", [](TWizardPages& p) { p.Target.EvTargetTypeEnter(); },
     [](TWizardPages& p) { p.Target.EvTargetTypeExit(); }},
    {"Features", [](TWizardPages& p) { p.Features.EvFeaturesEnter(); },
     [](TWizardPages& p) { p.Features.EvFeaturesExit(); }},
    {"AdminOpt", [](TWizardPages& p) { p.AdminOpt.EvAdminOptEnter(); },
     [](TWizardPages& p) { p.AdminOpt.EvAdminOptExit(); }},
    {"MainWnd", [](TWizardPages& p) { p.MainWnd.EvMainWndEnter(); },
     [](TWizardPages& p) { p.MainWnd.EvMainWndExit(); }},
    {"MDIDVClient", [](TWizardPages& p) { p.Clients.EvMDIDVEnter(); },
     [](TWizardPages& p) { p.Clients.EvMDIDVExit(); }},
    {"MDIClient", [](TWizardPages& p) { p.Clients.EvMDIEnter(); },
     [](TWizardPages& p) { p.Clients.EvMDIExit(); }},
    {"SDIDVClass", [](TWizardPages& p) { p.Clients.EvSDIDVEnter(); },
     [](TWizardPages& p) { p.Clients.EvSDIDVExit(); }},
    {"SDIClass", [](TWizardPages& p) { p.Clients.EvSDIEnter(); },
     [](TWizardPages& p) { p.Clients.EvSDIExit(); }},
    {"DlgClient", [](TWizardPages& p) { p.Clients.EvDLGEnter(); },
     [](TWizardPages& p) { p.Clients.EvDLGExit(); }},
    {"Extensions", nullptr, nullptr},
    {"Speedbtns", nullptr, nullptr},
};
static_assert(std::size(kPageHandlers) == kPageCount);

// The form description and the page enum must agree, or every handler would run on the
// wrong page.
void CheckPageOrder(const QStackedWidget& pages) {
  if (pages.count() != kPageCount) throw std::logic_error("the wizard form has the wrong number of pages");
  for (int page = 0; page < kPageCount; ++page)
    if (pages.widget(page)->objectName() != QLatin1String(kPageHandlers[page].Name))
      throw std::logic_error(std::string("the wizard form's page ") + std::to_string(page) + " is not " +
                             kPageHandlers[page].Name);
}

// The IDE's unattended driver and its remembered folders find the wizard's controls by the
// names of ide/window_names.h: the form must carry them.
void CheckWindowNames(const QDialog& wizard) {
  const auto require = [](bool present, const char* name) {
    if (!present) throw std::logic_error(std::string("the wizard form lacks the name the IDE finds it by: ") + name);
  };
  require(wizard.objectName() == QLatin1String(kWizardName), kWizardName);
  require(wizard.findChild<QStackedWidget*>(kWizardPagesName), kWizardPagesName);
  for (const char* button : {kWizardNextName, kWizardCancelName, kWizardAdvancedName})
    require(wizard.findChild<QAbstractButton*>(button), button);
  for (const char* edit : {kWizardPathName, kWizardRootName}) require(wizard.findChild<QLineEdit*>(edit), edit);
  require(wizard.findChild<QWidget*>(kWizardColourName), kWizardColourName);
  for (const char* property : {kWizardFinishCaptionProperty, kWizardColourAnswerProperty})
    require(wizard.metaObject()->indexOfProperty(property) >= 0, property);
  require(wizard.metaObject()->indexOfSignal(kWizardPageEnteredSignal) >= 0, kWizardPageEnteredSignal);
}

}  // namespace

TGenwright::TGenwright(QWidget* parent) : TGenwright(KezWizardTexts(), parent) {}

TGenwright::TGenwright(TWizardTexts texts, QWidget* parent)
    : QDialog(parent),
      BrowseForFolder(ChooseFolder),
      Texts(std::move(texts)),
      Form(std::make_unique<Ui::TGenwright>()),
      ClientForms(*Form, Texts),
      Pages{{*Form, *this, *this}, {*Form, *this, *this}, {*Form, *this, *this}, {*Form, *this, *this},
            {*Form, *this, *this, ClientForms}} {
  Form->setupUi(this);
  CheckPageOrder(*Form->PageControl);
  CheckWindowNames(*this);
  setFixedSize(size());
  FormCreate();
  ShowTexts();
  ConnectControls();
  InitApp(ToBytes(Form->AppName->text()));
}

TGenwright::~TGenwright() {
  // From here on no focus change may reach a page handler: the option model goes first.
  disconnect(qApp, &QApplication::focusChanged, this, nullptr);
  FormDestroy();
}

template <class Body> void TGenwright::Guarded(Body&& body) noexcept {
  try {
    body();
  } catch (const Exception& error) {
    ReportFailure(error.Message());
  } catch (const std::exception& error) {
    ReportFailure(error.what());
  } catch (...) {
    ReportFailure("Unknown error");
  }
}

void TGenwright::ReportFailure(const std::string& message) noexcept {
  try {
    MessageBoxA(static_cast<QWidget*>(this), message.c_str(), ToBytes(Texts.Caption).c_str(), MB_OK);
  } catch (...) {
    // Nothing is left to tell the user with; the dialog goes on.
  }
}

void TGenwright::StartFrom(const std::vector<std::pair<std::string, std::string>>& answers) {
  LoadAnswers(answers);
  Pages.Target.ShowTargetName();
  Pages.MainWnd.ShowBackColor();
  Pages.Clients.ShowClientLists();
  RefreshButtons();
}

// --- Form events --------------------------------------------------------------------------

void TGenwright::FormCreate() {
  connect(Form->PageControl, &QStackedWidget::currentChanged, this, [this](int page) { BuildPage(page); });
  Form->PageControl->setCurrentIndex(kTargetNamePage);
  ShowSamplePicture(SamplePictureName(kTargetNamePage));
  FillSelectionLists();
  Pages.MainWnd.PaintWndColor(Qt::cyan);  // clAqua
  Form->Sample->installEventFilter(this);
  Form->WndColor->installEventFilter(this);
  Form->GroupBox5->installEventFilter(this);
  RefreshButtons();
}

// The client pages and the two designer pages are built when one is first made the active page:
// no page sequence shows more than one client page, none shows a designer page, and their lists
// and edits were most of the cost of building the wizard. The flow builds a client page before
// it shows it. Texts for their controls are given and checked with the wizard's others, when it
// is built, so a page whose controls the expert's texts name (or may name: a text for no page in
// particular) is built with the wizard.
void TGenwright::BuildPage(int page) {
  QList<QWidget*> built;  // the page's new controls
  if (ClientForms.Build(page)) {
    built = Form->PageControl->widget(page)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  } else if (page == kExtensionsPage && !ExtensionsBuilt) {
    ExtensionsBuilt = true;
    built = {new TExtensionsPage(Form->Extensions)};
    Form->ExtensionsLayout->addWidget(built.front());
  } else if (page == kSpeedbtnsPage && !SpeedbtnsBuilt) {
    SpeedbtnsBuilt = true;
    built = {new TSpeedbarPage(Form->Speedbtns)};
    Form->SpeedbtnsLayout->addWidget(built.front());
  }
  // A page made active on a wizard that shows already is shown before it announces the change:
  // its new controls are placed and shown now, not when the event loop gets to them.
  QWidget* shown = Form->PageControl->widget(page);
  if (built.isEmpty() || !shown->isVisible()) return;
  shown->layout()->activate();
  for (QWidget* control : built) control->show();
}

void TGenwright::BuildNamedPages() {
  for (const TControlText& text : Texts.Controls)
    for (int page = kMDIDVClientPage; page <= kSpeedbtnsPage; ++page)
      if (!text.Page || text.Page == std::string_view(kPageHandlers[page].Name)) BuildPage(page);
}

bool TGenwright::BuildPageWith(const QString& name) {
  for (int page = kMDIDVClientPage; page <= kDlgClientPage; ++page)
    if (!ClientForms.IsBuilt(page)) {
      BuildPage(page);
      if (Form->PageControl->widget(page)->findChild<QWidget*>(name)) return true;
    }
  return false;
}

void TGenwright::ShowTexts() {
  BuildNamedPages();
  setWindowTitle(Texts.Caption);
  Form->Label4->setText(Texts.RootLabel);
  Form->KezRoot->setText(Texts.DefaultRoot);
  Form->RadioButton1->setText(Texts.ModuleTypes[0]);
  Form->RadioButton2->setText(Texts.ModuleTypes[1]);
  Form->RadioButton3->setText(Texts.ModuleTypes[2]);
  Form->RadioButton9->setText(Texts.SystemColorLabel);
  ShowControlTexts(*this, Texts.Controls);
}

// The client pages' lists are filled when their pages are built; the rows of all of them are
// checked now, with the expert's other texts.
void TGenwright::FillSelectionLists() {
  CheckListRows(Texts.SystemColors, SystemColorNames, "SystemColors");
  CheckListRows(Texts.ViewClasses, ViewClasses, "ComboBox2");
  CheckListRows(Texts.DocClasses, DocClasses, "ComboBox3");
  CheckListRows(Texts.ClientClasses, ClientClasses, "ComboBox4");
  FillList(*Form->SystemColors, Texts.SystemColors);
}

template <class Control, class Signal, class Handler>
void TGenwright::ConnectGuarded(Control* control, Signal signal, Handler handler) {
  connect(control, signal, this, [this, handler] { Guarded(handler); });
}

void TGenwright::ConnectControls() {
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget* old, QWidget* now) { Guarded([&] { FocusChanged(old, now); }); });
  ConnectGuarded(Form->PrevButton, &QPushButton::clicked, [this] { NextPrevClick(Form->PrevButton); });
  ConnectGuarded(Form->NextButton, &QPushButton::clicked, [this] { NextPrevClick(Form->NextButton); });
  connect(Form->CancelBtn, &QPushButton::clicked, this, &TGenwright::reject);
  ConnectGuarded(Form->PathBrowse, &QPushButton::clicked, [this] { BrowseClick(); });
  ConnectGuarded(Form->KEZRootBr, &QPushButton::clicked, [this] { KEZRootBrClick(); });
  for (QAbstractButton* kind : std::initializer_list<QAbstractButton*>{
           Form->RadioButton4, Form->RadioButton5, Form->RadioButton6, Form->RadioButton7, Form->CheckBox1})
    ConnectGuarded(kind, &QAbstractButton::clicked, [this] { KindClick(); });
  TFeaturesPage& features = Pages.Features;
  ConnectGuarded(Form->CheckBox2, &QCheckBox::clicked, [&features] { features.CheckBox2Click(); });
  ConnectGuarded(Form->CheckBox3, &QCheckBox::clicked, [&features] { features.CheckBox3Click(); });
  ConnectGuarded(Form->CheckBox13, &QCheckBox::clicked, [&features] { features.CheckBox13Click(); });
  ConnectGuarded(Form->Button4, &QPushButton::clicked,
                 [this, &features] { features.Button4Click(Texts.AdvancedOptions); });
  TMainWndPage& mainWnd = Pages.MainWnd;
  ConnectGuarded(Form->SystemColors, &QComboBox::activated, [&mainWnd] { mainWnd.SystemColorsChange(); });
}

// A control of the active page that had the focus keeps it.
void TGenwright::FormActivate() {
  const QWidget* page = Form->PageControl->currentWidget();
  if (!page || !page->isAncestorOf(focusWidget())) FocusPage();
}

void TGenwright::FormDestroy() { ShowSamplePicture(nullptr); }

// The picture is decoded when the sample is painted: a wizard nobody sees (an unattended run's)
// decodes none.
void TGenwright::ShowSamplePicture(const char* name) {
  SampleName = name;
  SamplePicture.reset();
}

void TGenwright::SamplePaint() {
  if (!SamplePicture) SamplePicture = LoadBitmapA(SampleName);
  if (SamplePicture->isNull()) return;
  QPainter painter(Form->Sample);
  painter.drawPixmap(0, 0, *SamplePicture);
}

bool TGenwright::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Form->Sample && event->type() == QEvent::Paint) {
    Guarded([this] { SamplePaint(); });
    return true;
  }
  if (watched == Form->WndColor && event->type() == QEvent::MouseButtonDblClick) {
    Guarded([this] { Pages.MainWnd.WndColorDblClick(); });
    return true;
  }
  if (watched == Form->GroupBox5 && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
    PlaceDecorationsBox();
  return QDialog::eventFilter(watched, event);
}

// "Use Decoratios:" stands on the frame line of the group it switches, over the group's title.
void TGenwright::PlaceDecorationsBox() {
  QGroupBox* group = Form->GroupBox5;
  QStyleOptionGroupBox option;
  option.initFrom(group);
  option.text = group->title();
  option.lineWidth = 1;
  option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
  option.textAlignment = group->alignment();
  const QRect title =
      group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
  QCheckBox* box = Form->CheckBox2;
  box->setAutoFillBackground(true);
  box->resize(box->sizeHint());
  box->move(qMax(0, title.left() - 2), qMax(0, title.center().y() - box->height() / 2));
  box->raise();
}

void TGenwright::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!FirstShow || event->spontaneous()) return;
  FirstShow = false;
  if (const QScreen* display = screen())
    move(display->availableGeometry().center() - QPoint(width() / 2, height() / 2));
  SelectPlaceholders();
  // Queued, so that whoever runs the dialog is inside its event loop when page 0 is announced.
  QMetaObject::invokeMethod(this, [this] { emit PageEntered(ActivePage()); }, Qt::QueuedConnection);
}

void TGenwright::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    Guarded([this] { FormActivate(); });
}

void TGenwright::reject() {
  Guarded([this] { LeavePage(); });
  QDialog::reject();
}

// --- Entering and leaving pages -----------------------------------------------------------

int TGenwright::ActivePage() const { return Form->PageControl->currentIndex(); }

void TGenwright::EnterPage() {
  if (PageIsEntered) return;
  PageIsEntered = true;
  const int page = ActivePage();
  if (page >= 0 && page < kPageCount && kPageHandlers[page].Enter) kPageHandlers[page].Enter(Pages);
  emit PageEntered(page);
}

void TGenwright::LeavePage() {
  if (!PageIsEntered) return;
  PageIsEntered = false;
  const int page = ActivePage();
  if (page >= 0 && page < kPageCount && kPageHandlers[page].Exit) kPageHandlers[page].Exit(Pages);
}

// The flow stayed on the page it had just left: the page is active again with its controls as
// the user left them, so neither handler runs.
void TGenwright::ResumePage() {
  PageIsEntered = true;
  TFlagScope moving(Moving);
  activateWindow();
  FocusPage();
}

void TGenwright::MoveToPage(int index) {
  {
    TFlagScope moving(Moving);
    if (const char* picture = SamplePictureName(index)) {
      ShowSamplePicture(picture);
      Form->Sample->update();
    }
    BuildPage(index);
    Form->PageControl->setCurrentIndex(index);
    FocusPage();
    // After the focus has settled: an edit the focus leaves loses its selection.
    if (index == kTargetNamePage) SelectPlaceholders();
  }
  EnterPage();
}

// The first control of the active page that takes the focus by tabbing gets it.
void TGenwright::FocusPage() {
  QWidget* page = Form->PageControl->currentWidget();
  if (!page) return;
  for (QWidget* control = page->nextInFocusChain(); control && control != page;
       control = control->nextInFocusChain()) {
    if (control->window() != this) break;
    if (page->isAncestorOf(control) && control->isEnabled() && control->isVisibleTo(page) &&
        (control->focusPolicy() & Qt::TabFocus)) {
      control->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
}

// Whenever the first page opens, its name and path are selected, so that typing replaces them
// (the placeholders "AppName" and "AppPath" at first). The focus given to the page keeps the
// selection.
void TGenwright::SelectPlaceholders() {
  Form->AppName->selectAll();
  Form->AppPath->selectAll();
}

// Focus leaving the window (a message box, another program) leaves no page; focus moving to
// another control of the wizard does.
void TGenwright::FocusChanged(QWidget*, QWidget* now) {
  if (Moving || !isVisible() || !now || !isAncestorOf(now)) return;
  QWidget* page = Form->PageControl->currentWidget();
  if (page && page->isAncestorOf(now))
    EnterPage();
  else
    LeavePage();
}

// --- The page flow ------------------------------------------------------------------------

int TGenwright::NextPage(int direction) const {
  return NextPageIn(PageSequence(ApiType), ActivePage(), direction);
}

QString TGenwright::FinishCaption() const { return QString::fromLocal8Bit(LoadStr(kFinishText)); }

QString TGenwright::ColourAnswer() const {
  return Pages.MainWnd.ColourAnswer ? Pages.MainWnd.ColourAnswer->name() : QString();
}

void TGenwright::SetColourAnswer(const QString& colour) {
  const QColor answer(colour);
  Pages.MainWnd.ColourAnswer = answer.isValid() ? std::optional<QColor>(answer) : std::nullopt;
}

void TGenwright::KindClick() {
  const bool last =
      NextPageIn(PageSequence(Pages.Target.ChosenKind()), kTargetTypePage, kDirectionQuery) == kLastPage;
  Form->NextButton->setText(last ? FinishCaption() : QString::fromLocal8Bit(LoadStr(kNextText)));
}

void TGenwright::RefreshButtons() {
  const int query = NextPage(kDirectionQuery);
  if (query == kLastPage) Form->NextButton->setText(FinishCaption());
  if (query == 0) Form->NextButton->setText(QString::fromLocal8Bit(LoadStr(kNextText)));
  Form->PrevButton->setEnabled(NextPage(kDirectionBack) != kNoPage);
}

void TGenwright::NextPrevClick(QObject* sender) {
  // A click that did not move the focus (a shortcut, a driver) still leaves the page first.
  LeavePage();
  const int target = NextPage(sender == Form->PrevButton ? kDirectionBack : kDirectionNext);
  if (target == kLastPage && (sender != Form->NextButton || ValidateInfo())) {
    accept();
    return;
  }
  if (target >= 0 && ValidateInfo()) {
    MoveToPage(target);
  } else {
    ResumePage();
    SelectRefusedEntry();
  }
  RefreshButtons();
}

// The first page checks the name and the folders; the Features page the help file's name. A
// refusal keeps the user on the page, Back or Next alike, with the entries as they are.
bool TGenwright::ValidateInfo() {
  int failure = 0;
  RefusedEntry = nullptr;
  if (ActivePage() == kTargetNamePage) {
    const TTargetNameRefusal refusal = TargetNameRefusal(
        ToBytes(Form->AppName->text()), ToBytes(Form->AppPath->text()), ToBytes(Form->KezRoot->text()));
    failure = refusal.Text;
    switch (refusal.Entry) {
      case TTargetNameEntry::Name: RefusedEntry = Form->AppName; break;
      case TTargetNameEntry::Path: RefusedEntry = Form->AppPath; break;
      case TTargetNameEntry::Root: RefusedEntry = Form->KezRoot; break;
      case TTargetNameEntry::None: break;
    }
  } else if (ActivePage() == kFeaturesPage) {
    failure = FeaturesRefusal(Form->CheckBox13->isChecked(), ToBytes(Form->Edit1->text()));
    if (failure) RefusedEntry = Form->Edit1;
  }
  if (failure == 0) return true;
  // Two fields take a path and the reason is the same for both: the box names the field and
  // shows what it holds.
  std::string text = LoadStr(failure);
  if (failure == kPathMissingText && RefusedEntry) {
    text += "\n\n" + ToBytes(CaptionOf(*this, RefusedEntry));
    if (!RefusedEntry->text().isEmpty()) text += "\n" + ToBytes(RefusedEntry->text());
  }
  MessageBoxA(static_cast<QWidget*>(this), text.c_str(), ToBytes(Texts.RefusalCaption).c_str(), Texts.RefusalButtons);
  return false;
}

// After a refusal the refused entry has the focus with its text selected, so that typing
// replaces it.
void TGenwright::SelectRefusedEntry() {
  if (!RefusedEntry) return;
  TFlagScope moving(Moving);
  RefusedEntry->setFocus(Qt::OtherFocusReason);
  RefusedEntry->selectAll();
}

void TGenwright::BrowseClick() {
  const QString folder = BrowseForFolder(this, QStringLiteral("Select Path:"));
  if (!folder.isEmpty()) Form->AppPath->setText(QDir::toNativeSeparators(folder));
}

void TGenwright::KEZRootBrClick() {
  const QString folder = BrowseForFolder(this, Texts.RootBrowseTitle);
  if (!folder.isEmpty()) Form->KezRoot->setText(QDir::toNativeSeparators(folder));
}
