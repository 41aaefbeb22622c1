// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// The eight kinds of project, and feature sets switched off, generated the way the wizard
// leaves its answers: each must give exactly its files, no missing macro, CR LF line ends,
// a project file that lists what was handed to the IDE, and C++ that compiles against the
// stub of the class library.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "platform/ascii.h"
#include "tests/templates/generated_project.h"
#include "tests/templates/wizard_answers.h"

namespace kez::test {
namespace {

using FileText = std::pair<std::string, std::string>;  // file, a text in it

// One row of the project table. Files is compared as a whole and in order, so it has to be
// complete and sorted by byte value: Tool.bpr comes before tool.cpp because capitals sort first.
// Contains and Lacks are plain substrings, with line ends spelled out as \r\n.
struct ProjectCase {
  const char* Name;
  WizardChoice Choice;
  MacroList Answers;                // the feature and client answers that differ from defaults
  std::vector<std::string> Files;   // the project directory afterwards
  std::vector<FileText> Contains;
  std::vector<FileText> Lacks;
};

// The feature boxes all cleared, comments off.
const MacroList kNoFeatures = {
    {"OPT_APPL_DECORATIONS", "0"}, {"OPT_APPL_TOOLBAR", "0"},   {"OPT_APPL_DOCBAR", "0"},
    {"OPT_APPL_USEBARDESCR", "0"}, {"OPT_APPL_STATUSBAR", "0"}, {"OPT_APPL_ABOUTBOX", "0"},
    {"OPT_APPL_DRAGDROP", "0"},    {"OPT_APPL_MAIL", "0"},      {"OPT_APPL_MRU", "0"},
    {"OPT_APPL_PRINTING", "0"},    {"OPT_APPL_REGISTRY", "0"},  {"OPT_APPL_HELP", "0"},
    {"OPT_APPL_COMMENT", "0"},
};

// The pictures shared by the rows whose menus include the file and edit commands. Dialog clients
// get a different set and list theirs in full.
const std::vector<std::string> kFileButtons = {
    "res/editcopy.bmp", "res/editcut.bmp",   "res/editpaste.bmp", "res/filenew.bmp",
    "res/fileopen.bmp", "res/fileprint.bmp", "res/filesave.bmp",  "res/helpabout.bmp",
    "res/helpcont.bmp"};

// Appends and sorts again, because the result is compared with a sorted directory listing. For the
// Editor project, res/editor.ico ends up between res/editcut.bmp and res/editpaste.bmp.
std::vector<std::string> With(std::vector<std::string> files, const std::vector<std::string>& more) {
  files.insert(files.end(), more.begin(), more.end());
  std::sort(files.begin(), files.end());
  return files;
}

// Appends without sorting or dropping duplicates. The order matters here: the tests count on a
// later answer replacing an earlier one of the same name.
MacroList With(MacroList macros, const MacroList& more) {
  macros.insert(macros.end(), more.begin(), more.end());
  return macros;
}

// In a choice, the number after the name picks a program (0), a library (1) or a console tool (2);
// for programs the next one picks the kind, from 0 for MDI with document and view to 5 for the
// empty one. Answers are "0" for off and "-1" for on. The table is filled at start-up from
// kNoFeatures and kFileButtons, so both must stay above it in this file.
const ProjectCase kProjects[] = {
    {"Library", {"Mathlib", 1}, {},
     {"Mathlib.bpr", "mathlib.cpp", "mathlib.def", "mathlib.h", "mathlib.rc"},
     {{"mathlib.cpp", "BOOL WINAPI DllEntryPoint(HINSTANCE instance, DWORD reason, LPVOID)"},
      {"mathlib.h", "MATHLIB_API const char* WINAPI MathlibVersion();"},
      {"mathlib.def", "LIBRARY      Mathlib\r\n"},
      {"mathlib.rc", "VALUE \"OriginalFilename\", \"Mathlib.dll\\000\""},
      {"Mathlib.bpr", "ModuleType=DLL\r\nApiType=\r\nDocView=0\r\n"},
      {"Mathlib.bpr", "Output=Mathlib.dll\r\n"}},
     {{"mathlib.rc", "ICON"}}},
    {"Console", {"Tool", 2}, {},
     {"Tool.bpr", "tool.cpp", "tool.rc"},
     {{"tool.cpp", "int main(int argc, char* argv[])"},
      {"tool.cpp", "std::printf(\"%s %s\\n\", \"Tool\", \"1.0\");"},
      {"Tool.bpr", "ModuleType=CON\r\n"}, {"Tool.bpr", "Output=Tool.exe\r\n"}},
     {{"tool.rc", "STRINGTABLE"}}},
    {"MdiDocView", {"Editor", 0, 0}, {},
     With({"Editor.bpr", "editor.cpp", "editor.hm", "editor.hpj", "editor.rc", "editor.rh",
           "editor.rtf", "editorabt.cpp", "editorabt.h", "editorapp.h", "editordoc.cpp",
           "editordoc.h", "editormdi.cpp", "editormdi.h", "editorvw.cpp", "editorvw.h",
           "res/editor.ico"}, kFileButtons),
     {{"editor.cpp", "new TDecoratedMDIFrame(\"Editor\", IDM_MAIN, *ClientWindow, true);"},
      {"editor.cpp", "SetDocManager(new TDocManager(dmMDI | dmMenu, this));"},
      {"editor.cpp", "auto* child = new TEditorChild(*ClientWindow, view.GetViewName(), view.GetWindow());"},
      {"editor.cpp", "auto* harbor = new THarbor(*frame);"},
      {"editor.cpp", "GetMainWindow()->WinHelp(\"Editor.hlp\", HELP_CONTENTS, 0);"},
      {"editorvw.h", "class TEditorView : public TEditView {"},
      {"editorvw.h", "#include <kez/filedoc.h>\r\n#include <kez/editview.h>"},
      {"editordoc.h", "using TEditorDocTemplate = TDocTemplateT<TFileDocument, TEditorView>;"},
      {"editordoc.cpp", "\"All Files (*.*)\", \"*.*\", nullptr, \"txt\",\r\n"},
      {"editordoc.cpp", "dtAutoDelete | dtUpdateDir | dtOverwritePrompt);"},
      {"editormdi.h", "class TEditorMDIClient : public TMDIClient {"},
      {"editorapp.h", "//  File:        editorapp.h\r\n"},
      {"editorapp.h", "#if !defined(editorapp_h)"},
      {"editor.rc", "POPUP \"&Window\""},
      {"editor.rc", "VALUE \"FileVersion\", \"1.0\\000\""},
      {"editor.hpj", "HLP=Editor.hlp\r\n"},
      {"editor.cpp", "#include \"editorapp.h\"\r\n\r\n#include <kez/mdi.h>\r\n"},
      {"editor.cpp", "#include <kez/registry.h>\r\n\r\n#include \"editor.rh\"\r\n"
                     "#include \"editormdi.h\"\r\n#include \"editorabt.h\"\r\n\r\n"},
      {"editor.rc", "#pragma code_page(65001)\r\n"},
      {"editor.rc", "BLOCK \"040904B0\""},
      {"editor.rc", "VALUE \"Translation\", 0x409, 1200"},
      {"editor.rtf", "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0\r\n"},
      {"Editor.bpr", "ModuleType=EXE\r\nApiType=MDI\r\nDocView=1\r\n"}},
     {{"editordoc.cpp", "AllFilesTemplate"}, {"editorapp.h", "EvCloseView"},
      {"editor.cpp", "EvCloseView"}, {"editor.rh", "IDB_APPEXIT"}, {"editor.rh", "IDD_CLIENT"}}},
    {"Mdi", {"Notes", 0, 1, 1}, {},
     With({"Notes.bpr", "notes.cpp", "notes.hm", "notes.hpj", "notes.rc", "notes.rh", "notes.rtf",
           "notesabt.cpp", "notesabt.h", "notesapp.h", "notesmdi.cpp", "notesmdi.h",
           "notesvw.cpp", "notesvw.h", "res/notes.ico"}, kFileButtons),
     {{"notesvw.h", "#include <kez/listbox.h>"},
      {"notesvw.h", "class TNotesWindow : public TListBox {"},
      {"notesmdi.cpp", "auto* child = new TNotesChild(*this, title, view);"},
      {"notes.cpp", "ClientWindow->OpenFile(path);"},
      {"Notes.bpr", "ApiType=MDI\r\nDocView=0\r\n"}},
     {{"notes.cpp", "TDocManager"}}},
    {"SdiDocView", {"Viewer", 0, 2, 1, 1},
     {{"Descr", "Text Files"}, {"Filter", "*.txt"}, {"Ext", "txt"}},
     With({"Viewer.bpr", "viewer.cpp", "viewer.hm", "viewer.hpj", "viewer.rc", "viewer.rh",
           "viewer.rtf", "viewerabt.cpp", "viewerabt.h", "viewerapp.h", "viewerdoc.cpp",
           "viewerdoc.h", "viewervw.cpp", "viewervw.h", "res/viewer.ico"}, kFileButtons),
     {{"viewervw.h", "#include <kez/docview.h>\r\n#include <kez/listview.h>"},
      {"viewervw.h", "class TViewerView : public TListView {"},
      {"viewerdoc.cpp", "DocumentTemplate(\"Text Files (*.txt)\", \"*.txt\", nullptr, \"txt\","},
      {"viewerdoc.cpp", "AllFilesTemplate(\"All Files (*.*)\""},
      {"viewer.cpp", "SetDocManager(new TDocManager(dmSDI | dmMenu, this));"},
      {"viewer.cpp", "GetMainWindow()->SetClientWindow(view.GetWindow());"},
      {"viewer.cpp", "void TViewerAppl::EvCloseView(TView&)\r\n{\r\n"
                     "  GetMainWindow()->SetClientWindow(nullptr);"},
      {"Viewer.bpr", "ApiType=SDI\r\nDocView=1\r\n"}},
     {{"viewer.rc", "POPUP \"&Window\""}}},
    {"Sdi", {"Pad", 0, 3, 0}, {},
     With({"Pad.bpr", "pad.cpp", "pad.hm", "pad.hpj", "pad.rc", "pad.rh", "pad.rtf", "padabt.cpp",
           "padabt.h", "padapp.h", "padvw.cpp", "padvw.h", "res/pad.ico"}, kFileButtons),
     {{"padvw.h", "#include <kez/editfile.h>"},
      {"padvw.h", "class TPadWindow : public TEditFile {"},
      {"padvw.cpp", "\"All Files (*.*)|*.*|\",\r\n             nullptr, nullptr, \"txt\")"},
      {"pad.cpp", "TWindow* client = new TPadWindow;"},
      {"Pad.bpr", "ApiType=SDI\r\nDocView=0\r\n"}},
     {{"padvw.cpp", "All Files (*.*)|*.*|\"\r\n             \"All Files"},
      {"padvw.cpp", "\r\n             ,"}, {"padvw.h", "IDD_"}}},
    {"SdiTypedClientClass", {"Painter", 0, 3}, {{"CLIENT_BASE_CLASS", "TPainterCanvas"}},
     {"Painter.bpr", "painter.cpp", "painter.hm", "painter.hpj", "painter.rc", "painter.rh",
      "painter.rtf", "painterabt.cpp", "painterabt.h", "painterapp.h", "paintervw.cpp",
      "paintervw.h", "res/editcopy.bmp", "res/editcut.bmp", "res/editpaste.bmp",
      "res/filenew.bmp", "res/fileopen.bmp", "res/fileprint.bmp", "res/filesave.bmp",
      "res/helpabout.bmp", "res/helpcont.bmp", "res/painter.ico"},
     {{"paintervw.h", "class TPainterCanvas : public TWindow {"},
      {"paintervw.h", "class TPainterWindow : public TPainterCanvas {"}},
     {{"paintervw.h", "<kez/editfile.h>"}}},
    {"DialogClient", {"Dialer", 0, 4},
     {{"DLG_ID", "IDD_DIALER"}, {"DLGCLIENT_MENU", "-1"}},
     {"Dialer.bpr", "dialer.cpp", "dialer.hm", "dialer.hpj", "dialer.rc", "dialer.rh", "dialer.rtf",
      "dialerabt.cpp", "dialerabt.h", "dialerapp.h", "dialervw.cpp", "dialervw.h",
      "res/appexit.bmp", "res/dialer.ico", "res/helpabout.bmp", "res/helpcont.bmp"},
     {{"dialervw.h", "explicit TDialerView(TWindow* parent = nullptr, TResId resId = IDD_DIALER);"},
      {"dialer.rh", "#define IDD_DIALER 400"},
      {"dialer.rh", "#define IDB_APPEXIT           CM_EXIT"},
      {"dialer.rc", "IDD_DIALER DIALOG 0, 0, 240, 120"},
      {"dialer.rc", "IDM_MAIN MENU"},
      {"dialer.cpp", "frame->AssignMenu(IDM_MAIN);"},
      {"Dialer.bpr", "ApiType=DLG\r\nDocView=0\r\n"}},
     {{"dialer.rc", "POPUP \"&Edit\""}, {"dialer.cpp", "TPrinter"},
      {"dialer.rh", "IDB_FILENEW"}, {"dialer.rh", "IDB_FILEPRINT"}}},
    // Clients and views that are dialogs get their dialog template, as the dialog client does.
    {"MdiDialogClient", {"Forms", 0, 1, 2}, {},
     With({"Forms.bpr", "forms.cpp", "forms.hm", "forms.hpj", "forms.rc", "forms.rh",
           "forms.rtf", "formsabt.cpp", "formsabt.h", "formsapp.h", "formsmdi.cpp", "formsmdi.h",
           "formsvw.cpp", "formsvw.h", "res/forms.ico"}, kFileButtons),
     {{"formsvw.h", "class TFormsWindow : public TDialog {"},
      {"formsvw.cpp", "  : TDialog(parent, IDD_CLIENT),\r\n"},
      {"forms.rh", "#define IDD_CLIENT 400"},
      {"forms.rc", "IDD_CLIENT DIALOG 0, 0, 240, 120\r\nSTYLE WS_CHILD | WS_VISIBLE"}},
     {}},
    {"SdiDialogView", {"Sheet", 0, 2, 2, 1}, {},
     With({"Sheet.bpr", "sheet.cpp", "sheet.hm", "sheet.hpj", "sheet.rc", "sheet.rh", "sheet.rtf",
           "sheetabt.cpp", "sheetabt.h", "sheetapp.h", "sheetdoc.cpp", "sheetdoc.h",
           "sheetvw.cpp", "sheetvw.h", "res/sheet.ico"}, kFileButtons),
     {{"sheetvw.h", "class TSheetView : public TDialogView {"},
      {"sheetvw.h", "#include <kez/docview.h>\r\n\r\n#include \"sheet.rh\"\r\n"},
      {"sheetvw.cpp", "  : TDialogView(document, parent, IDD_CLIENT)\r\n"},
      {"sheet.rh", "#define IDD_CLIENT 400"},
      {"sheet.rc", "IDD_CLIENT DIALOG 0, 0, 240, 120"}},
     {{"sheetvw.h", "#include <kez/docview.h>\r\n#include <kez/docview.h>"}}},
    {"EmptyGui", {"Blank", 0, 5}, {},
     {"Blank.bpr", "blank.cpp", "blank.rc", "blank.rh", "blankapp.h", "res/blank.ico"},
     {{"blank.cpp", "auto* frame = new TFrameWindow(nullptr, \"Blank\");"},
      {"blank.rc", "IDI_APP ICON \"res/blank.ico\""},
      {"Blank.bpr", "ApiType=NONE\r\nDocView=0\r\n"}},
     {{"blank.cpp", "TStatusBar"}, {"blank.rc", "MENU"}, {"blank.cpp", "WinHelp"}}},
    // Feature sets switched off.
    {"MdiDocViewBare", {"Editor", 0, 0}, With(kNoFeatures, {{"OPT_APPL_SETBKCOLOR", "-1"},
                                                          {"BACKCOLOR", "TColor(0x00FFFF00)"}}),
     {"Editor.bpr", "editor.cpp", "editor.rc", "editor.rh", "editorapp.h", "editordoc.cpp",
      "editordoc.h", "editormdi.cpp", "editormdi.h", "editorvw.cpp", "editorvw.h",
      "res/editor.ico"},
     {{"editor.cpp", "auto* frame = new TMDIFrame(\"Editor\", IDM_MAIN, *ClientWindow);"},
      {"editor.cpp", "ClientWindow->SetBkgndColor(TColor(0x00FFFF00));"}},
     {{"editor.cpp", "//"}, {"editorvw.h", "//"}, {"editor.rc", "POPUP \"&Help\""},
      {"editor.rc", "CM_FILENEW, \"Creates"}, {"editor.cpp", "RecentFiles"},
      {"editor.cpp", "DragAcceptFiles"}, {"editor.cpp", "RegisterFileType"}}},
    {"SdiStatusOnlyStyled", {"Pad", 0, 3, 6},
     {{"OPT_APPL_TOOLBAR", "0"}, {"OPT_APPL_DOCBAR", "0"}, {"OPT_APPL_USEBARDESCR", "0"},
      {"OPT_APPL_HELP", "0"}, {"OPT_APPL_ABOUTBOX", "0"}, {"OPT_APPL_PRINTING", "0"},
      {"OPT_APPL_STARTUP_NORMAL", "0"}, {"OPT_APPL_STARTUP_MAX", "-1"},
      {"OPT_APPL_SETBKCOLOR", "-1"}, {"BACKCOLOR", "GetSysColor(COLOR_WINDOW)"},
      {"OPT_APPL_OVERRIDE_ATTR", "-1"},
      {"MAINWIN_ATTR", "frame->ModifyStyle(WS_MAXIMIZEBOX,WS_VSCROLL);"},
      {"OPT_APPL_3DCONTROL", "-1"}},
     {"Pad.bpr", "pad.cpp", "pad.rc", "pad.rh", "padapp.h", "padvw.cpp", "padvw.h",
      "res/pad.ico"},
     {{"pad.cpp", "nCmdShow = SW_SHOWMAXIMIZED;"},
      {"pad.cpp", "auto* frame = new TDecoratedFrame(nullptr, \"Pad\", client);"},
      {"pad.cpp", "frame->SetBkgndColor(GetSysColor(COLOR_WINDOW));"},
      {"pad.cpp", "  frame->ModifyStyle(WS_MAXIMIZEBOX,WS_VSCROLL);\r\n"},
      {"pad.cpp", "frame->Insert(*status, TDecoratedFrame::Bottom);"},
      {"pad.cpp", "EnableCtl3d(true);"},
      {"padvw.h", "#include <kez/window.h>"}, {"padvw.h", "class TPadWindow : public TWindow {"}},
     {{"pad.cpp", "TControlBar"}, {"pad.rc", "BITMAP"}, {"pad.cpp", "TPrinter"}}},
    {"DialogClientPlain", {"Dialer", 0, 4, 0, 0, false},
     {{"OPT_APPL_DECORATIONS", "0"}, {"OPT_APPL_HELP", "0"}, {"OPT_APPL_ABOUTBOX", "0"}},
     {"Dialer.bpr", "dialer.cpp", "dialer.rc", "dialer.rh", "dialerapp.h", "dialervw.cpp",
      "dialervw.h", "res/dialer.ico"},
     {{"dialer.cpp", "auto* frame = new TFrameWindow(nullptr, \"Dialer\", client, true);"},
      {"dialer.rh", "#define IDD_CLIENT 400"}},
     {{"dialer.rc", "MENU"}, {"dialer.rc", "ACCELERATORS"}, {"dialer.cpp", "AccelTable"}}},
};

// Runs once for each row of kProjects; the row is reached through GetParam().
class ProjectTest : public ::testing::TestWithParam<ProjectCase> {
protected:
  // The row's answers go after the wizard's own, so that they win. The dialog client shows it:
  // with DLG_ID set to IDD_DIALER the project defines IDD_DIALER as 400, while the plain row,
  // which leaves DLG_ID alone, gets IDD_CLIENT.
  static MacroList MacrosOf(const ProjectCase& project) {
    MacroList macros = WizardMacros(project.Choice, KEZ_STUB_DIR);
    macros.insert(macros.end(), project.Answers.begin(), project.Answers.end());
    return macros;
  }
};

// Goes by the folder, not the content. Searching backwards from position 0 can only match at the
// very start, so this is a prefix test: res/pad.ico is binary, pad.rc is not.
bool IsBinary(const std::string& file) { return file.rfind("res/", 0) == 0; }

// Checks the pair from both sides: a line feed needs a carriage return before it, and a carriage
// return needs a line feed after it. "a\r\nb" passes, "a\nb" fails at the line feed, "a\r" fails
// at its end, and "\r\r\n" fails at its first character. Empty text passes.
bool HasOnlyCrLf(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The test for i == 0 has to come first, since i - 1 would wrap around for an unsigned index.
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
    // Likewise the end of the text is tested before the character after it is read.
    if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return false;
  }
  return true;
}

// Takes one project through the whole chain: run the generator, compare the files, check the text,
// match the project file with what the IDE received, then compile the sources and preprocess the
// resource script. Later steps read what earlier ones established, so the basic conditions are
// ASSERTs that end the row, while the others are EXPECTs that let it report more than one
// difference.
TEST_P(ProjectTest, WritesACompleteConsistentProject) {
  const ProjectCase& project = GetParam();
  const GeneratedProject generated(MacrosOf(project));
  ASSERT_EQ(generated.Run().ExitCode, 0) << generated.Run().Err;
  // Warnings leave the exit code at 0, so the error output has to be empty as well.
  EXPECT_EQ(generated.Run().Err, "");

  const auto files = generated.Files();
  // Compares the whole list, so an extra file fails the row just as a missing one does.
  EXPECT_EQ(files, project.Files);

  // An empty trace would pass the search below without proving anything.
  ASSERT_FALSE(generated.Trace().empty());
  // The streamed text is evaluated only when the check fails, so find has a real position by then;
  // with npos, substr would throw.
  EXPECT_EQ(generated.Trace().find("Error: Macro"), std::string::npos)
      << generated.Trace().substr(generated.Trace().find("Error: Macro"), 200);

  for (const auto& file : files) {
    // Picture data may hold any byte, including a lone line feed or an @, so the text checks do
    // not apply to it.
    if (IsBinary(file)) continue;
    const std::string text = generated.Read(file);
    EXPECT_TRUE(HasOnlyCrLf(text)) << file;
    // An @ anywhere counts as a macro left unexpanded, so templates and answers used here cannot
    // contain a literal one either.
    EXPECT_EQ(text.find('@'), std::string::npos) << file << " keeps macro text";
  }

  // The project file lists every other file, in the order the modules reached the IDE.
  const std::string projectName = project.Choice.AppName + ".bpr";
  const ProjectFile bpr = ParseProjectFile(generated.Read(projectName));
  // listed keeps the order of the project file for the comparison with the IDE; listedSorted is a
  // separate copy, because sorting would destroy that order.
  std::vector<std::string> listed, expectedModules, listedSorted;
  for (const auto& [path, kind] : bpr.Modules) {
    listed.push_back(path);
    // The IDE is handed full paths while the project file holds relative ones, so the directory is
    // put back in front before comparing.
    expectedModules.push_back(generated.Dir().string() + "/" + path);
    EXPECT_NE(kind, "") << path;
  }
  EXPECT_EQ(generated.AddedModules(), expectedModules);
  listedSorted = listed;
  // The project file does not list itself, so its name is added before the comparison. For the
  // Console row, tool.cpp and tool.rc together with Tool.bpr make the three files expected.
  listedSorted.push_back(projectName);
  std::sort(listedSorted.begin(), listedSorted.end());
  EXPECT_EQ(listedSorted, files);
  EXPECT_EQ(bpr.Settings.at("Format"), "1");
  EXPECT_EQ(bpr.Settings.at("Name"), project.Choice.AppName);
  EXPECT_EQ(bpr.Settings.at("KezRoot"), KEZ_STUB_DIR);
  // The same directory serves as root and include path: the stub's headers lie in its kez folder,
  // so <kez/window.h> resolves from there.
  EXPECT_EQ(bpr.Settings.at("IncludePath"), KEZ_STUB_DIR);

  // A text may run over several lines, which is how rows pin down the order of includes or the
  // first statement of a function.
  for (const auto& [file, text] : project.Contains)
    EXPECT_NE(generated.Read(file).find(text), std::string::npos) << file << " lacks " << text;
  for (const auto& [file, text] : project.Lacks)
    EXPECT_EQ(generated.Read(file).find(text), std::string::npos) << file << " has " << text;

  // Every C++ file compiles against the class library's headers found on the include path.
  std::string sources;
  for (const auto& file : files) {
    // Headers are passed to the compiler on their own too, so each must include whatever it needs
    // and not lean on the .cpp file that uses it.
    const auto ext = std::filesystem::path(file).extension();
    if (ext == ".cpp" || ext == ".h") sources += " " + ShellQuote(file);
  }
  ASSERT_NE(sources, "");
  // Checking syntax only means nothing is linked, so declarations without bodies are enough in the
  // stub, and no object files land in the project. The option -x c++ must stand before the
  // sources: it makes the .h files count as ordinary C++ sources. Changing into the project first
  // lets the relative names resolve.
  const auto compiled = RunCommand("cd " + ShellQuote(generated.Dir().string()) + " && " +
                                       ShellQuote(KEZ_CXX) +
                                       " -std=c++17 -fsyntax-only -Wall -Wextra -x c++ -I " +
                                       ShellQuote(bpr.Settings.at("IncludePath")) + sources,
                                   generated.WorkDir());
  EXPECT_EQ(compiled.ExitCode, 0) << compiled.Err;
  // Without -Werror a warning still exits with 0, so this line is what makes the warnings of -Wall
  // and -Wextra fail the test.
  EXPECT_EQ(compiled.Err, "");

  // The resource script's includes resolve: the identifiers beside it, the library's below KEZROOT.
  const std::string rc = AsciiLower(project.Choice.AppName) + ".rc";
  // A C++ compiler has no notion of .rc files, so -x c names the language and -E stops after
  // preprocessing. An include that cannot be found makes the exit code non-zero.
  const auto preprocessed = RunCommand("cd " + ShellQuote(generated.Dir().string()) + " && " +
                                           ShellQuote(KEZ_CXX) + " -E -x c -I " +
                                           ShellQuote(bpr.Settings.at("IncludePath")) + " " + rc,
                                       generated.WorkDir());
  EXPECT_EQ(preprocessed.ExitCode, 0) << preprocessed.Err;
  // Shows that the script's own statements came through, and not just the text of its includes.
  EXPECT_NE(preprocessed.Out.find("VERSIONINFO"), std::string::npos);
}

// The name becomes part of the test's name, so googletest requires it to be unique and made of
// letters, digits and underscores.
std::string ProjectName(const ::testing::TestParamInfo<ProjectCase>& row) { return row.param.Name; }
// Found by googletest through the namespace of ProjectCase; without it a failing row would be
// printed as raw bytes.
void PrintTo(const ProjectCase& project, std::ostream* out) { *out << project.Name; }

INSTANTIATE_TEST_SUITE_P(Templates, ProjectTest, ::testing::ValuesIn(kProjects), ProjectName);

// The pictures reach the project byte for byte.
TEST(Templates, CopiesThePicturesUnchanged) {
  const GeneratedProject generated(WizardMacros({"Editor", 0, 0}, KEZ_STUB_DIR));
  ASSERT_EQ(generated.Run().ExitCode, 0) << generated.Run().Err;
  const std::string source = KEZ_SCRIPT_SOURCE_DIR;
  // The icon is the one picture that changes its name on the way, from app.ico to the name of the
  // project; the buttons keep theirs.
  EXPECT_EQ(generated.Read("res/editor.ico"), ReadFileBytes(source + "/res/app.ico"));
  // Three of the nine buttons stand for the rest here.
  for (const char* button : {"filenew", "fileprint", "helpabout"}) {
    EXPECT_EQ(generated.Read(std::string("res/") + button + ".bmp"),
              ReadFileBytes(source + "/res/" + button + ".bmp"))
        << button;
  }
}

// genwright runs the shipped scripts as they stand: without a BIN_DIRECTORY it takes the folder
// that holds the script folder, so every picture arrives; a picture that is missing is a warning.
ProcessResult RunShippedScripts(const std::filesystem::path& scriptDir, const TempDir& project) {
  const TempDir work;  // the command's output, apart from the project
  std::string command = ShellQuote(KEZ_GENWRIGHT) + " --defaults";
  // Each macro is quoted as one name=text argument, so that spaces and shell characters in an
  // answer reach genwright as they are.
  for (const auto& [name, text] : WizardMacros({"Editor", 0, 0}, KEZ_STUB_DIR))
    command += " -D " + ShellQuote(name + "=" + text);
  command += " -s " + ShellQuote(scriptDir.string()) + " -o " + ShellQuote(project.Path().string()) +
             " newproj.inf";
  return RunCommand(command, work.Path());
}

// Runs the real command twice: first with the shipped scripts, where every picture must arrive
// without a message, then with a copy that lacks one picture, where the run must go on and warn
// once.
TEST(Templates, GenwrightFindsThePicturesBesideTheShippedScripts) {
  const TempDir project;
  const auto run = RunShippedScripts(std::string(KEZ_LIB_DIR) + "/script", project);
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Err, "");
  for (const std::string& picture : With(kFileButtons, {"res/editor.ico"}))
    EXPECT_TRUE(std::filesystem::is_regular_file(project.Path() / picture)) << picture;

  const TempDir copy;
  // Works on a copy, so that removing a picture leaves the shipped scripts whole for the other
  // tests. The copy is recursive because the pictures lie in a folder below the scripts.
  std::filesystem::copy(std::string(KEZ_LIB_DIR) + "/script", copy.Path() / "script",
                        std::filesystem::copy_options::recursive);
  std::filesystem::remove(copy.Path() / "script/res/fileprint.bmp");
  // A fresh project directory, since the first one already holds fileprint.bmp and would hide that
  // it was not written.
  const TempDir second;
  const auto missing = RunShippedScripts(copy.Path() / "script", second);
  EXPECT_EQ(missing.ExitCode, 0) << missing.Err;
  // Only the start of the message is compared. It ends at "Line ", so the statement may move
  // within the script without breaking the test.
  EXPECT_EQ(missing.Err.rfind("genwright: warning: WriteBinary has no file " + (copy / "script") +
                                  "/res/fileprint.bmp to copy, Line ",
                              0),
            0u)
      << missing.Err;
  // One line feed means one message: the missing picture is reported once and nothing else is.
  EXPECT_EQ(std::count(missing.Err.begin(), missing.Err.end(), '\n'), 1) << missing.Err;
  EXPECT_FALSE(std::filesystem::exists(second.Path() / "res/fileprint.bmp"));
  // The warning does not stop the copying of the other pictures.
  EXPECT_TRUE(std::filesystem::exists(second.Path() / "res/filenew.bmp"));
}

// No dead options: each answer, changed alone, changes what is generated.
struct AnswerCase {
  WizardChoice Choice;
  MacroList Base;     // answers both runs share
  std::string Macro;
  std::string Text;   // the changed answer
};

// Switches on the background colour and the window attributes, so that a change to BACKCOLOR or
// MAINWIN_ATTR has a place to show. Its own MAINWIN_ATTR differs from the one the row sets.
const MacroList kStyledPad = {{"OPT_APPL_SETBKCOLOR", "-1"}, {"OPT_APPL_OVERRIDE_ATTR", "-1"},
                              {"MAINWIN_ATTR", "frame->ModifyStyle(WS_CAPTION,0);"}};
// The all-files option needs a filter of the project's own to matter: in kProjects a second
// template for all files appears for Viewer, which filters *.txt, but not for Editor, which keeps
// the default.
const MacroList kOwnFilter = {{"Filter", "*.txt"}};

// Each text has to differ from the default, hence "0" for features that start on and "-1" for
// those that start off. Macro names are case-sensitive, so Root, root and ROOT are separate rows.
// A choice of just {"Editor"} is an MDI program with document and view. The two lists above must
// stay ahead of this table, which copies them at start-up.
const AnswerCase kAnswers[] = {
    {{"Editor"}, {}, "OPT_APPL_DECORATIONS", "0"},   {{"Editor"}, {}, "OPT_APPL_TOOLBAR", "0"},
    {{"Editor"}, {}, "OPT_APPL_DOCBAR", "0"},        {{"Editor"}, {}, "OPT_APPL_USEBARDESCR", "0"},
    {{"Editor"}, {}, "OPT_APPL_STATUSBAR", "0"},     {{"Editor"}, {}, "OPT_APPL_ABOUTBOX", "0"},
    {{"Editor"}, {}, "OPT_APPL_DRAGDROP", "0"},      {{"Editor"}, {}, "OPT_APPL_MAIL", "0"},
    {{"Editor"}, {}, "OPT_APPL_MRU", "0"},           {{"Editor"}, {}, "OPT_APPL_PRINTING", "0"},
    {{"Editor"}, {}, "OPT_APPL_REGISTRY", "0"},      {{"Editor"}, {}, "OPT_APPL_HELP", "0"},
    {{"Editor"}, {}, "OPT_APPL_3DCONTROL", "-1"},    {{"Editor"}, {}, "OPT_APPL_COMMENT", "0"},
    {{"Editor"}, {}, "OPT_APPL_STARTUP_MIN", "-1"},  {{"Editor"}, {}, "OPT_APPL_STARTUP_MAX", "-1"},
    {{"Editor"}, {}, "OPT_APPL_SETBKCOLOR", "-1"},   {{"Editor"}, {}, "OPT_APPL_OVERRIDE_ATTR", "-1"},
    {{"Editor"}, kOwnFilter, "OPT_FILTER_ALLFILES", "0"},
    {{"Editor"}, {}, "HM_NOTE", "-1"},               {{"Editor"}, {}, "HelpFile", "Manual"},
    {{"Editor"}, {}, "APP_CLASS", "TOtherAppl"},     {{"Editor"}, {}, "ABOUT_DLG", "TOtherAbout"},
    {{"Editor"}, {}, "Version", "2.5"},              {{"Editor"}, {}, "RCVersion", "2.5"},
    {{"Editor"}, {}, "Copyright", "Copyright 2026"}, {{"Editor"}, {}, "Description", "Other"},
    {{"Editor"}, {}, "Author", "Ann"},               {{"Editor"}, {}, "CompanyName", "Other Co"},
    {{"Editor"}, {}, "AppTitle", "Other Title"},     {{"Editor"}, {}, "AboutText", "Other"},
    {{"Editor"}, {}, "DOC_STYLE", "dtAutoDelete"},   {{"Editor"}, {}, "DOC_CLASS", "TDocument"},
    {{"Editor"}, {}, "BASEDOC_CLASS", "TDocument"},  {{"Editor"}, {}, "BASEDOC_HDR", "<kez/docview.h>"},
    {{"Editor"}, {}, "BASEVIEW_HDR", "<kez/listview.h>"},
    {{"Editor"}, {}, "VIEW_CLASS", "TOtherView"},    {{"Editor"}, {}, "CLIENT_BASE_CLASS", "TListView"},
    {{"Editor"}, {}, "CHILD_CLASS", "TOtherChild"},  {{"Editor"}, {}, "CLIENT_CLASS", "TOtherClient"},
    {{"Editor"}, {}, "Ext", "edt"},                  {{"Editor"}, {}, "Descr", "Other Files"},
    {{"Editor"}, {}, "Filter", "*.edt"},             {{"Editor"}, {}, "Target", "Other"},
    {{"Editor"}, {}, "Project", "Other"},            {{"Editor"}, {}, "Root", "Other"},
    {{"Editor"}, {}, "root", "other"},               {{"Editor"}, {}, "root_oem", "other"},
    {{"Editor"}, {}, "HM_FILE_OEM", "other"},        {{"Editor"}, {}, "KEZROOT", "/opt/kez"},
    {{"Mathlib", 1}, {}, "ROOT", "OTHER"},
    {{"Dialer", 0, 4}, {}, "DLG_ID", "IDD_OTHER"},   {{"Dialer", 0, 4}, {}, "DLGCLIENT_MENU", "-1"},
    {{"Pad", 0, 3}, kStyledPad, "BACKCOLOR", "TColor(0x00FFFF00)"},
    {{"Pad", 0, 3}, kStyledPad, "MAINWIN_ATTR", "frame->ModifyStyle(0,WS_VSCROLL);"},
};

class AnswerTest : public ::testing::TestWithParam<AnswerCase> {};

// Generates the project twice, with macros that differ in one added entry, so any difference in
// the result comes from that answer. It shows only that the answer has an effect; what the effect
// should be is the business of the rows in kProjects.
TEST_P(AnswerTest, ChangesWhatIsGenerated) {
  const AnswerCase& answer = GetParam();
  MacroList macros = WizardMacros(answer.Choice, KEZ_STUB_DIR);
  macros.insert(macros.end(), answer.Base.begin(), answer.Base.end());
  const GeneratedProject before(macros);
  // Added at the end so that it overrides both the wizard's value and the one in Base.
  macros.push_back({answer.Macro, answer.Text});
  const GeneratedProject after(macros);
  // Both runs must succeed before they are compared, or a run that failed and wrote nothing would
  // pass as a change.
  ASSERT_EQ(before.Run().ExitCode, 0) << before.Run().Err;
  ASSERT_EQ(after.Run().ExitCode, 0) << after.Run().Err;
  EXPECT_NE(before.Everything(), after.Everything());
}

// The index keeps names apart even when two rows change the same macro; the first row is called
// Editor_OPT_APPL_DECORATIONS_0.
std::string AnswerName(const ::testing::TestParamInfo<AnswerCase>& row) {
  return row.param.Choice.AppName + "_" + row.param.Macro + "_" + std::to_string(row.index);
}
void PrintTo(const AnswerCase& answer, std::ostream* out) {
  *out << answer.Choice.AppName << ": " << answer.Macro << "=" << answer.Text;
}

INSTANTIATE_TEST_SUITE_P(Templates, AnswerTest, ::testing::ValuesIn(kAnswers), AnswerName);

// Without a project directory or a project name, or with type flags that contradict each other,
// nothing is written anywhere and the run fails with a message that says why.
struct RefusalCase {
  WizardChoice Choice;
  // Appended after the wizard's answers, where one entry is enough to turn a valid project into a
  // contradictory one.
  MacroList Answers;
  // The start of the expected error. It stops at "Line ", so the number that follows is left open.
  const char* Message;
};

const char kNoDirectory[] =
    "Genwright: No project directory: the macro FullProjDir is empty or missing, so nothing is "
    "generated, Line ";
const char kNoName[] =
    "Genwright: No project name: the macro root is empty or missing, so nothing is generated, "
    "Line ";
const char kModuleType[] =
    "Genwright: Unclear module type: exactly one of MODTYPE_EXE, MODTYPE_DLL and MODTYPE_CON must "
    "be on, Line ";
const char kKind[] =
    "Genwright: Unclear application kind: a GUI program needs exactly one of APITYPE_MDI, "
    "APITYPE_SDI, APITYPE_DLG and APITYPE_NONE on, a library or console program none, Line ";
const char kArchitecture[] =
    "Genwright: Unclear architecture: exactly one of MODTYPE_DOCVIEW and MODTYPE_STANDARD must be "
    "on, Line ";

// The "exactly one" rules are broken in both directions: Editor with MODTYPE_EXE off has no module
// type, Mathlib with MODTYPE_CON on has two. The Tool row covers the remaining case, a console
// program that must have no application kind but is given one.
const RefusalCase kRefusals[] = {
    {{"Editor"}, {{"FullProjDir", ""}}, kNoDirectory},
    {{"Editor"}, {{"root", ""}}, kNoName},
    {{"Editor"}, {{"MODTYPE_EXE", "0"}}, kModuleType},
    {{"Mathlib", 1}, {{"MODTYPE_CON", "-1"}}, kModuleType},
    {{"Editor"}, {{"APITYPE_MDI", "0"}}, kKind},
    {{"Editor"}, {{"APITYPE_SDI", "-1"}}, kKind},
    {{"Tool", 2}, {{"APITYPE_DLG", "-1"}}, kKind},
    {{"Editor"}, {{"MODTYPE_DOCVIEW", "0"}}, kArchitecture},
    {{"Pad", 0, 3}, {{"MODTYPE_DOCVIEW", "-1"}}, kArchitecture},
};

TEST(Templates, RefusesAnswersThatDescribeNoProject) {
  for (const auto& refusal : kRefusals) {
    // All rows share one test, so the message is attached to each failure to tell which row it
    // belongs to.
    SCOPED_TRACE(refusal.Message);
    const GeneratedProject generated(With(WizardMacros(refusal.Choice, KEZ_STUB_DIR), refusal.Answers));
    EXPECT_EQ(generated.Run().ExitCode, 1);
    const std::string& err = generated.Run().Err;
    EXPECT_EQ(err.rfind(refusal.Message, 0), 0u) << err;
    // The one message of the run, naming the script: no second one after it.
    EXPECT_NE(err.find(", File " + std::string(KEZ_LIB_DIR) + "/script/newproj.inf\n"),
              std::string::npos) << err;
    // The first line feed must also be the last character, which leaves room for one line only.
    // For empty text both sides would be npos and compare equal; the check of the message's start
    // above rules that out.
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
    // The refusal has to come before the first write, so not even a project file may be there.
    EXPECT_EQ(generated.Files(), std::vector<std::string>{});
    EXPECT_EQ(generated.Run().Out, "");
  }
}

}  // namespace
}  // namespace kez::test
