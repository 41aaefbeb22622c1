// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "wizard/options/options.h"

#include <string_view>

#include "platform/paths.h"
#include "platform/win32.h"

TWizardOptions* ActiveWizard = nullptr;

// ORDER: a row's position is its index: ModuleTypeMacros by ModuleType, ArchitectureMacros by
// DocView, StartupMacros by StartupState, ApiTypeMacros by the API type of the application kind,
// the class and header tables by the rows of the pages' lists.
const std::array<const char*, 3> ModuleTypeMacros = {"MODTYPE_EXE", "MODTYPE_DLL", "MODTYPE_CON"};
const std::array<const char*, 4> ApiTypeMacros = {"APITYPE_MDI", "APITYPE_SDI", "APITYPE_DLG",
                                                  "APITYPE_NONE"};
const std::array<const char*, 2> ArchitectureMacros = {"MODTYPE_STANDARD", "MODTYPE_DOCVIEW"};
const char* const WizardKindMacro = "WIZARD_KIND";
const std::array<const char*, 3> StartupMacros = {"OPT_APPL_STARTUP_NORMAL", "OPT_APPL_STARTUP_MIN",
                                                  "OPT_APPL_STARTUP_MAX"};
const std::array<const char*, 5> BarMacros = {"OPT_APPL_DECORATIONS", "OPT_APPL_TOOLBAR",
                                              "OPT_APPL_DOCBAR", "OPT_APPL_USEBARDESCR",
                                              "OPT_APPL_STATUSBAR"};
const std::array<const char*, 2> DocClasses = {"TFileDocument", "TDocument"};
const std::array<const char*, 2> DocHeaders = {"<kez/filedoc.h>", "<kez/docview.h>"};
// ViewClasses, ViewHeaders and ClientClasses are parallel: one row per kind of client.
const std::array<const char*, 7> ViewClasses = {
    "TEditView", "TListView", "TDialogView", "TRichEditView", "TTreeWindowView",
    "TListWindowView", "TWindowView"};
const std::array<const char*, 7> ViewHeaders = {
    "<kez/editview.h>", "<kez/listview.h>", "<kez/docview.h>", "<kez/richedv.h>",
    "<kez/commview.h>", "<kez/commview.h>", "<kez/docview.h>"};
const std::array<const char*, 7> ClientClasses = {
    "TEditFile", "TListBox", "TDialog", "TRichEdit", "TTreeWindow", "TListWindow", "TWindow"};
const std::array<const char*, 20> SystemColorNames = {
    "COLOR_ACTIVEBORDER", "COLOR_ACTIVECAPTION", "COLOR_APPWORKSPACE", "COLOR_BACKGROUND",
    "COLOR_BTNFACE", "COLOR_BTNSHADOW", "COLOR_BTNTEXT", "COLOR_CAPTIONTEXT",
    "COLOR_GRAYTEXT", "COLOR_HIGHLIGHT", "COLOR_HIGHLIGHTTEXT", "COLOR_INACTIVEBORDER",
    "COLOR_INACTIVECAPTION", "COLOR_INACTIVECAPTIONTEXT", "COLOR_MENU", "COLOR_MENUTEXT",
    "COLOR_SCROLLBAR", "COLOR_WINDOW", "COLOR_WINDOWFRAME", "COLOR_WINDOWTEXT",
};
// By row of SystemColorNames.
const std::array<const char*, 20> SystemColorRoles = {
    "Window",           // COLOR_ACTIVEBORDER
    "Highlight",        // COLOR_ACTIVECAPTION
    "Dark",             // COLOR_APPWORKSPACE
    "Shadow",           // COLOR_BACKGROUND
    "Button",           // COLOR_BTNFACE
    "Dark",             // COLOR_BTNSHADOW
    "ButtonText",       // COLOR_BTNTEXT
    "HighlightedText",  // COLOR_CAPTIONTEXT
    "PlaceholderText",  // COLOR_GRAYTEXT
    "Highlight",        // COLOR_HIGHLIGHT
    "HighlightedText",  // COLOR_HIGHLIGHTTEXT
    "Window",           // COLOR_INACTIVEBORDER
    "Mid",              // COLOR_INACTIVECAPTION
    "WindowText",       // COLOR_INACTIVECAPTIONTEXT
    "Window",           // COLOR_MENU
    "WindowText",       // COLOR_MENUTEXT
    "Midlight",         // COLOR_SCROLLBAR
    "Base",             // COLOR_WINDOW
    "Shadow",           // COLOR_WINDOWFRAME
    "Text",             // COLOR_WINDOWTEXT
};

namespace {

constexpr const char* kFlagOn = "-1";
constexpr const char* kFlagOff = "0";

// The document template style every generated program gets; DocStyle is not consulted.
constexpr const char* kDocStyleText = "dtAutoDelete | dtUpdateDir | dtOverwritePrompt";

struct StyleName {
  std::uint16_t Bit;
  const char* Name;
};

// Styles the generated main window has unless the word clears them, in the order they are
// listed in the remove list.
constexpr StyleName kDefaultOnStyles[] = {
    {kStyleCaption, "WS_CAPTION"},         {kStyleBorder, "WS_BORDER"},
    {kStyleMaximizeBox, "WS_MAXIMIZEBOX"}, {kStyleMinimizeBox, "WS_MINIMIZEBOX"},
    {kStyleClipChildren, "WS_CLIPCHILDREN"}, {kStyleThickFrame, "WS_THICKFRAME"},
    {kStyleSysMenu, "WS_SYSMENU"},         {kStyleVisible, "WS_VISIBLE"},
};

// Styles it lacks unless the word sets them, in the order of the add list.
constexpr StyleName kDefaultOffStyles[] = {
    {kStyleClipSiblings, "WS_CLIPSIBLINGS"}, {kStyleDisabled, "WS_DISABLED"},
    {kStyleHScroll, "WS_HSCROLL"},           {kStyleVScroll, "WS_VSCROLL"},
};

// The names of the styles whose bit in word equals wanted, joined by "|".
template <std::size_t N>
std::string StyleList(const StyleName (&styles)[N], std::uint16_t word, bool wanted) {
  std::string list;
  for (const StyleName& style : styles) {
    if (((word & style.Bit) != 0) != wanted) continue;
    if (!list.empty()) list += '|';
    list += style.Name;
  }
  return list;
}

// The text between prefix and suffix when text is exactly prefix + inner + suffix.
bool Unwrap(std::string_view text, std::string_view prefix, std::string_view suffix, std::string_view& inner) {
  if (text.size() < prefix.size() + suffix.size() || !text.starts_with(prefix) || !text.ends_with(suffix))
    return false;
  inner = text.substr(prefix.size(), text.size() - prefix.size() - suffix.size());
  return true;
}

// The bits of the styles named in a "|"-joined list ("0" names none), blanks around a name left
// out.
std::uint16_t StyleBits(std::string_view list) {
  std::uint16_t bits = 0;
  const auto add = [&bits](std::string_view name, const auto& styles) {
    for (const StyleName& style : styles)
      if (name == style.Name) bits = static_cast<std::uint16_t>(bits | style.Bit);
  };
  while (true) {
    const std::size_t bar = list.find('|');
    std::string_view name = list.substr(0, bar);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    add(name, kDefaultOnStyles);
    add(name, kDefaultOffStyles);
    if (bar == std::string_view::npos) return bits;
    list.remove_prefix(bar + 1);
  }
}

// The directory of the module that holds this code: the expert library in the IDE, the program
// itself in the command-line tool. Left whole when the name holds no separator.
std::string OwnModuleDirectory() {
  static const char anchor = 0;
  char fileName[4096] = {};  // a whole Linux path, not Win32's 260 characters
  GetModuleFileNameA(&anchor, fileName, sizeof fileName);
  std::string directory = fileName;
  const std::size_t cut = FindLastSeparator(directory);
  if (cut != std::string::npos) directory.erase(cut);
  return directory;
}

}  // namespace

std::int8_t ApplicationKind(TKindChoice choice, bool docView) {
  switch (choice) {
    case kChooseSDI: return docView ? kSDIDocView : kSDI;
    case kChooseDialog: return kDialogClient;
    case kChooseEmpty: return kEmptyProject;
    case kChooseMDI: case kKindChoiceCount: break;
  }
  return docView ? kMDIDocView : kMDI;
}

int KindChoiceOf(std::int8_t apiType) {
  switch (apiType) {
    case kMDIDocView: case kMDI: return kChooseMDI;
    case kSDIDocView: case kSDI: return kChooseSDI;
    case kDialogClient: return kChooseDialog;
    case kEmptyProject: return kChooseEmpty;
    default: return -1;
  }
}

TWizardOptions::TWizardOptions() { ActiveWizard = this; }

TWizardOptions::~TWizardOptions() {
  if (ActiveWizard == this) ActiveWizard = nullptr;
}

void TWizardOptions::SetMacro(const std::string& name, const std::string& text) {
  CodeGenerator.SetMacro(name, text);
}

bool TWizardOptions::GetMacro(const std::string& name, std::string& text) const {
  return CodeGenerator.GetMacro(name, text);
}

void TWizardOptions::SetFlag(const std::string& name, bool on) {
  SetMacro(name, on ? kFlagOn : kFlagOff);
}

bool TWizardOptions::IsFlagSet(const std::string& name) const {
  std::string text;
  return GetMacro(name, text) && text == kFlagOn;
}

void TWizardOptions::ResetTypeMacros() {
  for (const char* name : ModuleTypeMacros) SetFlag(name, false);
  ResetKindMacros();
}

void TWizardOptions::ResetKindMacros() {
  for (const char* name : ApiTypeMacros) SetFlag(name, false);
  for (const char* name : ArchitectureMacros) SetFlag(name, false);
}

void TWizardOptions::UpdateTypeMacros(const std::string& appNameText) {
  // A library or a console program has no API type, architecture or client class.
  if (ModuleType != 0) return;
  const int apiRow = KindChoiceOf(ApiType);
  if (apiRow >= 0) SetFlag(ApiTypeMacros[apiRow], true);
  SetFlag(ArchitectureMacros[DocView ? 1 : 0], true);
  if (!KeepsViewClass(appNameText)) SetMacro("VIEW_CLASS", "T" + appNameText + (DocView ? "View" : "Window"));
  SetClientBaseClass(ApiType, ViewIndex, DocView);
}

void TWizardOptions::KeepWizardKind() {
  if (ModuleType == 0) return;
  const int apiRow = KindChoiceOf(ApiType);
  SetMacro(WizardKindMacro, std::string(apiRow >= 0 ? ApiTypeMacros[apiRow] + std::string(" ") : "") +
                                ArchitectureMacros[DocView ? 1 : 0]);
}

void TWizardOptions::SetClientBaseClass(int kind, int row, bool docView) {
  if (kind == kDialogClient) {
    SetMacro("CLIENT_BASE_CLASS", docView ? "TRichEditView" : "TRichEdit");
    return;
  }
  // A row outside the tables names no class; the macro keeps its text.
  if (row < 0 || static_cast<std::size_t>(row) >= ViewClasses.size()) return;
  SetMacro("CLIENT_BASE_CLASS", docView ? ViewClasses[row] : ClientClasses[row]);
}

void TWizardOptions::ComposeMainStyle(std::uint16_t word) {
  const std::string removed = StyleList(kDefaultOnStyles, word, false);
  const std::string added = StyleList(kDefaultOffStyles, word, true);
  if (removed.empty() && added.empty()) {
    SetFlag("OPT_APPL_OVERRIDE_ATTR", false);
    SetMacro("MAINWIN_ATTR", "");
    return;
  }
  SetFlag("OPT_APPL_OVERRIDE_ATTR", true);
  SetMacro("MAINWIN_ATTR", "frame->ModifyStyle(" + (removed.empty() ? "0" : removed) + "," +
                               (added.empty() ? "0" : added) + ");");
}

std::uint16_t MainStyleOf(const std::string& mainWinAttr) {
  std::string_view lists;
  if (!Unwrap(mainWinAttr, "frame->ModifyStyle(", ");", lists)) return kDefaultMainStyle;
  const std::size_t comma = lists.find(',');
  if (comma == std::string_view::npos) return kDefaultMainStyle;
  const std::uint16_t removed = StyleBits(lists.substr(0, comma));
  const std::uint16_t added = StyleBits(lists.substr(comma + 1));
  return static_cast<std::uint16_t>((kDefaultMainStyle & ~removed) | added);
}

void TWizardOptions::SetDocStyle() { SetMacro("DOC_STYLE", kDocStyleText); }

void TWizardOptions::InitApp(const std::string& appNameText) {
  ViewIndex = 0;
  ModuleType = 0;
  DocView = true;
  ApiType = kMDIDocView;
  StartupState = 0;

  for (const char* name : StartupMacros) SetFlag(name, false);
  SetFlag(StartupMacros[StartupState], true);

  for (const char* name : BarMacros) SetFlag(name, true);
  SetFlag("OPT_APPL_3DCONTROL", false);
  for (const char* name : {"OPT_APPL_ABOUTBOX", "OPT_APPL_DRAGDROP", "OPT_APPL_MAIL", "OPT_APPL_MRU",
                           "OPT_APPL_PRINTING", "OPT_APPL_REGISTRY", "OPT_APPL_HELP"})
    SetFlag(name, true);

  BackColorKind = 0;
  MainStyle = kDefaultMainStyle;
  ComposeMainStyle(MainStyle);

  SetMacro("BIN_DIRECTORY", OwnModuleDirectory());

  SetMacro("KEZROOT", "C:KEZ");
  SetMacro("HelpFile", "help");
  SetMacro("APP_CLASS", "TMyApplication");
  SetMacro("ABOUT_DLG", "TAboutDialog");
  SetFlag("OPT_APPL_COMMENT", true);
  SetMacro("Version", "1.0");
  SetMacro("RCVersion", "1.0");
  SetMacro("Copyright", "Copyright 1999. All Rights reserved.");
  SetMacro("Description", "KEZ Vamo Application");
  SetMacro("Author", "Author");
  SetMacro("CompanyName", "KEZ Vamo");
  SetMacro("AppTitle", "KEZ Vamo Application");

  SetFlag("HM_NOTE", false);
  SetMacro("HM_FILE_OEM", "target");
  SetMacro("root_oem", "target");

  DocStyle = 7;
  SetDocStyle();

  UpdateTypeMacros(appNameText);

  SetFlag("OPT_APPL_SETBKCOLOR", false);
  SetMacro("BACKCOLOR", "TColor::None");
  SetFlag("OPT_APPL_OVERRIDE_ATTR", false);
  SetMacro("MAINWIN_ATTR", "");

  SetFlag("OPT_FILTER_ALLFILES", true);
  SetMacro("DOC_CLASS", DocClasses[0]);
  SetMacro("BASEDOC_CLASS", DocClasses[0]);
  SetMacro("BASEDOC_HDR", DocHeaders[0]);
  SetMacro("BASEVIEW_HDR", ViewHeaders[0]);

  SetMacro("Ext", "txt");
  SetMacro("Descr", "All Files");
  SetMacro("Filter", "*.*");

  SetFlag("DLGCLIENT_MENU", false);
  SetMacro("DLG_ID", "IDD_CLIENT");
  SetMacro("CHILD_CLASS", "MyChild");
  SetMacro("CLIENT_CLASS", "MyClient");

  for (const char* name : {"OPT_APPL_OLE", "OPT_APPL_OLE_AUTO", "OPT_OLE_CONTAINER",
                           "OPT_OLE_SERVER", "OPT_OLE_BOTH"})
    SetFlag(name, false);
  SetMacro("OLE_GUID", "1234-1234-1234-1234-123");

  SetMacro("Target", "Target");
  SetMacro("Project", "Project");
  SetMacro("AboutText", "About this Application");
}
