#include "expert/installations.h"

#include <QDir>
#include <QLibraryInfo>
#include <stdexcept>
#include <string>

namespace {

// The Qt Widgets expert speaks of what its template set generates: for each class row, the Qt
// class the program's view or client is made of (script-qt/view.inf); the document is a QObject
// of the program's own whichever row is chosen; the background's system colours are the
// palette roles the program asks its palette for; the library root is where CMake finds Qt.
TWizardTexts QtWidgetsWizardTexts() {
  TWizardTexts texts;
  texts.Caption = QStringLiteral("Qt Widgets Application - KEZ Genwright");
  texts.RootLabel = QStringLiteral("Qt installation prefix:");
  texts.RootBrowseTitle = QStringLiteral("Select Qt installation prefix:");
  texts.DefaultRoot = QDir::toNativeSeparators(QLibraryInfo::path(QLibraryInfo::PrefixPath));
  texts.ModuleTypes = {QStringLiteral("Qt Widgets Application"), QStringLiteral("Shared Library"),
                       QStringLiteral("Console Application")};
  texts.SystemColorLabel = QStringLiteral("Palette role:");
  texts.SystemColors = SystemColorsAsPaletteRoles();
  // The list window row (TListWindowView, TListWindow) makes a QListWidget too: the list row
  // stands for both. The dialog row makes a QWidget with a Qt Designer form; the window row a
  // QWidget subclass of the program's own that paints the text itself.
  const QString form = QStringLiteral("QWidget with a .ui form");
  const QString painted = QStringLiteral("QWidget of its own");
  texts.ViewClasses = {{"QPlainTextEdit", "TEditView"},   {"QTextEdit", "TRichEditView"},
                       {"QListWidget", "TListView"},      {"QTreeWidget", "TTreeWindowView"},
                       {form, "TDialogView"},             {painted, "TWindowView"}};
  texts.ClientClasses = {{"QPlainTextEdit", "TEditFile"}, {"QTextEdit", "TRichEdit"},
                         {"QListWidget", "TListBox"},     {"QTreeWidget", "TTreeWindow"},
                         {form, "TDialog"},               {painted, "TWindow"}};
  texts.DocClasses = {{QStringLiteral("QObject of its own"), "TFileDocument"}};
  return texts;
}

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
    },
};

}  // namespace

const TExpertInstallation& InstallationNamed(std::string_view folder) {
  for (const TExpertInstallation& installation : kInstallations)
    if (folder == installation.Folder) return installation;
  throw std::logic_error("no expert installation is named " + std::string(folder));
}
