// The first four pages: the application's name and place, its kind, its features and the
// administrative texts.
#include "platform/ascii.h"
#include "platform/paths.h"
#include "resources/strings.h"
#include "ui_wizard_dialog.h"
#include "wizard/advanced/advanced.h"
#include "wizard/form/edit_binding.h"
#include "wizard/form/wizard_dialog.h"
#include "wizard/options/page_flow.h"
#include "wizard/form/qt_text.h"
#include "wizard/options/target_rules.h"

void TGenwright::EvTargetNameExit() {
  ResetTypeMacros();
  ModuleType = 0;
  if (Form->RadioButton2->isChecked())
    ModuleType = 1;
  else if (Form->RadioButton3->isChecked())
    ModuleType = 2;
  SetMacro("KEZROOT", ToBytes(Form->KezRoot->text()));
  const std::string fullPath = FullPathName(ToBytes(Form->AppPath->text()));
  const std::string appName = ToBytes(Form->AppName->text());
  const std::string root = RootName(appName);
  SetMacro("FullProjDir", fullPath);
  SetMacro("Target", root);
  SetMacro("Root", root);
  SetMacro("Project", root);
  SetMacro("root", AsciiLower(root));
  SetMacro("root_oem", AsciiLower(root));
  SetFlag("HM_NOTE", false);
  SetMacro("HM_FILE_OEM", AsciiLower(root));
  SetMacro("ROOT", AsciiUpper(root));
  SetFlag(ModuleTypeMacros[ModuleType], true);
  SetMacro("HelpFile", root);
  SetMacro("AppTitle", root);
  SetMacro("APP_CLASS", "T" + root + "Appl");
  SetMacro("ABOUT_DLG", "T" + root + "AboutDlg");
  SetMacro("CHILD_CLASS", "T" + root + "Child");
  SetMacro("CLIENT_CLASS", "T" + root + "MDIClient");
  UpdateTypeMacros(appName);
}

void TGenwright::EvTargetTypeEnter() {
  Form->CheckBox1->setChecked(DocView);
  switch (ApiType) {
    case 0: case 1: Form->RadioButton4->setChecked(true); break;
    case 2: case 3: Form->RadioButton5->setChecked(true); break;
    case 4: Form->RadioButton6->setChecked(true); break;
    case 5: Form->RadioButton7->setChecked(true); break;
    default: break;
  }
}

std::int8_t TGenwright::ChosenKind() const {
  const bool docView = Form->CheckBox1->isChecked();
  if (Form->RadioButton5->isChecked()) return docView ? 2 : 3;
  if (Form->RadioButton6->isChecked()) return 4;
  if (Form->RadioButton7->isChecked()) return 5;
  return docView ? 0 : 1;
}

// Next reads "&Finish" as soon as the kind chosen ends its sequence here, so that the user
// knows before pressing it; the kind itself is settled only when the page is left.
void TGenwright::KindClick() {
  const bool last = NextPageIn(PageSequence(ChosenKind()), kTargetTypePage, kDirectionQuery) == kLastPage;
  Form->NextButton->setText(QString::fromLocal8Bit(LoadStr(last ? kFinishText : kNextText)));
}

void TGenwright::EvTargetTypeExit() {
  DocView = Form->CheckBox1->isChecked();
  ApiType = ChosenKind();
  for (const char* flag : {"APITYPE_MDI", "APITYPE_SDI", "APITYPE_DLG", "APITYPE_NONE",
                           "MODTYPE_STANDARD", "MODTYPE_DOCVIEW"})
    SetFlag(flag, false);
  UpdateTypeMacros(ToBytes(Form->AppName->text()));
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
  bool on = IsFlagSet("OPT_APPL_DECORATIONS");
  if (on) {
    Form->CheckBox2->setChecked(true);
  } else {
    for (QCheckBox* box : {Form->CheckBox3, Form->CheckBox4, Form->CheckBox5, Form->CheckBox6})
      box->setChecked(false);
  }
  Form->CheckBox3->setEnabled(on);
  Form->CheckBox6->setEnabled(on);
  if (on) {
    if (IsFlagSet("OPT_APPL_TOOLBAR")) {
      Form->CheckBox3->setChecked(true);
      Form->CheckBox4->setChecked(IsFlagSet("OPT_APPL_DOCBAR"));
      Form->CheckBox5->setChecked(IsFlagSet("OPT_APPL_USEBARDESCR"));
    } else {
      for (QCheckBox* box : {Form->CheckBox3, Form->CheckBox4, Form->CheckBox5}) box->setChecked(false);
      on = false;
    }
    Form->CheckBox6->setChecked(IsFlagSet("OPT_APPL_STATUSBAR"));
  }
  Form->CheckBox4->setEnabled(on);
  Form->CheckBox5->setEnabled(on);
  Form->Edit1->setText(FromBytes(Text("HelpFile")));
  for (const TFeatureBox& feature : kFeatureBoxes)
    (Form.get()->*feature.Box)->setChecked(IsFlagSet(feature.Flag));
  CheckBox13Click();
  for (std::size_t row = 0; row < StartupMacros.size(); ++row)
    if (IsFlagSet(StartupMacros[row])) StartupState = static_cast<std::uint8_t>(row);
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
  for (const char* flag : {"OPT_APPL_DECORATIONS", "OPT_APPL_TOOLBAR", "OPT_APPL_DOCBAR",
                           "OPT_APPL_USEBARDESCR", "OPT_APPL_STATUSBAR"})
    SetFlag(flag, false);
  if (Form->CheckBox2->isChecked()) {
    SetFlag("OPT_APPL_DECORATIONS", true);
    if (Form->CheckBox3->isChecked()) {
      SetFlag("OPT_APPL_TOOLBAR", true);
      SetFlag("OPT_APPL_DOCBAR", Form->CheckBox4->isChecked());
      SetFlag("OPT_APPL_USEBARDESCR", Form->CheckBox5->isChecked());
    }
    SetFlag("OPT_APPL_STATUSBAR", Form->CheckBox6->isChecked());
  }
  SetMacro("HelpFile", ToBytes(Form->Edit1->text()));
  for (const TFeatureBox& feature : kFeatureBoxes)
    SetFlag(feature.Flag, (Form.get()->*feature.Box)->isChecked());
  for (const char* flag : StartupMacros) SetFlag(flag, false);
  if (StartupState < StartupMacros.size()) SetFlag(StartupMacros[StartupState], true);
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
  SetMacro("RCVersion", ToBytes(Form->Edit4->text()));  // the resource script's copy of Version
}
