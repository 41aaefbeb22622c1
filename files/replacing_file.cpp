// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "files/replacing_file.h"

MOReplacingFile::~MOReplacingFile() {
  // The result is lost here, so a caller that must know of a failure calls Commit itself first.
  if (IsOpen()) Commit();
}

bool MOReplacingFile::Open(const char* path) {
  if (IsOpen()) return false;
  Path = path ? path : "";
  std::string reason;
  if (!Replacement.Begin(Path, reason)) return false;
  if (Disk.Open(Replacement.TemporaryPath().c_str())) return true;
  Replacement.Abandon();
  return false;
}

bool MOReplacingFile::Commit() {
  if (!IsOpen()) return true;
  // Comes before Install, since the last bytes may fail to reach the disk and a short file must
  // not replace the old one.
  const bool written = Disk.Commit();
  if (!written) {
    Replacement.Abandon();
    return false;
  }
  return Replacement.Install(Reason);
}
