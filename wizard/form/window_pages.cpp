// The main-window page and the five client pages, with the colour controls of the main-window
// page.
#include <iterator>

#include "ui_wizard_dialog.h"
#include "wizard/advanced/colors.h"
#include "wizard/form/edit_binding.h"
#include "wizard/form/wizard_dialog.h"
#include "wizard/form/qt_text.h"

namespace {

// The style boxes and their bits of MainStyle. "Max Box" holds the maximize box and "Min Box"
// the minimize box, so unchecking a box removes the style its label names.
struct TStyleBox {
  QCheckBox* Ui::TGenwright::*Box;
  std::uint16_t Bit;
};
constexpr TStyleBox kStyleBoxes[] = {
    {&Ui::TGenwright::CheckBox15, kStyleCaption},      {&Ui::TGenwright::CheckBox16, kStyleBorder},
    {&Ui::TGenwright::CheckBox20, kStyleMaximizeBox},  {&Ui::TGenwright::CheckBox17, kStyleMinimizeBox},
    {&Ui::TGenwright::CheckBox18, kStyleVScroll},      {&Ui::TGenwright::CheckBox19, kStyleHScroll},
    {&Ui::TGenwright::CheckBox21, kStyleSysMenu},      {&Ui::TGenwright::CheckBox22, kStyleVisible},
    {&Ui::TGenwright::CheckBox23, kStyleDisabled},     {&Ui::TGenwright::CheckBox24, kStyleThickFrame},
    {&Ui::TGenwright::CheckBox25, kStyleClipSiblings}, {&Ui::TGenwright::CheckBox26, kStyleClipChildren},
};

// The background colour buttons by BackColorKind.
constexpr QRadioButton* Ui::TGenwright::*kBackColorButtons[] = {
    &Ui::TGenwright::RadioButton8, &Ui::TGenwright::RadioButton9, &Ui::TGenwright::RadioButton10};

}  // namespace

QColor TGenwright::WndColorValue() const { return Form->WndColor->palette().color(QPalette::Window); }

void TGenwright::PaintWndColor(const QColor& color) {
  QPalette palette = Form->WndColor->palette();
  palette.setColor(QPalette::Window, color);
  Form->WndColor->setPalette(palette);
}

void TGenwright::EvMainWndEnter() {
  Form->Edit9->setText(FromBytes(Text("AppTitle")));
  if (BackColorKind < std::size(kBackColorButtons))
    (Form.get()->*kBackColorButtons[BackColorKind])->setChecked(true);
  for (const TStyleBox& style : kStyleBoxes)
    (Form.get()->*style.Box)->setChecked((MainStyle & style.Bit) != 0);
}

void TGenwright::EvMainWndExit() {
  SetMacro("AppTitle", ToBytes(Form->Edit9->text()));
  for (std::uint8_t kind = 0; kind < std::size(kBackColorButtons); ++kind) {
    if (!(Form.get()->*kBackColorButtons[kind])->isChecked()) continue;
    StoreBackColor(kind, Form->SystemColors->currentIndex(), ColorRefFromQColor(WndColorValue()));
    break;
  }
  std::uint16_t word = 0;
  for (const TStyleBox& style : kStyleBoxes)
    if ((Form.get()->*style.Box)->isChecked()) word = static_cast<std::uint16_t>(word | style.Bit);
  StoreMainStyle(word);
}

void TGenwright::Button5Click() {
  Form->RadioButton8->setChecked(false);
  Form->RadioButton9->setChecked(false);
  Form->RadioButton10->setChecked(true);
  COLORREF color = ColorRefFromQColor(WndColorValue());
  if (EditColors(color, this)) PaintWndColor(QColorFromColorRef(color));
}

void TGenwright::WndColorDblClick() { Button5Click(); }

void TGenwright::SystemColorsChange() {
  Form->RadioButton9->setChecked(true);
  Form->RadioButton8->setChecked(false);
  Form->RadioButton10->setChecked(false);
}

// --- Client pages: the lists keep their selection between visits, the edits show the macros.

namespace {

// In the order each page fills them.
constexpr TEditBinding kMDIDVEdits[] = {
    {&Ui::TGenwright::Edit10, "Descr"},      {&Ui::TGenwright::Edit11, "Filter"},
    {&Ui::TGenwright::Edit12, "Ext"},        {&Ui::TGenwright::Edit13, "VIEW_CLASS"},
    {&Ui::TGenwright::Edit14, "CLIENT_CLASS"}, {&Ui::TGenwright::Edit15, "CHILD_CLASS"}};
constexpr TEditBinding kMDIEdits[] = {
    {&Ui::TGenwright::Edit16, "Descr"},      {&Ui::TGenwright::Edit17, "Filter"},
    {&Ui::TGenwright::Edit18, "Ext"},        {&Ui::TGenwright::Edit19, "VIEW_CLASS"},
    {&Ui::TGenwright::Edit20, "CLIENT_CLASS"}, {&Ui::TGenwright::Edit21, "CHILD_CLASS"}};
constexpr TEditBinding kSDIDVEdits[] = {
    {&Ui::TGenwright::Edit22, "Descr"}, {&Ui::TGenwright::Edit23, "Filter"},
    {&Ui::TGenwright::Edit24, "Ext"},   {&Ui::TGenwright::Edit25, "VIEW_CLASS"}};
constexpr TEditBinding kSDIEdits[] = {
    {&Ui::TGenwright::Edit26, "Descr"}, {&Ui::TGenwright::Edit27, "Filter"},
    {&Ui::TGenwright::Edit28, "Ext"},   {&Ui::TGenwright::Edit29, "VIEW_CLASS"}};
constexpr TEditBinding kDLGEdits[] = {
    {&Ui::TGenwright::Edit30, "VIEW_CLASS"}, {&Ui::TGenwright::Edit31, "DLG_ID"}};

}  // namespace

void TGenwright::ShowMacros(std::span<const TEditBinding> edits) {
  for (const TEditBinding& binding : edits)
    (Form.get()->*binding.Edit)->setText(FromBytes(Text(binding.Macro)));
}

void TGenwright::StoreMacros(std::span<const TEditBinding> edits) {
  for (const TEditBinding& binding : edits)
    SetMacro(binding.Macro, ToBytes((Form.get()->*binding.Edit)->text()));
}

void TGenwright::EvMDIDVEnter() { ShowMacros(kMDIDVEdits); }

void TGenwright::EvMDIDVExit() {
  StoreDocumentView(Form->ComboBox2->currentIndex(), Form->ComboBox3->currentIndex());
  StoreMacros(kMDIDVEdits);
}

void TGenwright::EvMDIEnter() { ShowMacros(kMDIEdits); }

void TGenwright::EvMDIExit() {
  StoreClientClass(Form->ComboBox4->currentIndex());
  StoreMacros(kMDIEdits);
}

void TGenwright::EvSDIDVEnter() { ShowMacros(kSDIDVEdits); }

void TGenwright::EvSDIDVExit() {
  StoreDocumentView(Form->ComboBox5->currentIndex(), Form->ComboBox6->currentIndex());
  StoreMacros(kSDIDVEdits);
}

void TGenwright::EvSDIEnter() { ShowMacros(kSDIEdits); }

void TGenwright::EvSDIExit() {
  // The list takes typed text: a row of the list is its class's name, any other text is the
  // base class as typed.
  SetMacro("CLIENT_BASE_CLASS", ToBytes(Form->ComboBox7->currentText()));
  StoreMacros(kSDIEdits);
}

void TGenwright::EvDLGEnter() {
  ShowMacros(kDLGEdits);
  Form->CheckBox27->setChecked(IsFlagSet("DLGCLIENT_MENU"));
}

void TGenwright::EvDLGExit() {
  StoreMacros(kDLGEdits);
  SetFlag("DLGCLIENT_MENU", Form->CheckBox27->isChecked());
}
