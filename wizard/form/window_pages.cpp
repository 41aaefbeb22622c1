// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "wizard/form/window_pages.h"

#include <iterator>
#include <utility>

#include "ide/window_names.h"
#include "ui_wizard_dialog.h"
#include "wizard/advanced/colors.h"
#include "wizard/form/edit_binding.h"
#include "wizard/form/qt_text.h"
#include "wizard/options/options.h"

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

// ORDER: the background colour buttons, by BackColorKind.
constexpr QRadioButton* Ui::TGenwright::*kBackColorButtons[] = {
    &Ui::TGenwright::RadioButton8, &Ui::TGenwright::RadioButton9, &Ui::TGenwright::RadioButton10};

}  // namespace

QColor TMainWndPage::WndColorValue() const { return Form.WndColor->palette().color(QPalette::Window); }

void TMainWndPage::PaintWndColor(const QColor& color) {
  QPalette palette = Form.WndColor->palette();
  palette.setColor(QPalette::Window, color);
  Form.WndColor->setPalette(palette);
}

void TMainWndPage::EvMainWndEnter() {
  Form.Edit9->setText(FromBytes(Text("AppTitle")));
  if (Options.BackColorKind < std::size(kBackColorButtons))
    (Form.*kBackColorButtons[Options.BackColorKind])->setChecked(true);
  for (const TStyleBox& style : kStyleBoxes)
    (Form.*style.Box)->setChecked((Options.MainStyle & style.Bit) != 0);
}

void TMainWndPage::EvMainWndExit() {
  Options.SetMacro("AppTitle", ToBytes(Form.Edit9->text()));
  for (std::uint8_t kind = 0; kind < std::size(kBackColorButtons); ++kind) {
    if (!(Form.*kBackColorButtons[kind])->isChecked()) continue;
    Options.StoreBackColor(kind, ChosenRow(*Form.SystemColors, SystemColorNames), ColorRefFromQColor(WndColorValue()));
    break;
  }
  std::uint16_t word = 0;
  for (const TStyleBox& style : kStyleBoxes)
    if ((Form.*style.Box)->isChecked()) word = static_cast<std::uint16_t>(word | style.Bit);
  Options.StoreMainStyle(word);
}

void TMainWndPage::ShowBackColor() {
  const TBackColor colour = BackColorOf(Text("BACKCOLOR"));
  if (colour.Kind == 1) ChooseRow(*Form.SystemColors, SystemColorNames[static_cast<std::size_t>(colour.SystemColorRow)]);
  if (colour.Kind == 2) PaintWndColor(QColorFromColorRef(colour.ColorRef));
}

void TMainWndPage::Button5Click() {
  Form.RadioButton8->setChecked(false);
  Form.RadioButton9->setChecked(false);
  Form.RadioButton10->setChecked(true);
  if (const std::optional<QColor> answer = std::exchange(ColourAnswer, std::nullopt)) {
    PaintWndColor(*answer);
    return;
  }
  COLORREF color = ColorRefFromQColor(WndColorValue());
  if (EditColors(color, &Owner)) PaintWndColor(QColorFromColorRef(color));
}

void TMainWndPage::WndColorDblClick() { Button5Click(); }

void TMainWndPage::SystemColorsChange() {
  Form.RadioButton9->setChecked(true);
  Form.RadioButton8->setChecked(false);
  Form.RadioButton10->setChecked(false);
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

void TClientPages::ShowClientLists() {
  const std::string client = Text("CLIENT_BASE_CLASS");
  const std::string document = Text("DOC_CLASS");
  switch (Options.ApiType) {
    case kMDIDocView:
      ChooseRow(*Form.ComboBox2, client);
      ChooseRow(*Form.ComboBox3, document);
      break;
    case kMDI:
      ChooseRow(*Form.ComboBox4, client);
      break;
    case kSDIDocView:
      ChooseRow(*Form.ComboBox5, client);
      ChooseRow(*Form.ComboBox6, document);
      break;
    case kSDI:
      if (!ChooseRow(*Form.ComboBox7, client)) Form.ComboBox7->setEditText(FromBytes(client));
      break;
    default:
      break;  // the dialog client and the empty project have no list of classes
  }
}

void TClientPages::EvMDIDVEnter() { ShowMacros(kMDIDVEdits); }

void TClientPages::EvMDIDVExit() {
  Options.StoreDocumentView(ChosenRow(*Form.ComboBox2, ViewClasses), ChosenRow(*Form.ComboBox3, DocClasses));
  StoreMacros(kMDIDVEdits);
}

void TClientPages::EvMDIEnter() { ShowMacros(kMDIEdits); }

void TClientPages::EvMDIExit() {
  Options.StoreClientClass(ChosenRow(*Form.ComboBox4, ClientClasses));
  StoreMacros(kMDIEdits);
}

void TClientPages::EvSDIDVEnter() { ShowMacros(kSDIDVEdits); }

void TClientPages::EvSDIDVExit() {
  Options.StoreDocumentView(ChosenRow(*Form.ComboBox5, ViewClasses), ChosenRow(*Form.ComboBox6, DocClasses));
  StoreMacros(kSDIDVEdits);
}

void TClientPages::EvSDIEnter() { ShowMacros(kSDIEdits); }

void TClientPages::EvSDIExit() {
  // The list takes typed text: the text of one of its rows is the class that row stands for, any
  // other text is the base class as typed.
  const QString typed = Form.ComboBox7->currentText();
  const int shown = Form.ComboBox7->findText(typed, Qt::MatchExactly | Qt::MatchCaseSensitive);
  Options.SetMacro("CLIENT_BASE_CLASS", ToBytes(shown >= 0 ? Form.ComboBox7->itemData(shown, kWizardListKeyRole).toString() : typed));
  StoreMacros(kSDIEdits);
}

void TClientPages::EvDLGEnter() {
  ShowMacros(kDLGEdits);
  Form.CheckBox27->setChecked(Options.IsFlagSet("DLGCLIENT_MENU"));
}

void TClientPages::EvDLGExit() {
  StoreMacros(kDLGEdits);
  Options.SetFlag("DLGCLIENT_MENU", Form.CheckBox27->isChecked());
}
