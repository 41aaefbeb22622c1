// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The journal of a run that writes into a project folder: FOLDER/.genwright-journal, there only
// while the run writes. It lists what a run cut short (killed, or the power gone) could leave
// behind: temporary files, and for a commit the folders it creates, the files it writes with the
// temporary file each comes from, and where it keeps each file it replaces, with a mark when the
// renames begin and one when they are all done. The next run into the folder rolls back from it
// before it plans (RecoverFolder); a commit that fails rolls back the same way (RollBack).
#include <string>
#include <vector>

#include "files/temporary_files.h"
#include "plan/beneath.h"

inline constexpr const char* kJournalName = ".genwright-journal";

struct TJournalEntry {
  enum class TKind {
    Temporary,  // a temporary file: removed
    Folder,     // a folder the commit creates: removed again when empty
    New,        // Target did not exist: Temporary becomes it, without replacing anything
    Replace,    // Target's file is kept as Kept while Temporary takes its place
    Renaming,   // every temporary file above is complete; the renames begin
    Done,       // every rename is done: the commit stands
  };
  TKind Kind;
  std::string Target{};
  std::string Temporary{};
  std::string Kept{};
};

class TRunJournal {
public:
  TRunJournal() = default;
  // Removes the journal, unless Keep was called.
  ~TRunJournal();
  TRunJournal(const TRunJournal&) = delete;
  TRunJournal& operator=(const TRunJournal&) = delete;

  // Creates the journal in folder; false with a reason when it cannot, or when a journal is
  // there already (one that a recovery could not finish).
  bool Begin(const std::string& folder, std::string& reason);
  // Appends entries; sync: and waits until they are on the disk. False with a reason when they
  // did not reach the file.
  bool Add(const std::vector<TJournalEntry>& entries, bool sync, std::string& reason);
  // Appends a temporary file; a journal that takes no more is passed over (the file is also on
  // the list a signal handler clears).
  void NoteTemporary(const std::string& path);
  // Leaves the journal file for the next run: what it lists could not all be undone.
  void Keep();

  const std::string& Path() const { return FilePath; }

private:
  int Fd = -1;
  std::string FilePath;
  TTemporaryFileNote Note;  // a signal that ends the run removes the journal with the temporaries
};

// What a roll back did.
struct TRollBack {
  int Restored = 0;       // replaced files put back
  int Removed = 0;        // files and folders of the run removed
  bool Complete = true;   // false when a step failed: the journal must stay
  bool WasDone = false;   // the entries end with Done: the commit stood, only leftovers went
};

// Puts the disk back as it was before the entries' commit, whatever part of it took place: the
// kept files back over their targets, new files and temporary files removed, the folders it
// created removed when empty. Entries that end with Done stand: only the kept copies and
// temporary files go. Every change is made in a folder opened beneath folders' project folder:
// an entry whose folder lies outside it, or leads out of it by now, is left alone (and the roll
// back is not complete).
TRollBack RollBack(const std::vector<TJournalEntry>& entries, TFoldersBeneath& folders);

// FOLDER/.genwright-journal.
std::string JournalPathOf(const std::string& folder);

// The entries of the journal at path; an entry cut short at the end is left out.
std::vector<TJournalEntry> ReadJournal(const std::string& path);

// When a run into folder was cut short and left its journal: rolls it back, removes the journal
// (unless the roll back failed) and answers the line that says what was done; empty when there
// was no journal. The roll back stays inside folder. Call with the folder's lock held (folder_lock.h).
std::string RecoverFolder(const std::string& folder);
