// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// Where a run's output goes. The host functions and the output opener write only through the
// active target, so each has one code path and a new host function that writes is written once:
// TDiskTarget writes straight to the disk as the script goes (genwright), TPlanTarget captures
// everything in a plan that is shown and committed later (the expert, and genwright --dry-run).
//
// Every target keeps a run inside its folder: each path it is to write, copy to, create or add as
// a module is made absolute and normal and resolved through the symbolic links that exist along
// it; a path that then lies outside the folder, or that passes the system's limits on a name or a
// path, ends the run with a script error (at the script's line) before anything is written there.
#include <memory>
#include <optional>
#include <string>

#include "files/files.h"
#include "platform/paths.h"

class TGenerationPlan;
class TRunJournal;

class TOutputTarget {
public:
  // folder: the folder the run may write in; without one, the active wizard's project folder
  // (FullProjDir), or the current directory when it has none.
  // remembersFolders: nothing changes the disk while the target lives (a plan's: the run writes
  // nothing, and the commit checks every folder again as it writes), so the folders along its
  // paths are looked up once.
  explicit TOutputTarget(std::optional<std::string> folder, bool remembersFolders = false)
      : Folder(std::move(folder)), RemembersFolders(remembersFolders) {}
  virtual ~TOutputTarget() = default;

  // The output file path, written with lineEnds; null when it cannot be created.
  std::unique_ptr<MOFile> OpenOutput(const std::string& path, TLineEnds lineEnds);
  // Copies source over destination, both used as given. A source that is no readable regular
  // file is passed over; false only when the source was there and the destination did not
  // receive it (a full disk, a missing folder, no regular file). A write that fails on the way
  // sets reason; a destination that cannot take a file at all (no folder, a folder) gives none,
  // as a planned run refuses it.
  bool CopyBinary(const std::string& source, const std::string& destination, std::string& reason);
  // CreateDirectoryA's rule: the last component of path, when its parent exists; an existing
  // folder is no error. Nothing is reported either way.
  void MakeFolder(const std::string& path);
  // Hands file to the IDE as a module of the project; a relative name is the project's own, and
  // is checked in the folder.
  void AddModule(const std::string& file);

  // The folder this run writes in, absolute; and resolved through its links.
  std::string FolderPath() const;
  std::string ResolvedFolder() const { return Resolved(FolderPath()); }

protected:
  virtual std::unique_ptr<MOFile> Open(const std::string& path, TLineEnds lineEnds) = 0;
  virtual bool Copy(const std::string& source, const std::string& destination, std::string& reason) = 0;
  virtual void Make(const std::string& path) = 0;
  virtual void Add(const std::string& file) = 0;
  // A symbolic link at link, a path of the run, that leads out of the folder to target.
  virtual void LinkLeadsOut(const std::string& link, const std::string& target) { (void)link, (void)target; }

private:
  // Ends the run when path may not be written; limits: whether the name limits apply (not to a
  // module, which is only named).
  void Check(const std::string& path, bool limits);
  std::string Resolved(const std::string& path) const {
    return RemembersFolders ? Resolver.Resolve(path) : ResolvedPath(path);
  }

  std::optional<std::string> Folder;
  bool RemembersFolders;
  mutable TPathResolver Resolver;
};

// Writes at once: each output file and copy replaces its file when it is complete (files/
// replacing_file.h), a folder is created on the spot, a module goes to the IDE right away. Only a
// regular file or a new one is written. With a journal, every temporary file is noted in it, so
// that the next run removes what a killed one left.
class TDiskTarget final : public TOutputTarget {
public:
  explicit TDiskTarget(std::optional<std::string> folder = std::nullopt, TRunJournal* journal = nullptr)
      : TOutputTarget(std::move(folder)), Journal(journal) {}

protected:
  std::unique_ptr<MOFile> Open(const std::string& path, TLineEnds lineEnds) override;
  bool Copy(const std::string& source, const std::string& destination, std::string& reason) override;
  void Make(const std::string& path) override;
  void Add(const std::string& file) override;

private:
  TRunJournal* Journal;
};

// Adds to plan and touches neither the disk nor the IDE; what the script sees is what it would
// see on disk (plan/plan.h). Its folder is the plan's project folder unless one is given.
class TPlanTarget final : public TOutputTarget {
public:
  explicit TPlanTarget(TGenerationPlan& plan, std::optional<std::string> folder = std::nullopt);

protected:
  std::unique_ptr<MOFile> Open(const std::string& path, TLineEnds lineEnds) override;
  bool Copy(const std::string& source, const std::string& destination, std::string& reason) override;
  void Make(const std::string& path) override;
  void Add(const std::string& file) override;
  void LinkLeadsOut(const std::string& link, const std::string& target) override;

private:
  TGenerationPlan& Plan;
};

// The target the current run writes to: the one the innermost TOutputScope installed, or else
// the disk, within the active wizard's project folder.
TOutputTarget& ActiveOutput();

// Makes target the active one while it lives.
class TOutputScope {
public:
  explicit TOutputScope(TOutputTarget& target);
  ~TOutputScope();
  TOutputScope(const TOutputScope&) = delete;
  TOutputScope& operator=(const TOutputScope&) = delete;

private:
  TOutputTarget* Previous;
};
