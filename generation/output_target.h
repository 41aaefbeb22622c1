#pragma once
// Where a run's output goes. The host functions and the output opener write only through the
// active target, so each has one code path and a new host function that writes is written once:
// TDiskTarget writes straight to the disk as the script goes (genwright), TPlanTarget captures
// everything in a plan that is shown and committed later (the expert, and genwright --dry-run).
#include <string>

#include "files/files.h"

class TGenerationPlan;

class TOutputTarget {
public:
  virtual ~TOutputTarget() = default;

  // The output file path, written with lineEnds; null when it cannot be created.
  virtual MOFile* OpenOutput(const std::string& path, TLineEnds lineEnds) = 0;
  // Copies source over destination, both used as given. A source that is no readable regular
  // file is passed over; false only when the source was there and the destination did not
  // receive it (a full disk, a missing folder).
  virtual bool CopyBinary(const std::string& source, const std::string& destination) = 0;
  // CreateDirectoryA's rule: the last component of path, when its parent exists; an existing
  // folder is no error. Nothing is reported either way.
  virtual void MakeFolder(const std::string& path) = 0;
  // Hands file to the IDE as a module of the project.
  virtual void AddModule(const std::string& file) = 0;
};

// Writes at once: each output file and copy replaces its file when it is complete (files/
// replacing_file.h), a folder is created on the spot, a module goes to the IDE right away.
class TDiskTarget final : public TOutputTarget {
public:
  MOFile* OpenOutput(const std::string& path, TLineEnds lineEnds) override;
  bool CopyBinary(const std::string& source, const std::string& destination) override;
  void MakeFolder(const std::string& path) override;
  void AddModule(const std::string& file) override;
};

// Adds to plan and touches neither the disk nor the IDE; what the script sees is what it would
// see on disk (plan/plan.h).
class TPlanTarget final : public TOutputTarget {
public:
  explicit TPlanTarget(TGenerationPlan& plan) : Plan(plan) {}

  MOFile* OpenOutput(const std::string& path, TLineEnds lineEnds) override;
  bool CopyBinary(const std::string& source, const std::string& destination) override;
  void MakeFolder(const std::string& path) override;
  void AddModule(const std::string& file) override;

private:
  TGenerationPlan& Plan;
};

// The target the current run writes to: the one the innermost TOutputScope installed, or else
// the disk.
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
