// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// What a resource compiler made of a resource script, read back from its binary .res file: the
// string table and the strings of the version information, as UTF-16 texts.
#include <map>
#include <string>

namespace kez::test {

struct CompiledResources {
  std::map<int, std::u16string> Strings;         // string-table entries by identifier
  std::map<std::u16string, std::u16string> Versions;  // StringFileInfo values by key, up to a NUL
  std::string Bytes;                              // the whole file, for other searches
};

// Reads a .res file's bytes; a file that is cut short reads as far as it goes.
CompiledResources ReadCompiledResources(const std::string& bytes);

// The UTF-16 form of a UTF-8 text, as a resource compiler stores it.
std::u16string Utf16(const std::string& utf8);
// Its little-endian bytes.
std::string Utf16Bytes(const std::u16string& text);

}  // namespace kez::test
