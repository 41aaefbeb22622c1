#include "expert/installations.h"

#include <stdexcept>
#include <string>

namespace {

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
        .WizardTexts = KezWizardTexts,
    },
};

}  // namespace

const TExpertInstallation& InstallationNamed(std::string_view folder) {
  for (const TExpertInstallation& installation : kInstallations)
    if (folder == installation.Folder) return installation;
  throw std::logic_error("no expert installation is named " + std::string(folder));
}
