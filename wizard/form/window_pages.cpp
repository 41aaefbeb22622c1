// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "wizard/form/window_pages.h"

#include <iterator>
#include <utility>

#include "ide/window_names.h"
#include "ui_dlg_client.h"
#include "ui_mdi_client.h"
#include "ui_mdidv_client.h"
#include "ui_sdi_class.h"
#include "ui_sdidv_class.h"
#include "ui_wizard_dialog.h"
#include "wizard/advanced/colors.h"
#include "wizard/form/client_forms.h"
#include "wizard/form/edit_binding.h"
#include "wizard/form/qt_text.h"
#include "wizard/options/options.h"

namespace {

// The style boxes and their bits of MainStyle. "Max Box" holds the maximize box and "Min Box"
// the minimize box, so unchecking a box removes the style its label names.
struct TStyleBox {
  // The box is named by a pointer to member and looked up in Form when used.
  QCheckBox* Ui::TGenwright::*Box;
  std::uint16_t Bit;
};
// EvMainWndEnter reads the table from bits to boxes and EvMainWndExit from boxes to bits. A style
// bit without a row here is not shown, and is 0 in the word built on leaving.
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

// The chosen colour has no field of its own: it lives in the control's palette, where
// PaintWndColor puts it. Both must use the same palette role.
QColor TMainWndPage::WndColorValue() const { return Form.WndColor->palette().color(QPalette::Window); }

void TMainWndPage::PaintWndColor(const QColor& color) {
  QPalette palette = Form.WndColor->palette();
  palette.setColor(QPalette::Window, color);
  Form.WndColor->setPalette(palette);
}

void TMainWndPage::EvMainWndEnter() {
  Form.Edit9->setText(FromBytes(Text("AppTitle")));
  // A kind without a button leaves the three buttons as they are.
  if (Options.BackColorKind < std::size(kBackColorButtons))
    (Form.*kBackColorButtons[Options.BackColorKind])->setChecked(true);
  for (const TStyleBox& style : kStyleBoxes)
    (Form.*style.Box)->setChecked((Options.MainStyle & style.Bit) != 0);
}

void TMainWndPage::EvMainWndExit() {
  Options.SetMacro("AppTitle", ToBytes(Form.Edit9->text()));
  for (std::uint8_t kind = 0; kind < std::size(kBackColorButtons); ++kind) {
    if (!(Form.*kBackColorButtons[kind])->isChecked()) continue;
    // The row and the colour are handed over for each kind, and the kind tells which one counts.
    // ChosenRow gives -1 when no system colour is chosen. If no button is checked, this call is
    // not reached and the stored background stays.
    Options.StoreBackColor(kind, ChosenRow(*Form.SystemColors, SystemColorNames), ColorRefFromQColor(WndColorValue()));
    break;
  }
  std::uint16_t word = 0;
  // The word starts from 0, so an unchecked box clears its bit. The cast is there because | works
  // on int.
  for (const TStyleBox& style : kStyleBoxes)
    if ((Form.*style.Box)->isChecked()) word = static_cast<std::uint16_t>(word | style.Bit);
  Options.StoreMainStyle(word);
}

// Restores the controls beside the buttons from the BACKCOLOR macro: kind 1 chooses a row of the
// system colours, kind 2 paints the user's own colour, and other kinds change nothing. The buttons
// themselves are set by EvMainWndEnter.
void TMainWndPage::ShowBackColor() {
  const TBackColor colour = BackColorOf(Text("BACKCOLOR"));
  // The row indexes the table directly, so kind 1 has to come with a row inside it.
  if (colour.Kind == 1) ChooseRow(*Form.SystemColors, SystemColorNames[static_cast<std::size_t>(colour.SystemColorRow)]);
  if (colour.Kind == 2) PaintWndColor(QColorFromColorRef(colour.ColorRef));
}

void TMainWndPage::Button5Click() {
  // The own colour is selected before a colour is asked for, so the button stays switched even
  // when EditColors answers false and the old colour is kept.
  Form.RadioButton8->setChecked(false);
  Form.RadioButton9->setChecked(false);
  Form.RadioButton10->setChecked(true);
  // Takes a colour supplied in advance and empties ColourAnswer in the same step, so it serves one
  // click; the next click opens the dialog.
  if (const std::optional<QColor> answer = std::exchange(ColourAnswer, std::nullopt)) {
    PaintWndColor(*answer);
    return;
  }
  // The variable goes in as the colour shown now and comes back as the chosen one.
  COLORREF color = ColorRefFromQColor(WndColorValue());
  if (EditColors(color, &Owner)) PaintWndColor(QColorFromColorRef(color));
}

void TMainWndPage::WndColorDblClick() { Button5Click(); }

void TMainWndPage::SystemColorsChange() {
  // Picking a system colour implies kind 1, whose button is the second in kBackColorButtons.
  Form.RadioButton9->setChecked(true);
  Form.RadioButton8->setChecked(false);
  Form.RadioButton10->setChecked(false);
}

// --- Client pages: the lists keep their selection between visits, the edits show the macros.

namespace {

// In the order each page fills them.
constexpr TEditBinding<Ui::TMDIDVClient> kMDIDVEdits[] = {
    {&Ui::TMDIDVClient::Edit10, "Descr"},      {&Ui::TMDIDVClient::Edit11, "Filter"},
    {&Ui::TMDIDVClient::Edit12, "Ext"},        {&Ui::TMDIDVClient::Edit13, "VIEW_CLASS"},
    {&Ui::TMDIDVClient::Edit14, "CLIENT_CLASS"}, {&Ui::TMDIDVClient::Edit15, "CHILD_CLASS"}};
// Names the same macros as the MDIDV table. The pages share the answers, so a text stored by one
// page shows up on another after the application kind is changed.
constexpr TEditBinding<Ui::TMDIClient> kMDIEdits[] = {
    {&Ui::TMDIClient::Edit16, "Descr"},      {&Ui::TMDIClient::Edit17, "Filter"},
    {&Ui::TMDIClient::Edit18, "Ext"},        {&Ui::TMDIClient::Edit19, "VIEW_CLASS"},
    {&Ui::TMDIClient::Edit20, "CLIENT_CLASS"}, {&Ui::TMDIClient::Edit21, "CHILD_CLASS"}};
constexpr TEditBinding<Ui::TSDIDVClass> kSDIDVEdits[] = {
    {&Ui::TSDIDVClass::Edit22, "Descr"}, {&Ui::TSDIDVClass::Edit23, "Filter"},
    {&Ui::TSDIDVClass::Edit24, "Ext"},   {&Ui::TSDIDVClass::Edit25, "VIEW_CLASS"}};
constexpr TEditBinding<Ui::TSDIClass> kSDIEdits[] = {
    {&Ui::TSDIClass::Edit26, "Descr"}, {&Ui::TSDIClass::Edit27, "Filter"},
    {&Ui::TSDIClass::Edit28, "Ext"},   {&Ui::TSDIClass::Edit29, "VIEW_CLASS"}};
// VIEW_CLASS is shared with the other client pages; DLG_ID is used by this one alone.
constexpr TEditBinding<Ui::TDlgClient> kDLGEdits[] = {
    {&Ui::TDlgClient::Edit30, "VIEW_CLASS"}, {&Ui::TDlgClient::Edit31, "DLG_ID"}};

}  // namespace

// Touches the page of the current kind and no other, because asking Pages for a page builds it. A
// class without a row in its list leaves the selection as it was.
void TClientPages::ShowClientLists() {
  const std::string client = Text("CLIENT_BASE_CLASS");
  const std::string document = Text("DOC_CLASS");
  switch (Options.ApiType) {
    case kMDIDocView:
      ChooseRow(*Pages.MDIDV().ComboBox2, client);
      ChooseRow(*Pages.MDIDV().ComboBox3, document);
      break;
    case kMDI:
      ChooseRow(*Pages.MDI().ComboBox4, client);
      break;
    case kSDIDocView:
      ChooseRow(*Pages.SDIDV().ComboBox5, client);
      ChooseRow(*Pages.SDIDV().ComboBox6, document);
      break;
    case kSDI:
      // This list is editable, so a class that matches no row is shown as typed text. EvSDIExit
      // reads it back in the same way.
      if (!ChooseRow(*Pages.SDI().ComboBox7, client)) Pages.SDI().ComboBox7->setEditText(FromBytes(client));
      break;
    default:
      break;  // the dialog client and the empty project have no list of classes
  }
}

void TClientPages::EvMDIDVEnter() { ShowMacros(Pages.MDIDV(), kMDIDVEdits); }

void TClientPages::EvMDIDVExit() {
  const Ui::TMDIDVClient& page = Pages.MDIDV();
  // The chosen rows are turned into rows of the model's tables, -1 for none. The edits are stored
  // afterwards, so their text stands in any macro that both calls write.
  Options.StoreDocumentView(ChosenRow(*page.ComboBox2, ViewClasses), ChosenRow(*page.ComboBox3, DocClasses));
  StoreMacros(page, kMDIDVEdits);
}

void TClientPages::EvMDIEnter() { ShowMacros(Pages.MDI(), kMDIEdits); }

void TClientPages::EvMDIExit() {
  const Ui::TMDIClient& page = Pages.MDI();
  // The list goes before the edits here too, for the same reason as in EvMDIDVExit.
  Options.StoreClientClass(ChosenRow(*page.ComboBox4, ClientClasses));
  StoreMacros(page, kMDIEdits);
}

void TClientPages::EvSDIDVEnter() { ShowMacros(Pages.SDIDV(), kSDIDVEdits); }

void TClientPages::EvSDIDVExit() {
  const Ui::TSDIDVClass& page = Pages.SDIDV();
  // Uses the same two model tables as the MDI document/view page, so a row number means the same
  // class for both.
  Options.StoreDocumentView(ChosenRow(*page.ComboBox5, ViewClasses), ChosenRow(*page.ComboBox6, DocClasses));
  StoreMacros(page, kSDIDVEdits);
}

void TClientPages::EvSDIEnter() { ShowMacros(Pages.SDI(), kSDIEdits); }

void TClientPages::EvSDIExit() {
  // The list takes typed text: the text of one of its rows is the class that row stands for, any
  // other text is the base class as typed.
  const QComboBox& list = *Pages.SDI().ComboBox7;
  const QString typed = list.currentText();
  // Looks for the typed text among the visible labels, with exact case. If a row reads "TFoo",
  // typing "tfoo" finds nothing and is stored as typed.
  const int shown = list.findText(typed, Qt::MatchExactly | Qt::MatchCaseSensitive);
  // A found row is stored by its key, which may differ from its label. ShowClientLists looks for
  // that key when it chooses the row again.
  Options.SetMacro("CLIENT_BASE_CLASS", ToBytes(shown >= 0 ? list.itemData(shown, kWizardListKeyRole).toString() : typed));
  StoreMacros(Pages.SDI(), kSDIEdits);
}

void TClientPages::EvDLGEnter() {
  ShowMacros(Pages.Dlg(), kDLGEdits);
  // The check box stands for a flag and not a text, so the edit table cannot carry it and it is
  // handled apart, here and in EvDLGExit.
  Pages.Dlg().CheckBox27->setChecked(Options.IsFlagSet("DLGCLIENT_MENU"));
}

void TClientPages::EvDLGExit() {
  StoreMacros(Pages.Dlg(), kDLGEdits);
  Options.SetFlag("DLGCLIENT_MENU", Pages.Dlg().CheckBox27->isChecked());
}
