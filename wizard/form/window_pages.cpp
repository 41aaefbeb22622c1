// The main-window page and the five client pages, with the colour controls of the main-window
// page.
#include <cstdio>

#include "ui_genwright.h"
#include "wizard/advanced/colors.h"
#include "wizard/form/genwright.h"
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

// The row of rows that list has selected; row 0 when it has none.
template <class Rows> std::size_t SelectedRow(const QComboBox* list, const Rows& rows) {
  const int index = list->currentIndex();
  return index >= 0 && static_cast<std::size_t>(index) < rows.size() ? static_cast<std::size_t>(index) : 0;
}

}  // namespace

QColor TGenwright::WndColorValue() const { return Form->WndColor->palette().color(QPalette::Window); }

void TGenwright::PaintWndColor(const QColor& color) {
  QPalette palette = Form->WndColor->palette();
  palette.setColor(QPalette::Window, color);
  Form->WndColor->setPalette(palette);
}

void TGenwright::EvMainWndEnter() {
  Form->Edit9->setText(FromBytes(Text("AppTitle")));
  switch (BackColorKind) {
    case 0: Form->RadioButton8->setChecked(true); break;
    case 1: Form->RadioButton9->setChecked(true); break;
    case 2: Form->RadioButton10->setChecked(true); break;
    default: break;
  }
  for (const TStyleBox& style : kStyleBoxes)
    (Form.get()->*style.Box)->setChecked((MainStyle & style.Bit) != 0);
}

void TGenwright::EvMainWndExit() {
  SetMacro("AppTitle", ToBytes(Form->Edit9->text()));
  if (Form->RadioButton8->isChecked()) {
    BackColorKind = 0;
    SetFlag("OPT_APPL_SETBKCOLOR", false);
  } else if (Form->RadioButton9->isChecked()) {
    BackColorKind = 1;
    SetFlag("OPT_APPL_SETBKCOLOR", true);
    SetMacro("BACKCOLOR", std::string("GetSysColor(") +
                              SystemColorNames[SelectedRow(Form->SystemColors, SystemColorNames)] + ")");
  } else if (Form->RadioButton10->isChecked()) {
    BackColorKind = 2;
    SetFlag("OPT_APPL_SETBKCOLOR", true);
    char text[32];
    std::snprintf(text, sizeof text, "TColor(0x%06X)", ColorRefFromQColor(WndColorValue()));
    SetMacro("BACKCOLOR", text);
  }
  MainStyle = 0;
  for (const TStyleBox& style : kStyleBoxes)
    if ((Form.get()->*style.Box)->isChecked()) MainStyle = static_cast<std::uint16_t>(MainStyle | style.Bit);
  ComposeMainStyle(MainStyle);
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

void TGenwright::EvMDIDVEnter() {
  Form->Edit10->setText(FromBytes(Text("Descr")));
  Form->Edit11->setText(FromBytes(Text("Filter")));
  Form->Edit12->setText(FromBytes(Text("Ext")));
  Form->Edit13->setText(FromBytes(Text("VIEW_CLASS")));
  Form->Edit14->setText(FromBytes(Text("CLIENT_CLASS")));
  Form->Edit15->setText(FromBytes(Text("CHILD_CLASS")));
}

void TGenwright::EvMDIDVExit() {
  const std::size_t view = SelectedRow(Form->ComboBox2, ViewClasses);
  const std::size_t document = SelectedRow(Form->ComboBox3, DocClasses);
  SetMacro("CLIENT_BASE_CLASS", ViewClasses[view]);
  SetMacro("BASEVIEW_HDR", ViewHeaders[view]);
  SetMacro("DOC_CLASS", DocClasses[document]);
  SetMacro("BASEDOC_CLASS", DocClasses[document]);
  SetMacro("BASEDOC_HDR", DocHeaders[document]);
  SetMacro("Descr", ToBytes(Form->Edit10->text()));
  SetMacro("Filter", ToBytes(Form->Edit11->text()));
  SetMacro("Ext", ToBytes(Form->Edit12->text()));
  SetMacro("VIEW_CLASS", ToBytes(Form->Edit13->text()));
  SetMacro("CLIENT_CLASS", ToBytes(Form->Edit14->text()));
  SetMacro("CHILD_CLASS", ToBytes(Form->Edit15->text()));
}

void TGenwright::EvMDIEnter() {
  Form->Edit16->setText(FromBytes(Text("Descr")));
  Form->Edit17->setText(FromBytes(Text("Filter")));
  Form->Edit18->setText(FromBytes(Text("Ext")));
  Form->Edit19->setText(FromBytes(Text("VIEW_CLASS")));
  Form->Edit20->setText(FromBytes(Text("CLIENT_CLASS")));
  Form->Edit21->setText(FromBytes(Text("CHILD_CLASS")));
}

void TGenwright::EvMDIExit() {
  SetMacro("CLIENT_BASE_CLASS", ClientClasses[SelectedRow(Form->ComboBox4, ClientClasses)]);
  SetMacro("Descr", ToBytes(Form->Edit16->text()));
  SetMacro("Filter", ToBytes(Form->Edit17->text()));
  SetMacro("Ext", ToBytes(Form->Edit18->text()));
  SetMacro("VIEW_CLASS", ToBytes(Form->Edit19->text()));
  SetMacro("CLIENT_CLASS", ToBytes(Form->Edit20->text()));
  SetMacro("CHILD_CLASS", ToBytes(Form->Edit21->text()));
}

void TGenwright::EvSDIDVEnter() {
  Form->Edit22->setText(FromBytes(Text("Descr")));
  Form->Edit23->setText(FromBytes(Text("Filter")));
  Form->Edit24->setText(FromBytes(Text("Ext")));
  Form->Edit25->setText(FromBytes(Text("VIEW_CLASS")));
}

void TGenwright::EvSDIDVExit() {
  const std::size_t view = SelectedRow(Form->ComboBox5, ViewClasses);
  const std::size_t document = SelectedRow(Form->ComboBox6, DocClasses);
  SetMacro("CLIENT_BASE_CLASS", ViewClasses[view]);
  SetMacro("BASEVIEW_HDR", ViewHeaders[view]);
  SetMacro("DOC_CLASS", DocClasses[document]);
  SetMacro("BASEDOC_CLASS", DocClasses[document]);
  SetMacro("BASEDOC_HDR", DocHeaders[document]);
  SetMacro("Descr", ToBytes(Form->Edit22->text()));
  SetMacro("Filter", ToBytes(Form->Edit23->text()));
  SetMacro("Ext", ToBytes(Form->Edit24->text()));
  SetMacro("VIEW_CLASS", ToBytes(Form->Edit25->text()));
}

void TGenwright::EvSDIEnter() {
  Form->Edit26->setText(FromBytes(Text("Descr")));
  Form->Edit27->setText(FromBytes(Text("Filter")));
  Form->Edit28->setText(FromBytes(Text("Ext")));
  Form->Edit29->setText(FromBytes(Text("VIEW_CLASS")));
}

void TGenwright::EvSDIExit() {
  // The list takes typed text: a class of the list stands for its row, any other text is the
  // base class as typed.
  const std::string typed = ToBytes(Form->ComboBox7->currentText());
  const int row = Form->ComboBox7->findText(Form->ComboBox7->currentText(),
                                            Qt::MatchExactly | Qt::MatchCaseSensitive);
  SetMacro("CLIENT_BASE_CLASS", row >= 0 ? std::string(ClientClasses[static_cast<std::size_t>(row)]) : typed);
  SetMacro("Descr", ToBytes(Form->Edit26->text()));
  SetMacro("Filter", ToBytes(Form->Edit27->text()));
  SetMacro("Ext", ToBytes(Form->Edit28->text()));
  SetMacro("VIEW_CLASS", ToBytes(Form->Edit29->text()));
}

void TGenwright::EvDLGEnter() {
  Form->Edit30->setText(FromBytes(Text("VIEW_CLASS")));
  Form->Edit31->setText(FromBytes(Text("DLG_ID")));
  Form->CheckBox27->setChecked(IsFlagSet("DLGCLIENT_MENU"));
}

void TGenwright::EvDLGExit() {
  SetMacro("VIEW_CLASS", ToBytes(Form->Edit30->text()));
  SetMacro("DLG_ID", ToBytes(Form->Edit31->text()));
  SetFlag("DLGCLIENT_MENU", Form->CheckBox27->isChecked());
}
