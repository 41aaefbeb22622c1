// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "expert/installations.h"

#include <QDir>
#include <QLibraryInfo>
#include <stdexcept>
#include <string>

#include "platform/messagebox.h"

namespace {

// The captions of the Qt Widgets wizard's pages, each saying what script-qt/ makes of the answer.
std::vector<TControlText> QtWidgetsControlTexts() {
  // These strings appear in more than one row below, so each is written once: fileType, for
  // instance, serves Label16, Label23, Label31 and Label36 on four pages. Changing one here
  // changes it on all its pages together, and a page that needs its own wording needs its own
  // literal in its row. Copies into the rows are cheap because QString shares its data until one
  // of them is modified.
  const QString fileType = QStringLiteral("File type:");
  const QString fileTypeTip = QStringLiteral("The name of the file type in the Open and Save dialogs");
  const QString patterns = QStringLiteral("Name patterns:");
  const QString patternsTip = QStringLiteral("The file type's name filter in the Open and Save dialogs, patterns separated by ;");
  const QString suffix = QStringLiteral("Default suffix:");
  const QString suffixTip = QStringLiteral("Added by the Save dialog to a name without one (QFileDialog::setDefaultSuffix)");
  // This caption and the four after it have no paired tip string, so the tip is decided row by
  // row. viewBase shows the difference: Label35 gives it a tip, while Label14, Label22 and Label29
  // leave the tip empty.
  const QString viewBase = QStringLiteral("View based on:");
  const QString docBase = QStringLiteral("Document based on:");
  const QString viewName = QStringLiteral("View class name:");
  const QString areaName = QStringLiteral("QMdiArea class name:");
  const QString childName = QStringLiteral("QMdiSubWindow class name:");
  // One text for two boxes, CheckBox25 and CheckBox26, because the answer is the same for siblings
  // and children.
  const QString clipTip = QStringLiteral("Qt always clips a widget to its parent and its siblings: the box changes nothing");
  // Each row reads page, control, caption, tip, and {} leaves the tip empty. The page and control
  // names are keys and not wording: they have to stay as they are when a caption is reworded or
  // translated. The same caption may stand on two controls, as with GroupBox5 and CheckBox2.
  return {
      {"TargetType", "Label1", QStringLiteral("What kind of Qt Widgets application would you like to create:"), {}},
      {"TargetType", "RadioButton4", QStringLiteral("Multiple documents (QMdiArea)"), {}},
      {"TargetType", "RadioButton5", QStringLiteral("Single document"), {}},
      {"TargetType", "RadioButton6", QStringLiteral("Dialog from a Qt Designer form"), {}},
      {"TargetType", "RadioButton7", QStringLiteral("Empty main window"), {}},
      {"TargetType", "CheckBox1", QStringLiteral("Separate document and view classes"), {}},
      {"Features", "GroupBox5", QStringLiteral("Tool bar and status bar:"), {}},
      {"Features", "CheckBox2", QStringLiteral("Tool bar and status bar:"), {}},
      {"Features", "CheckBox3", QStringLiteral("Tool bar"), {}},
      {"Features", "CheckBox4", QStringLiteral("Movable"), QStringLiteral("The user can move the tool bar and float it")},
      {"Features", "CheckBox5", QStringLiteral("Status tips"), QStringLiteral("The status bar shows what a command does (QAction::setStatusTip)")},
      {"Features", "CheckBox6", QStringLiteral("Status bar"), {}},
      {"Features", "CheckBox7", QStringLiteral("About box"), {}},
      {"Features", "CheckBox8", QStringLiteral("Recent files menu"), {}},
      {"Features", "CheckBox9", QStringLiteral("Desktop entry and file type"),
       QStringLiteral("A .desktop file and a MIME type for the program's files, installed with it")},
      {"Features", "CheckBox10", QStringLiteral("Open dropped files"), {}},
      {"Features", "CheckBox12", QStringLiteral("Send by mail"), QStringLiteral("File > Send hands the file to the mail program (mailto:)")},
      {"Features", "CheckBox13", QStringLiteral("HTML help page"), QStringLiteral("Help > Contents opens the page named here, with .html added")},
      {"AdminOpt", "Label5", QStringLiteral("QApplication class:"), {}},
      {"AdminOpt", "Label6", QStringLiteral("About box class:"), {}},
      {"AdminOpt", "CheckBox14", QStringLiteral("Include comments"), {}},
      {"AdminOpt", "GroupBox7", QStringLiteral("Program information:"), {}},
      {"AdminOpt", "Label7", QStringLiteral("Version:"), {}},
      {"AdminOpt", "Label11", QStringLiteral("Organization:"), QStringLiteral("QCoreApplication::setOrganizationName")},
      {"MainWnd", "Label12", QStringLiteral("Window title:"), {}},
      {"MainWnd", "GroupBox8", QStringLiteral("Background color:"), {}},
      {"MainWnd", "GroupBox9", QStringLiteral("Main window options:"), {}},
      {"MainWnd", "CheckBox15", QStringLiteral("Title bar"), QStringLiteral("Qt::WindowTitleHint")},
      {"MainWnd", "CheckBox16", QStringLiteral("Frame"),
       QStringLiteral("Without title bar, frame and resizing the window is frameless (Qt::FramelessWindowHint)")},
      {"MainWnd", "CheckBox20", QStringLiteral("Maximize button"), QStringLiteral("Qt::WindowMaximizeButtonHint")},
      {"MainWnd", "CheckBox17", QStringLiteral("Minimize button"), QStringLiteral("Qt::WindowMinimizeButtonHint")},
      {"MainWnd", "CheckBox18", QStringLiteral("Vertical scroll"), QStringLiteral("The central widget always shows its vertical scroll bar (Qt::ScrollBarAlwaysOn)")},
      {"MainWnd", "CheckBox19", QStringLiteral("Horizontal scroll"), QStringLiteral("The central widget always shows its horizontal scroll bar (Qt::ScrollBarAlwaysOn)")},
      {"MainWnd", "CheckBox21", QStringLiteral("Close button"),
       QStringLiteral("Qt::WindowCloseButtonHint and Qt::WindowSystemMenuHint")},
      {"MainWnd", "CheckBox22", QStringLiteral("Shown at start"), QStringLiteral("When off the main window is made but not shown")},
      {"MainWnd", "CheckBox23", QStringLiteral("Disabled"), QStringLiteral("The main window starts disabled (QWidget::setEnabled(false))")},
      {"MainWnd", "CheckBox24", QStringLiteral("Resizable"), QStringLiteral("When off the window keeps its first size (setFixedSize)")},
      {"MainWnd", "CheckBox25", QStringLiteral("Clip siblings"), clipTip},
      {"MainWnd", "CheckBox26", QStringLiteral("Clip children"), clipTip},
      {"MDIDVClient", "Label14", viewBase, {}},
      {"MDIDVClient", "Label15", docBase, {}},
      {"MDIDVClient", "Label16", fileType, fileTypeTip},
      {"MDIDVClient", "Label17", patterns, patternsTip},
      {"MDIDVClient", "Label18", suffix, suffixTip},
      {"MDIDVClient", "Label20", areaName, {}},
      {"MDIDVClient", "Label21", childName, {}},
      {"MDIClient", "Label22", viewBase, {}},
      {"MDIClient", "Label23", fileType, fileTypeTip},
      {"MDIClient", "Label24", patterns, patternsTip},
      {"MDIClient", "Label25", suffix, suffixTip},
      {"MDIClient", "Label27", areaName, {}},
      {"MDIClient", "Label28", childName, {}},
      {"SDIDVClass", "Label29", viewBase, {}},
      {"SDIDVClass", "Label30", docBase, {}},
      {"SDIDVClass", "Label31", fileType, fileTypeTip},
      {"SDIDVClass", "Label32", patterns, patternsTip},
      {"SDIDVClass", "Label33", suffix, suffixTip},
      {"SDIDVClass", "Label34", viewName, {}},
      {"SDIClass", "Label35", viewBase, QStringLiteral("A Qt class of the list, or the name of a QWidget class of the program's own")},
      {"SDIClass", "Label36", fileType, fileTypeTip},
      {"SDIClass", "Label37", patterns, patternsTip},
      {"SDIClass", "Label38", suffix, suffixTip},
      {"SDIClass", "Label39", viewName, {}},
      {"DlgClient", "Label40", QStringLiteral("Dialog class name:"), {}},
      {"DlgClient", "Label41", QStringLiteral("Dialog object name:"), QStringLiteral("The object name of the form's QDialog")},
      {"DlgClient", "CheckBox27", QStringLiteral("Menu bar"), {}},
      {"Speedbtns", "Label3", QStringLiteral("Tool bar (click to move the insertion point):"), {}},
  };
}

// The Qt Widgets expert speaks of what its template set generates: for each class row, the Qt
// class the program's view or client is made of (script-qt/view.inf); the document is a QObject
// of the program's own whichever row is chosen; the background's system colours are the
// palette roles the program asks its palette for; the library root is where CMake finds Qt.
TWizardTexts QtWidgetsWizardTexts() {
  // The texts are built anew on each call and handed over by value, so a caller may change its
  // copy without touching the next one. Fields not assigned below keep the defaults of
  // TWizardTexts. Caption has to be set before RefusalCaption, which copies it; in the other order
  // the refusal box would get the default caption.
  TWizardTexts texts;
  texts.Caption = QStringLiteral("Qt Widgets Application - KEZ Genwright");
  // A refusal has one answer, going back to the page: OK, not Abort, Retry and Ignore.
  texts.RefusalCaption = texts.Caption;
  texts.RefusalButtons = MB_OK;
  // The label, the browse title and the default value describe the same directory, so they have to
  // change together.
  texts.RootLabel = QStringLiteral("Qt installation prefix:");
  texts.RootBrowseTitle = QStringLiteral("Select Qt installation prefix:");
  // QLibraryInfo answers for the Qt library loaded into the running process, so the proposal is
  // the prefix of the Qt that runs this code, which need not be the one the user wants to build
  // with. toNativeSeparators only matters where the separator is not a slash: C:/Qt becomes C:\Qt
  // on Windows, while /usr stays /usr on Linux.
  texts.DefaultRoot = QDir::toNativeSeparators(QLibraryInfo::path(QLibraryInfo::PrefixPath));
  texts.ModuleTypes = {QStringLiteral("Qt Widgets Application"), QStringLiteral("Shared Library"),
                       QStringLiteral("Console Application")};
  // The label goes with the list set next: the entries are palette roles here, so a caption
  // speaking of system colours would not fit them.
  texts.SystemColorLabel = QStringLiteral("Palette role:");
  texts.SystemColors = SystemColorsAsPaletteRoles();
  // The list window row (TListWindowView, TListWindow) makes a QListWidget too: the list row
  // stands for both. The dialog row makes a QWidget with a Qt Designer form; the window row a
  // QWidget subclass of the program's own that paints the text itself.
  const QString form = QStringLiteral("QWidget with a .ui form");
  // form and painted are captions for rows that no single Qt class names. Both lists below use
  // them, which keeps the wording equal for views and clients.
  const QString painted = QStringLiteral("QWidget of its own");
  // In each pair the first text is the Qt side of the row and the second the class name it stands
  // for. Choosing QTextEdit here, for example, stands for TRichEditView.
  texts.ViewClasses = {{"QPlainTextEdit", "TEditView"},   {"QTextEdit", "TRichEditView"},
                       {"QListWidget", "TListView"},      {"QTreeWidget", "TTreeWindowView"},
                       {form, "TDialogView"},             {painted, "TWindowView"}};
  // The same six captions in the same order as ViewClasses, but paired with client classes. The
  // second names have to be listed, since they do not follow from the view names by a rule:
  // TEditView corresponds to TEditFile and TListView to TListBox, though TDialogView does
  // correspond to TDialog.
  texts.ClientClasses = {{"QPlainTextEdit", "TEditFile"}, {"QTextEdit", "TRichEdit"},
                         {"QListWidget", "TListBox"},     {"QTreeWidget", "TTreeWindow"},
                         {form, "TDialog"},               {painted, "TWindow"}};
  // A single row, so the document class offers no real choice, in line with the note above that
  // the document is the program's own QObject in every case.
  texts.DocClasses = {{QStringLiteral("QObject of its own"), "TFileDocument"}};
  texts.Controls = QtWidgetsControlTexts();
  // These rows have the shape of the control rows above, but nullptr takes the place of the page
  // name because the controls belong to no named page. Code that reads the page of a row has to
  // test for null before treating it as a string.
  texts.AdvancedOptions = {
      {nullptr, "GroupBox1", QStringLiteral("Main window at start-up"), {}},
      {nullptr, "RadioButton1", QStringLiteral("Normal"), QStringLiteral("QWidget::show()")},
      {nullptr, "RadioButton2", QStringLiteral("Minimized"), QStringLiteral("QWidget::showMinimized()")},
      {nullptr, "RadioButton3", QStringLiteral("Maximized"), QStringLiteral("QWidget::showMaximized()")},
      {nullptr, "OkButton", QStringLiteral("OK"), {}},
  };
  return texts;
}

// The table is a compile-time constant, so it can hold literals and function addresses but no
// built QString. That is why WizardTexts names a function: the texts, and the Qt prefix lookup
// among them, come into being only when it is called. Designated initialisers must follow the
// order in which the fields are declared, and a field left out, such as
// EngineBoxesTakeWizardCaption in the first entry, takes its default. Folder has to be unique, as
// it is the lookup key; EntryScript cannot serve as one, being equal in both entries.
constexpr TExpertInstallation kInstallations[] = {
    // The KEZ class library's expert: the string table's registration texts, the form's wizard.
    {
        .Folder = "kez",
        .Registration = kKezExpertRegistration,
        .EntryScript = "newproj.inf",
        .WizardTexts = KezWizardTexts,
    },
    // Qt 6 Widgets programs, libraries and console programs built with CMake (script-qt/).
    {
        .Folder = "kez-qt",
        .Registration = {"Qt Widgets Application",
                         "Qt Widgets Application: a Qt 6 Widgets program, library or console program built with CMake",
                         "KEZ_Vamo.QtWidgetsExpert"},
        .EntryScript = "newproj.inf",
        .WizardTexts = QtWidgetsWizardTexts,
        .EngineBoxesTakeWizardCaption = true,
    },
};

}  // namespace

// Finds an entry by its whole folder name, with case significant: "kez-qt" does not match the
// entry "kez" although it begins with it, and goes on to match the second, while "KEZ" matches
// neither and throws. The result refers into the constant table, so it stays valid while the
// library is loaded and the caller must not free it.
const TExpertInstallation& InstallationNamed(std::string_view folder) {
  // The loop variable has to be a reference, because it is what the function returns; a copy would
  // be gone by the time the caller used it. The loop takes its bounds from the array, so a new
  // entry needs no change here.
  for (const TExpertInstallation& installation : kInstallations)
    if (folder == installation.Folder) return installation;
  // There is no fallback entry, so a caller that gets a result has the installation it asked for.
  // The view is copied into a std::string because it need not end in a null character and the
  // message is put together as a string.
  throw std::logic_error("no expert installation is named " + std::string(folder));
}
