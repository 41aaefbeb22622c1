// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The interface of the merge module, kez_merge.so: the code that merges and diffs texts with
// libgit2, kept out of the programs and expert libraries so that only a run that merges or shows
// a diff loads libgit2 and the libraries it brings. The module is opened with dlopen
// (plan/merge_module.h) and gives one C symbol, kKezMergeEntry, that hands back its functions for
// the version of this interface the caller was built with.
//
// Texts go in as bytes with their sizes. A text the module hands back is allocated with malloc
// and freed by the caller with free; a call that fails hands back its reason instead (or no text
// at all when even that could not be allocated). No exception crosses the interface.
#include <cstddef>

inline constexpr unsigned kKezMergeVersion = 1;
inline constexpr const char* kKezMergeEntry = "kez_merge_functions";

extern "C" {

struct TKezMergeBytes {
  const char* Bytes;
  std::size_t Size;
};

struct TKezMergeText {
  char* Bytes;
  std::size_t Size;
};

struct TKezMergeFunctions {
  // The line-by-line three-way merge of the changes from base to mine and from base to theirs,
  // with the markers' labels: 1 when it merged without a conflict, 0 when result holds the
  // conflicting regions between markers, -1 when it failed.
  int (*Merge)(TKezMergeBytes base, TKezMergeBytes mine, TKezMergeBytes theirs, const char* mineLabel,
               const char* theirsLabel, TKezMergeText* result);
  // The unified diff from from to to of path, the names prefixed as given: 0, or -1 when it failed.
  int (*Diff)(TKezMergeBytes from, TKezMergeBytes to, const char* path, const char* fromPrefix, const char* toPrefix,
              TKezMergeText* result);
  // 1 when the bytes are binary by libgit2's test, 0 when they are text.
  int (*IsBinary)(TKezMergeBytes bytes);
};

// The module's functions for callers built with the interface's version; null for another one.
using TKezMergeEntry = const TKezMergeFunctions* (*)(unsigned version);

}  // extern "C"
