// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The text rules behind the pages that refuse entries: what counts as an application name, a
// directory, the root name, a help file name; and which entries each page refuses. The root
// name's case forms and the full path come from platform/ascii.h and platform/paths.h.
#include <string>
#include <string_view>

// A first character A-Z, a-z or '_', every further one also 0-9; never empty.
bool IsIdentifier(std::string_view name);

// The path names an existing directory (its attributes can be read and carry the directory bit).
bool DirectoryExists(const std::string& path);

// The application name without its last '.' and what follows; unchanged without a '.'.
std::string RootName(std::string_view appName);

// A name that stays a file of the project folder: it holds no path separator ('/' or '\\') and
// no "..".
bool IsPlainFileName(std::string_view name);

// String-table entries of the reasons a page refuses its entries.
inline constexpr int kNameRequiredText = 7;
inline constexpr int kNameNotIdentifierText = 8;
inline constexpr int kPathMissingText = 9;
inline constexpr int kHelpFileNotPlainText = 10;

// The entry of the TargetName page a refusal is about.
enum class TTargetNameEntry { None, Name, Path, Root };

struct TTargetNameRefusal {
  int Text = 0;  // the string-table entry of the reason; 0 when the page takes its entries
  TTargetNameEntry Entry = TTargetNameEntry::None;
};

// Why the TargetName page refuses its entries, and which one, in the order the rules are
// tried: no name, a name that is no identifier, a path, then a root, that is no existing
// directory.
TTargetNameRefusal TargetNameRefusal(const std::string& appName, const std::string& appPath,
                                     const std::string& kezRoot);

// Why the Features page refuses its entries: with help file support on, a help file name that
// is no plain file name (the help file is written into the project folder); 0 otherwise.
int FeaturesRefusal(bool helpFileSupport, std::string_view helpFile);
