#include "tests/templates/wizard_answers.h"

#include <array>
#include <cctype>

namespace kez::test {
namespace {

const std::array<const char*, 2> kDocClasses = {"TFileDocument", "TDocument"};
const std::array<const char*, 2> kDocHeaders = {"<kez/filedoc.h>", "<kez/docview.h>"};
const std::array<const char*, 7> kViewClasses = {"TEditView",       "TListView",
                                                 "TDialogView",     "TRichEditView",
                                                 "TTreeWindowView", "TListWindowView",
                                                 "TWindowView"};
const std::array<const char*, 7> kViewHeaders = {"<kez/editview.h>", "<kez/listview.h>",
                                                 "<kez/docview.h>",  "<kez/richedv.h>",
                                                 "<kez/commview.h>", "<kez/commview.h>",
                                                 "<kez/docview.h>"};
const std::array<const char*, 7> kClientClasses = {"TEditFile",   "TListBox",    "TDialog",
                                                   "TRichEdit",   "TTreeWindow", "TListWindow",
                                                   "TWindow"};

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string Flag(bool on) { return on ? "-1" : "0"; }

}  // namespace

MacroList WizardMacros(const WizardChoice& choice, const std::string& kezRoot) {
  const std::string& name = choice.AppName;
  const bool gui = choice.ModuleType == 0;
  const bool docView = choice.ApiType == 0 || choice.ApiType == 2 ||
                       (choice.ApiType >= 4 && choice.DocViewBox);
  MacroList macros = {
      // Leaving the TargetName page.
      {"MODTYPE_EXE", Flag(choice.ModuleType == 0)},
      {"MODTYPE_DLL", Flag(choice.ModuleType == 1)},
      {"MODTYPE_CON", Flag(choice.ModuleType == 2)},
      {"APITYPE_MDI", Flag(gui && choice.ApiType <= 1)},
      {"APITYPE_SDI", Flag(gui && (choice.ApiType == 2 || choice.ApiType == 3))},
      {"APITYPE_DLG", Flag(gui && choice.ApiType == 4)},
      {"APITYPE_NONE", Flag(gui && choice.ApiType == 5)},
      {"MODTYPE_STANDARD", Flag(gui && !docView)},
      {"MODTYPE_DOCVIEW", Flag(gui && docView)},
      {"KEZROOT", kezRoot},
      {"Target", name},
      {"Root", name},
      {"Project", name},
      {"root", Lower(name)},
      {"root_oem", Lower(name)},
      {"HM_NOTE", "0"},
      {"HM_FILE_OEM", Lower(name)},
      {"ROOT", Upper(name)},
      {"HelpFile", name},
      {"AppTitle", name},
      {"APP_CLASS", "T" + name + "Appl"},
      {"ABOUT_DLG", "T" + name + "AboutDlg"},
      {"CHILD_CLASS", "T" + name + "Child"},
      {"CLIENT_CLASS", "T" + name + "MDIClient"},
      {"VIEW_CLASS", "T" + name + (docView ? "View" : "Window")},
  };
  if (!gui) return macros;
  // The client page of the kind: the class lists, and the documents' classes that follow them.
  if (choice.ApiType == 0 || choice.ApiType == 2) {
    macros.push_back({"CLIENT_BASE_CLASS", kViewClasses[choice.ClassRow]});
    macros.push_back({"BASEVIEW_HDR", kViewHeaders[choice.ClassRow]});
    macros.push_back({"DOC_CLASS", kDocClasses[choice.DocRow]});
    macros.push_back({"BASEDOC_CLASS", kDocClasses[choice.DocRow]});
    macros.push_back({"BASEDOC_HDR", kDocHeaders[choice.DocRow]});
  } else if (choice.ApiType == 1 || choice.ApiType == 3) {
    macros.push_back({"CLIENT_BASE_CLASS", kClientClasses[choice.ClassRow]});
  }
  return macros;
}

}  // namespace kez::test
