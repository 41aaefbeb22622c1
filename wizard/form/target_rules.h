#pragma once
// The text rules behind the first page: what counts as an application name, a directory, the
// root name and its case forms, and the full path of the project directory.
#include <string>
#include <string_view>

// A first character A-Z, a-z or '_', every further one also 0-9; never empty.
bool IsIdentifier(std::string_view name);

// The path names an existing directory (its attributes can be read and carry the directory bit).
bool DirectoryExists(const std::string& path);

// The application name without its last '.' and what follows; unchanged without a '.'.
std::string RootName(std::string_view appName);

// ASCII case maps; every other byte stays as it is.
std::string LowerCase(std::string_view text);
std::string UpperCase(std::string_view text);

// The path made absolute against the current directory, with "." and ".." resolved and no
// trailing separator, in native form; the empty text for an empty path.
std::string FullPathName(const std::string& path);
