// The first four pages: the application's name and place, its kind, its features and the
// administrative texts.
#include "resources/strings.h"
#include "ui_wizard_dialog.h"
#include "wizard/advanced/advanced.h"
#include "wizard/form/edit_binding.h"
#include "wizard/form/wizard_dialog.h"
#include "wizard/options/page_flow.h"
#include "wizard/form/qt_text.h"

void TGenwright::EvTargetNameExit() {
  std::uint8_t moduleType = 0;
  if (Form->RadioButton2->isChecked())
    moduleType = 1;
  else if (Form->RadioButton3->isChecked())
    moduleType = 2;
  StoreTargetName(ToBytes(Form->AppName->text()), ToBytes(Form->AppPath->text()),
                  ToBytes(Form->KezRoot->text()), moduleType);
}

namespace {

// The kind buttons of the target type page, in the order of TKindChoice.
constexpr QRadioButton* Ui::TGenwright::*kKindButtons[] = {
    &Ui::TGenwright::RadioButton4, &Ui::TGenwright::RadioButton5, &Ui::TGenwright::RadioButton6,
    &Ui::TGenwright::RadioButton7};

}  // namespace

void TGenwright::EvTargetTypeEnter() {
  Form->CheckBox1->setChecked(DocView);
  const int choice = KindChoiceOf(ApiType);
  if (choice >= 0) (Form.get()->*kKindButtons[choice])->setChecked(true);
}

std::int8_t TGenwright::ChosenKind() const {
  TKindChoice choice = kChooseMDI;  // also when no button is checked
  for (int button = kChooseSDI; button <= kChooseEmpty; ++button) {
    if (!(Form.get()->*kKindButtons[button])->isChecked()) continue;
    choice = static_cast<TKindChoice>(button);
    break;
  }
  return ApplicationKind(choice, Form->CheckBox1->isChecked());
}

// Next reads "&Finish" as soon as the kind chosen ends its sequence here, so that the user
// knows before pressing it; the kind itself is settled only when the page is left.
void TGenwright::KindClick() {
  const bool last = NextPageIn(PageSequence(ChosenKind()), kTargetTypePage, kDirectionQuery) == kLastPage;
  Form->NextButton->setText(last ? FinishCaption() : QString::fromLocal8Bit(LoadStr(kNextText)));
}

void TGenwright::EvTargetTypeExit() {
  StoreTargetType(ChosenKind(), Form->CheckBox1->isChecked(), ToBytes(Form->AppName->text()));
}

namespace {

// The feature boxes that stand for one macro each.
struct TFeatureBox {
  QCheckBox* Ui::TGenwright::*Box;
  const char* Flag;
};
constexpr TFeatureBox kFeatureBoxes[] = {
    {&Ui::TGenwright::CheckBox7, "OPT_APPL_ABOUTBOX"},
    {&Ui::TGenwright::CheckBox8, "OPT_APPL_MRU"},
    {&Ui::TGenwright::CheckBox9, "OPT_APPL_REGISTRY"},
    {&Ui::TGenwright::CheckBox10, "OPT_APPL_DRAGDROP"},
    {&Ui::TGenwright::CheckBox11, "OPT_APPL_PRINTING"},
    {&Ui::TGenwright::CheckBox12, "OPT_APPL_MAIL"},
    {&Ui::TGenwright::CheckBox13, "OPT_APPL_HELP"},
};

}  // namespace

void TGenwright::EvFeaturesEnter() {
  const TBars bars = LoadBars();
  // "Use Decoratios:" keeps its check mark when the flag is off; the boxes below it do not.
  if (bars.Decorations) Form->CheckBox2->setChecked(true);
  Form->CheckBox3->setChecked(bars.Toolbar);
  Form->CheckBox4->setChecked(bars.Dockable);
  Form->CheckBox5->setChecked(bars.Descriptions);
  Form->CheckBox6->setChecked(bars.StatusLine);
  Form->CheckBox3->setEnabled(bars.Decorations);
  Form->CheckBox6->setEnabled(bars.Decorations);
  Form->CheckBox4->setEnabled(bars.Toolbar);
  Form->CheckBox5->setEnabled(bars.Toolbar);
  Form->Edit1->setText(FromBytes(Text("HelpFile")));
  for (const TFeatureBox& feature : kFeatureBoxes)
    (Form.get()->*feature.Box)->setChecked(IsFlagSet(feature.Flag));
  CheckBox13Click();
  LoadStartupState();
}

void TGenwright::CheckBox2Click() {
  const bool decorations = Form->CheckBox2->isChecked();
  Form->CheckBox3->setEnabled(decorations);
  Form->CheckBox6->setEnabled(decorations);
  Form->CheckBox4->setEnabled(decorations && Form->CheckBox3->isChecked());
  Form->CheckBox5->setEnabled(decorations && Form->CheckBox3->isChecked());
}

void TGenwright::CheckBox3Click() {
  Form->CheckBox4->setEnabled(Form->CheckBox3->isChecked());
  Form->CheckBox5->setEnabled(Form->CheckBox3->isChecked());
}

// The help file's name matters only with help support.
void TGenwright::CheckBox13Click() { Form->Edit1->setEnabled(Form->CheckBox13->isChecked()); }

void TGenwright::Button4Click() { EditAdvancedOptions(StartupState, this); }

void TGenwright::EvFeaturesExit() {
  TBars bars;
  bars.Decorations = Form->CheckBox2->isChecked();
  bars.Toolbar = Form->CheckBox3->isChecked();
  bars.Dockable = Form->CheckBox4->isChecked();
  bars.Descriptions = Form->CheckBox5->isChecked();
  bars.StatusLine = Form->CheckBox6->isChecked();
  StoreBars(bars);
  SetMacro("HelpFile", ToBytes(Form->Edit1->text()));
  for (const TFeatureBox& feature : kFeatureBoxes)
    SetFlag(feature.Flag, (Form.get()->*feature.Box)->isChecked());
  StoreStartupState();
}

namespace {

constexpr TEditBinding kAdminEdits[] = {
    {&Ui::TGenwright::Edit2, "APP_CLASS"}, {&Ui::TGenwright::Edit3, "ABOUT_DLG"},
    {&Ui::TGenwright::Edit4, "Version"},   {&Ui::TGenwright::Edit5, "Copyright"},
    {&Ui::TGenwright::Edit6, "Description"}, {&Ui::TGenwright::Edit7, "Author"},
    {&Ui::TGenwright::Edit8, "CompanyName"}};

}  // namespace

void TGenwright::EvAdminOptEnter() {
  ShowMacros(kAdminEdits);
  Form->CheckBox14->setChecked(IsFlagSet("OPT_APPL_COMMENT"));
}

void TGenwright::EvAdminOptExit() {
  StoreMacros(kAdminEdits);
  SetFlag("OPT_APPL_COMMENT", Form->CheckBox14->isChecked());
  StoreVersion(ToBytes(Form->Edit4->text()));
}
