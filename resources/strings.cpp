// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "resources/strings.h"

#include <map>

#include "resources/registration.h"

namespace {

// Answers string lookups by number from two sources. Entries 3 and 4 are read through a
// replaceable pointer to the registration texts, so a later installation shows at the next lookup.
// Other numbers come from a map built once, on the first lookup that needs it, out of a few fixed
// texts and the command rows.
struct CommandStrings {
  const char* Label;
  const char* ItemName;
  const char* CommandName;
  const char* Hint;
};

// One row per designer command, in command order (k = 0 to 17): File, Edit, Window, Help.
constexpr CommandStrings kCommands[] = {
    {"&New", "FileNewItem", "FileNew", "New"},
    {"&Open...", "FileOpenItem", "FileOpen", "Open"},
    {"&Save", "FileSaveItem", "FileSave", "Save"},
    {"Save &As...", "FileSaveAsItem", "FileSaveAs", "Save As"},
    {"&Print...", "FilePrintItem", "FilePrint", "Print"},
    {"P&rint Setup...", "FilePrintSetupItem", "FilePrintSetup", "Print Setup"},
    {"E&xit", "FileExitItem", "FileExit", "Exit"},
    {"&Undo", "EditUndoItem", "EditUndo", "Undo"},
    {"Cu&t", "EditCutItem", "EditCut", "Cut"},
    {"&Copy", "EditCopyItem", "EditCopy", "Copy"},
    {"&Paste", "EditPasteItem", "EditPaste", "Paste"},
    {"&Tile", "WindowTileItem", "WindowTile", "Tile"},
    {"&Cascade", "WindowCascadeItem", "WindowCascade", "Cascade"},
    {"&Arrange All", "WindowArrangeItem", "WindowArrange", "Arrange"},
    {"&Contents", "HelpContentsItem", "HelpContents", "Help Contents"},
    {"&Search for Help On...", "HelpSearchItem", "HelpSearch", "Topic Search"},
    {"&How to Use Help", "HelpHowToUseItem", "HelpHowToUse", "How to Use Help"},
    {"&About...", "HelpAboutItem", "HelpAbout", "About"},
};

// Entries 3 and 4 and the identifier; a library built as another installation installs its own.
const TExpertRegistration* Registration = &kKezExpertRegistration;

// Entries 3 and 4 come from the registration texts.
constexpr int kNameEntry = 3;
constexpr int kCommentEntry = 4;

std::map<int, std::string> BuildTable() {
  std::map<int, std::string> table = {
      {5, "&Finish"},
      {6, "&Next >"},
      {7, "An application name is required!"},
      {8, "The application name is not a valid identifier."},
      {9, "The path entered does not exist."},
      {10, "The help file name may not hold a path separator or \"..\"."},
      {501, "Projects"},
  };
  int k = 0;
  // A row's position fixes its four numbers, so reordering rows renumbers them: "&Save" at k = 2
  // becomes 102, 202, 302 and 402. The bases lie 100 apart, which keeps the columns from meeting;
  // emplace would silently keep the older text on a clash.
  for (const CommandStrings& command : kCommands) {
    table.emplace(kCommandLabelBase + k, command.Label);
    table.emplace(kCommandItemNameBase + k, command.ItemName);
    table.emplace(kCommandNameBase + k, command.CommandName);
    table.emplace(kCommandHintBase + k, command.Hint);
    ++k;
  }
  return table;
}

}  // namespace

const TExpertRegistration& ExpertRegistration() { return *Registration; }

// Works even from another file's static initialiser: Registration starts with a constant address,
// set before such code runs, so its own initialisation cannot undo the call.
void InstallExpertRegistration(const TExpertRegistration& texts) { Registration = &texts; }

std::string LoadStr(int id) {
  // Answered ahead of the map, which would freeze the texts at its first use.
  if (id == kNameEntry) return Registration->Name;
  if (id == kCommentEntry) return Registration->Comment;
  static const std::map<int, std::string> table = BuildTable();
  const auto found = table.find(id);
  return found == table.end() ? std::string() : found->second;
}
