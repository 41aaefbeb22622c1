// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// What a script can do that its own language cannot: copy a file, create a directory in the
// project directory and hand a generated file to the IDE. And the output opener of a generation
// run, which tells the script the name of every file it writes.
#include <cstdint>
#include <string>

#include "files/files.h"

class TWizardOptions;

// Host callbacks (TExtCallProc). Each reads only the argument texts it names, ignores its user
// data and answers "-1" whatever the file system or the IDE made of the request. Each does what
// it does through the active output target (output_target.h): on disk, or into a plan.

// WriteBinary(source, destination): copies source over destination, both used as given; the
// copy takes the destination's place only once it is complete.
bool WriteBinary(std::uint32_t userData, const char** args, char* result);
// CreateDir(name): creates the directory name below FullProjDir; relative to the current
// directory when FullProjDir is missing or empty.
bool CreateDir(std::uint32_t userData, const char** args, char* result);
// AddModule(file): hands the IDE a new module creator for file (module_creator.h).
bool AddModule(std::uint32_t userData, const char** args, char* result);

// Sets CURRENT_FILE to the base name of path (everything after the last separator, without the
// last "." and what follows it) and Filename to its lower-case form, before it creates the file;
// then opens path whole through the active output target. Null when the file cannot be created (the
// macros are set all the same). The file is written with LF line ends when the macro LINE_ENDS
// is "LF" at this moment, with CR LF otherwise.
std::unique_ptr<MOFile> OMDiskFileCreate(const char* path);

// The line ends a file opened now is written with: LF when the macro LINE_ENDS is exactly "LF".
TLineEnds LineEndsOf(const TWizardOptions& wizard);
// The same for the active wizard; CR LF without one.
TLineEnds OutputLineEnds();

// The base name OMDiskFileCreate publishes. The cut at the last "." comes first, so a "." in a
// directory counts when the file name has none.
std::string OutputBaseName(const std::string& path);
