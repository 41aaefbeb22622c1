// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "tests/layout/layout_check.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>

namespace kez::layout {

namespace fs = std::filesystem;

namespace {

// Test and measurement code: it may include any layer, and no layer includes it.
const std::set<std::string> kNotProduct = {"tests", "fuzz", "bench"};

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Trim(std::string text) {
  const auto blank = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.back())) text.pop_back();
  std::size_t first = 0;
  while (first < text.size() && blank(text[first])) ++first;
  return text.substr(first);
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(Trim(part));
  return parts;
}

std::string WithoutTrailingSlash(std::string folder) {
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  return folder;
}

// "FOLDER/ may use only A, B", or that it may use no other folder.
std::string AllowedUses(const TLayoutRow& row) {
  if (row.Uses.empty()) return row.Folder + "/ may use no other folder";
  std::string text;
  for (const std::string& name : row.Uses) text += (text.empty() ? "" : ", ") + name;
  return row.Folder + "/ may use only " + text;
}

// The row folder a path (relative to the root, "/"-separated) lies in: the longest folder that
// is the path or a prefix of it up to a "/"; empty when none is.
std::string FolderOf(const std::string& path, const std::vector<TLayoutRow>& rows) {
  std::string best;
  for (const TLayoutRow& row : rows) {
    const std::string& folder = row.Folder;
    const bool inside = path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                        path[folder.size()] == '/';
    if (inside && folder.size() > best.size()) best = folder;
  }
  return best;
}

bool IsSourceFile(const fs::path& path) {
  const std::string extension = path.extension().string();
  return extension == ".h" || extension == ".cpp" || extension == ".hpp";
}

// The paths of the #include "..." lines of a file's text, in order.
std::vector<std::string> QuotedIncludes(const std::string& text) {
  static const std::regex include(R"re(^[ \t]*#[ \t]*include[ \t]*"([^"]+)")re", std::regex::multiline);
  std::vector<std::string> paths;
  for (auto match = std::sregex_iterator(text.begin(), text.end(), include); match != std::sregex_iterator(); ++match)
    paths.push_back((*match)[1]);
  return paths;
}

// A unit is a file's path without its extension: a header and its source file are one.
std::string UnitOf(const std::string& path) { return fs::path(path).replace_extension().generic_string(); }

// The cycles of graph, each as "a -> b -> a": one for every edge that closes a circle in a
// depth-first walk, so that every circle there is shows at least once.
std::vector<std::string> FindCycles(const std::map<std::string, std::set<std::string>>& graph) {
  enum class TMark { None, Open, Done };
  std::map<std::string, TMark> marks;
  std::vector<std::string> path;
  std::vector<std::string> cycles;
  const std::function<void(const std::string&)> visit = [&](const std::string& node) {
    marks[node] = TMark::Open;
    path.push_back(node);
    if (const auto edges = graph.find(node); edges != graph.end()) {
      for (const std::string& next : edges->second) {
        if (marks[next] == TMark::None) {
          visit(next);
        } else if (marks[next] == TMark::Open) {
          std::string cycle;
          for (auto step = std::find(path.begin(), path.end(), next); step != path.end(); ++step) cycle += *step + " -> ";
          cycles.push_back(cycle + next);
        }
      }
    }
    path.pop_back();
    marks[node] = TMark::Done;
  };
  for (const auto& [node, edges] : graph)
    if (marks[node] == TMark::None) visit(node);
  return cycles;
}

// The folders the top-level CMakeLists.txt adds.
std::vector<std::string> BuiltFolders(const fs::path& root) {
  static const std::regex subdirectory(R"(add_subdirectory\(\s*([A-Za-z0-9_./-]+)\s*\))");
  const std::string text = ReadText(root / "CMakeLists.txt");
  std::vector<std::string> folders;
  for (auto match = std::sregex_iterator(text.begin(), text.end(), subdirectory); match != std::sregex_iterator();
       ++match)
    folders.push_back(WithoutTrailingSlash((*match)[1]));
  return folders;
}

}  // namespace

std::vector<TLayoutRow> ReadLayoutTable(const std::string& readme) {
  std::vector<TLayoutRow> rows;
  std::istringstream lines(readme);
  std::string line;
  bool inSection = false;
  while (std::getline(lines, line)) {
    if (line.starts_with("## ")) {
      if (inSection) break;
      inSection = Trim(line) == "## Layout";
      continue;
    }
    if (!inSection || !line.starts_with("|")) continue;
    const std::vector<std::string> cells = Split(line, '|');  // cells[0] is before the first "|"
    if (cells.size() < 4 || !cells[1].starts_with("`")) continue;  // the heading and the rule
    std::set<std::string> uses;
    for (const std::string& use : Split(cells[3], ','))
      if (!use.empty()) uses.insert(WithoutTrailingSlash(use));
    static const std::regex quoted("`([^`]+)`");
    for (auto match = std::sregex_iterator(cells[1].begin(), cells[1].end(), quoted); match != std::sregex_iterator();
         ++match)
      rows.push_back({WithoutTrailingSlash((*match)[1]), uses});
  }
  return rows;
}

std::vector<std::string> CheckLayout(const fs::path& root) {
  std::vector<std::string> problems;
  const std::vector<TLayoutRow> rows = ReadLayoutTable(ReadText(root / "README.md"));
  if (rows.empty()) return {"README.md has no Layout table"};
  std::map<std::string, const TLayoutRow*> rowOf;
  for (const TLayoutRow& row : rows) rowOf[row.Folder] = &row;

  for (const std::string& folder : BuiltFolders(root))
    if (!rowOf.count(folder)) problems.push_back(folder + "/ is built but has no row in the Layout table");
  std::map<std::string, std::set<std::string>> folderUses;
  for (const TLayoutRow& row : rows) {
    for (const std::string& use : row.Uses)
      if (!rowOf.count(use)) problems.push_back(row.Folder + "/ uses " + use + ", which has no row in the table");
    folderUses[row.Folder] = row.Uses;
  }
  for (const std::string& cycle : FindCycles(folderUses)) problems.push_back("the table's uses go round: " + cycle);

  std::map<std::string, std::set<std::string>> included;  // folder -> the other folders it includes
  std::map<std::string, std::set<std::string>> unitGraph;
  for (const TLayoutRow& row : rows) {
    if (kNotProduct.count(row.Folder) || !fs::is_directory(root / row.Folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / row.Folder)) {
      if (!entry.is_regular_file() || !IsSourceFile(entry.path())) continue;
      const std::string file = fs::relative(entry.path(), root).generic_string();
      if (FolderOf(file, rows) != row.Folder) continue;  // a deeper row's file
      for (const std::string& path : QuotedIncludes(ReadText(entry.path()))) {
        if (path.find('/') == std::string::npos) continue;  // beside the file (a generated form header)
        const std::string folder = FolderOf(path, rows);
        if (folder.empty()) {
          problems.push_back(file + " includes " + path + ", which lies in no folder of the table");
          continue;
        }
        unitGraph[UnitOf(file)];
        if (UnitOf(path) != UnitOf(file)) unitGraph[UnitOf(file)].insert(UnitOf(path));
        if (folder == row.Folder) continue;
        included[row.Folder].insert(folder);
        if (!row.Uses.count(folder))
          problems.push_back(file + " includes " + path + ": " + AllowedUses(row));
      }
    }
    for (const std::string& use : row.Uses)
      if (!included[row.Folder].count(use))
        problems.push_back(row.Folder + "/ lists " + use + " under Uses but includes nothing of it");
  }
  for (const std::string& cycle : FindCycles(unitGraph)) problems.push_back("include circle: " + cycle);
  return problems;
}

}  // namespace kez::layout
