// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "wizard/form/target_pages.h"

#include "ui_wizard_dialog.h"
#include "wizard/advanced/advanced.h"
#include "wizard/form/edit_binding.h"
#include "wizard/form/qt_text.h"
#include "wizard/options/options.h"

// --- TargetName and TargetType --------------------------------------------------------------

void TTargetPages::EvTargetNameExit() {
  // 0 stands for RadioButton1 and also for the case that no button is checked. ShowTargetName uses
  // the same numbers as its index into types.
  std::uint8_t moduleType = 0;
  if (Form.RadioButton2->isChecked())
    moduleType = 1;
  else if (Form.RadioButton3->isChecked())
    moduleType = 2;
  Options.StoreTargetName(ToBytes(Form.AppName->text()), ToBytes(Form.AppPath->text()),
                          ToBytes(Form.KezRoot->text()), moduleType);
}

void TTargetPages::ShowTargetName() {
  Form.AppName->setText(FromBytes(Text("Target")));
  Form.AppPath->setText(FromBytes(Text("FullProjDir")));
  Form.KezRoot->setText(FromBytes(Text("KEZROOT")));
  QRadioButton* const types[] = {Form.RadioButton1, Form.RadioButton2, Form.RadioButton3};
  // A module type outside the three buttons leaves them as they are.
  if (Options.ModuleType < std::size(types)) types[Options.ModuleType]->setChecked(true);
}

namespace {

// ORDER: the kind buttons of the TargetType page, by TKindChoice.
constexpr QRadioButton* Ui::TGenwright::*kKindButtons[] = {
    &Ui::TGenwright::RadioButton4, &Ui::TGenwright::RadioButton5, &Ui::TGenwright::RadioButton6,
    &Ui::TGenwright::RadioButton7};
// Ties the table to the enumeration: a kind added there without a button here stops the build
// instead of reading past the table.
static_assert(std::size(kKindButtons) == kKindChoiceCount);

}  // namespace

void TTargetPages::EvTargetTypeEnter() {
  Form.CheckBox1->setChecked(Options.DocView);
  // A negative choice means that no button stands for the stored kind; the buttons then keep their
  // state.
  const int choice = KindChoiceOf(Options.ApiType);
  if (choice >= 0) (Form.*kKindButtons[choice])->setChecked(true);
}

std::int8_t TTargetPages::ChosenKind() const {
  TKindChoice choice = kChooseMDI;  // also when no button is checked
  // Starts at kChooseSDI because kChooseMDI is already the answer when none of the later buttons
  // is checked.
  for (int button = kChooseSDI; button < kKindChoiceCount; ++button) {
    if (!(Form.*kKindButtons[button])->isChecked()) continue;
    choice = static_cast<TKindChoice>(button);
    break;
  }
  // The kind depends on the button and CheckBox1 together. EvTargetTypeExit stores this same
  // result, so what is shown before leaving the page and what is stored agree.
  return ApplicationKind(choice, Form.CheckBox1->isChecked());
}

void TTargetPages::EvTargetTypeExit() {
  // The name is read from the first page's edit, not from a macro.
  Options.StoreTargetType(ChosenKind(), Form.CheckBox1->isChecked(), ToBytes(Form.AppName->text()));
}

// --- Features -------------------------------------------------------------------------------

namespace {

// The feature boxes that stand for one macro each.
struct TFeatureBox {
  // A pointer to member names the control without a form object, so the table can be constexpr;
  // Form.*Box finds the actual box.
  QCheckBox* Ui::TGenwright::*Box;
  const char* Flag;
};
// EvFeaturesEnter and EvFeaturesExit both walk this table, so a further box with one flag needs
// just a row here.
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

void TFeaturesPage::EvFeaturesEnter() {
  const TBars bars = Options.LoadBars();
  // "Use Decoratios:" keeps its check mark when the flag is off; the boxes below it do not.
  if (bars.Decorations) Form.CheckBox2->setChecked(true);
  Form.CheckBox3->setChecked(bars.Toolbar);
  Form.CheckBox4->setChecked(bars.Dockable);
  Form.CheckBox5->setChecked(bars.Descriptions);
  Form.CheckBox6->setChecked(bars.StatusLine);
  // Toolbar and status line depend on the decorations, while the two boxes below the toolbar
  // depend on the toolbar. The states are set from the loaded flags, since setChecked emits no
  // clicked signal.
  Form.CheckBox3->setEnabled(bars.Decorations);
  Form.CheckBox6->setEnabled(bars.Decorations);
  Form.CheckBox4->setEnabled(bars.Toolbar);
  Form.CheckBox5->setEnabled(bars.Toolbar);
  Form.Edit1->setText(FromBytes(Text("HelpFile")));
  for (const TFeatureBox& feature : kFeatureBoxes) (Form.*feature.Box)->setChecked(Options.IsFlagSet(feature.Flag));
  // Called by hand for the same reason: it brings the help file edit in line with the box the loop
  // has just set.
  CheckBox13Click();
  // Fills the StartupState that Button4Click edits; EvFeaturesExit stores it again.
  Options.LoadStartupState();
}

void TFeaturesPage::CheckBox2Click() {
  // Changes what is enabled and leaves the check marks alone, so they come back as they were when
  // decorations are switched on again. With decorations on and the toolbar off, boxes 3 and 6 are
  // enabled, 4 and 5 are not.
  const bool decorations = Form.CheckBox2->isChecked();
  Form.CheckBox3->setEnabled(decorations);
  Form.CheckBox6->setEnabled(decorations);
  Form.CheckBox4->setEnabled(decorations && Form.CheckBox3->isChecked());
  Form.CheckBox5->setEnabled(decorations && Form.CheckBox3->isChecked());
}

void TFeaturesPage::CheckBox3Click() {
  // A user can click the toolbar box just while it is enabled, that is with decorations on, so
  // CheckBox2 is not tested here.
  Form.CheckBox4->setEnabled(Form.CheckBox3->isChecked());
  Form.CheckBox5->setEnabled(Form.CheckBox3->isChecked());
}

// The help file's name matters only with help support.
void TFeaturesPage::CheckBox13Click() { Form.Edit1->setEnabled(Form.CheckBox13->isChecked()); }

void TFeaturesPage::Button4Click(std::span<const TControlText> dialogTexts) {
  // The lambda copies the span, not the texts behind it, so those must stay alive until the dialog
  // has taken them.
  EditAdvancedOptions(Options.StartupState, &Owner, [dialogTexts](QDialog& dialog) { ShowControlTexts(dialog, dialogTexts); });
}

void TFeaturesPage::EvFeaturesExit() {
  // Reads the check marks whether or not a box is enabled. With decorations off and the toolbar
  // still marked, StoreBars receives Decorations false and Toolbar true.
  TBars bars;
  bars.Decorations = Form.CheckBox2->isChecked();
  bars.Toolbar = Form.CheckBox3->isChecked();
  bars.Dockable = Form.CheckBox4->isChecked();
  bars.Descriptions = Form.CheckBox5->isChecked();
  bars.StatusLine = Form.CheckBox6->isChecked();
  Options.StoreBars(bars);
  Options.SetMacro("HelpFile", ToBytes(Form.Edit1->text()));
  for (const TFeatureBox& feature : kFeatureBoxes) Options.SetFlag(feature.Flag, (Form.*feature.Box)->isChecked());
  Options.StoreStartupState();
}

// --- AdminOpt -------------------------------------------------------------------------------

namespace {

// Serves both entering and leaving the page, so an edit cannot be shown from one macro and stored
// to another.
constexpr TEditBinding<Ui::TGenwright> kAdminEdits[] = {
    {&Ui::TGenwright::Edit2, "APP_CLASS"}, {&Ui::TGenwright::Edit3, "ABOUT_DLG"},
    {&Ui::TGenwright::Edit4, "Version"},   {&Ui::TGenwright::Edit5, "Copyright"},
    {&Ui::TGenwright::Edit6, "Description"}, {&Ui::TGenwright::Edit7, "Author"},
    {&Ui::TGenwright::Edit8, "CompanyName"}};

}  // namespace

void TAdminOptPage::EvAdminOptEnter() {
  ShowMacros(Form, kAdminEdits);
  Form.CheckBox14->setChecked(Options.IsFlagSet("OPT_APPL_COMMENT"));
}

void TAdminOptPage::EvAdminOptExit() {
  StoreMacros(Form, kAdminEdits);
  Options.SetFlag("OPT_APPL_COMMENT", Form.CheckBox14->isChecked());
  // Edit4 is handed over twice: StoreMacros has put its text unchanged in Version, and
  // StoreVersion then gets the same text.
  Options.StoreVersion(ToBytes(Form.Edit4->text()));
}
