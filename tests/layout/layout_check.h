// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The layering of the source tree, checked against README.md's Layout table: each row names a
// folder and, under "Uses", the folders its files include. A folder's files may include its own
// folder and what its row lists, and every folder the row lists must be included somewhere; no
// two units (a header with its source file) may include each other, however indirectly; every
// folder the top-level CMakeLists.txt builds has a row; and the table's own uses go one way.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace kez::layout {

struct TLayoutRow {
  std::string Folder;          // as the table names it, without the trailing "/"
  std::set<std::string> Uses;  // the folders its files may include
};

// The rows of the table under the heading "## Layout" of a README's text; a row naming two
// folders ("`fuzz/`, `bench/`") gives two rows with the same uses.
std::vector<TLayoutRow> ReadLayoutTable(const std::string& readme);

// Everything wrong with the tree at root, one line a fault; empty when the layout holds.
std::vector<std::string> CheckLayout(const std::filesystem::path& root);

}  // namespace kez::layout
