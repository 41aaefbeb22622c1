// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The record of a generation: what the last run wrote into its project folder, kept inside it as
// .genwright/record, so that a later run can tell the user's edits from its own changes. It
// names the file of kept answers and holds every output file byte for byte; of a WriteBinary
// copy it keeps the size and the content id only, because copies are never merged, only
// compared. docs/project-file.md describes the format.
//
// The record is written as one more file of the plan, so the commit that writes the project
// writes its record with it, or neither.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "plan/plan.h"

struct TRecordedFile {
  std::string Path;        // relative to the project folder, '/' between its parts
  bool IsCopy = false;     // a WriteBinary copy: Size and Id only
  std::string Bytes;       // an output file's bytes as written
  std::uint64_t Size = 0;  // a copy's size
  std::string Id;          // a copy's content id (ContentId)

  // Whether bytes are what the run wrote here.
  bool Holds(std::string_view bytes) const;
  bool operator==(const TRecordedFile&) const = default;
};

struct TGenerationRecord {
  std::string MacrosFile;  // the kept answers, relative to the project folder; empty when none
  std::vector<TRecordedFile> Files;  // in the order the run first wrote them

  const TRecordedFile* Find(std::string_view path) const;  // by relative path
  bool operator==(const TGenerationRecord&) const = default;
};

// Why a record cannot be read: "FILE: REASON" or "FILE:LINE: REASON".
class TRecordError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// projectDirectory + "/.genwright/record", and the folder that holds it.
std::string RecordFolderPath(const std::string& projectDirectory);
std::string RecordFilePath(const std::string& projectDirectory);
// Whether fullPath names a record file: "record" in a folder ".genwright".
bool IsRecordFilePath(const std::string& fullPath);

std::string FormatRecord(const TGenerationRecord& record);
// The record of a record file's bytes; fileName names it in errors. A path that is absolute,
// empty, or has an empty, "." or ".." part (and so could lead out of the project folder) is
// refused, as is a path recorded twice, a size that does not match the bytes, or an unknown line.
TGenerationRecord ParseRecord(std::string_view bytes, const std::string& fileName);
// The record in projectDirectory; nullopt when there is none. Throws TRecordError when there is
// one that cannot be read.
std::optional<TGenerationRecord> ReadRecord(const std::string& projectDirectory);

// The record of what plan writes inside its project folder (its own record file left out, and
// any file outside the folder, which no relative path can name). A copy's source is read for
// its size and id.
TGenerationRecord RecordOf(const TGenerationPlan& plan);
// Adds the record of plan to it, as its last file, with the folder that holds it.
void AddRecord(TGenerationPlan& plan);
