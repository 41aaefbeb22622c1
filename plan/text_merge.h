// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// What an update does with texts, done by libgit2 on buffers in the merge module
// (plan/merge_module.h), which the first of these calls loads: the line-by-line three-way merge,
// the diff a user reads, and the test that tells binary bytes from text. Each throws
// TTextMergeError when the module cannot be loaded or fails. Line ends are taken apart from the
// lines: three texts that each end their lines all with CR LF or all with LF merge as their
// lines, and the result ends its lines as mine does. The content id needs no module.
#include <string>
#include <string_view>

#include "plan/merge_module.h"

struct TMergedText {
  bool Clean = false;  // merged without a conflict
  std::string Text;    // the merged text; when not Clean, the conflicting regions between markers
};

// Merges the changes from base to mine and from base to theirs. The markers of a conflict are
// the usual ones, "<<<<<<< mine", "=======", ">>>>>>> theirs".
TMergedText MergeTexts(std::string_view base, std::string_view mine, std::string_view theirs);

// Whether bytes are binary by libgit2's own test (a NUL byte, or too many control characters
// for a text): such bytes are never merged.
bool IsBinaryContent(std::string_view bytes);

// A unified diff from the text from to the text to, with the path after "a/"-like prefixes of
// the names given ("mine/PATH", "theirs/PATH"); empty when they are equal. Binary bytes give the
// one line that says they differ.
std::string DiffText(std::string_view from, const std::string& fromName, std::string_view to,
                     const std::string& toName, const std::string& path);

// The object id version control gives these bytes as a file: 40 hexadecimal digits.
std::string ContentId(std::string_view bytes);
