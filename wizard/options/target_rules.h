#pragma once
// The text rules behind the first page: what counts as an application name, a directory, the
// root name. Its case forms and the full path come from platform/ascii.h and platform/paths.h.
#include <string>
#include <string_view>

// A first character A-Z, a-z or '_', every further one also 0-9; never empty.
bool IsIdentifier(std::string_view name);

// The path names an existing directory (its attributes can be read and carry the directory bit).
bool DirectoryExists(const std::string& path);

// The application name without its last '.' and what follows; unchanged without a '.'.
std::string RootName(std::string_view appName);
