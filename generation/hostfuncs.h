#pragma once
// What a script can do that its own language cannot: copy a file, create a directory in the
// project directory and hand a generated file to the IDE. And the output opener of a generation
// run, which tells the script the name of every file it writes.
#include <cstdint>
#include <string>

#include "ide/ide.h"
#include "files/files.h"

// Host callbacks (TExtCallProc). Each reads only the argument texts it names, ignores its user
// data and answers "-1" whatever the file system or the IDE made of the request.

// WriteBinary(source, destination): copies source over destination, both used as given.
bool WriteBinary(std::uint32_t userData, const char** args, char* result);
// CreateDir(name): creates the directory name below FullProjDir; relative to the current
// directory when FullProjDir is missing or empty.
bool CreateDir(std::uint32_t userData, const char** args, char* result);
// AddModule(file): hands the IDE a new module creator for file, with cmAddToProject|cmExisting.
bool AddModule(std::uint32_t userData, const char** args, char* result);

// The creation flags AddModule passes to the IDE.
constexpr std::uint16_t kAddModuleFlags = cmAddToProject | cmExisting;

// Sets CURRENT_FILE to the base name of path (everything after the last separator, without the
// last "." and what follows it) and Filename to its lower-case form, before it creates the file;
// then opens path whole. Null when the file cannot be created (the macros are set all the same).
// The file is written with LF line ends when the macro LINE_ENDS is "LF" at this moment, with
// CR LF otherwise.
MOFile* OMDiskFileCreate(const char* path);

// The line ends OMDiskFileCreate writes with: LF when the macro LINE_ENDS is exactly "LF".
TLineEnds OutputLineEnds();

// The base name OMDiskFileCreate publishes. The cut at the last "." comes first, so a "." in a
// directory counts when the file name has none.
std::string OutputBaseName(const std::string& path);
