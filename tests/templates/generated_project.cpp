// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "tests/templates/generated_project.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <sys/wait.h>

namespace kez::test {

// Runs genwright on the project templates and gives tests access to what came out. The
// GeneratedProject constructor quotes its arguments with ShellQuote and does the one run through
// RunCommand, without throwing when genwright reports failure: the exit code stays in Result for
// the test to check. Files, Read and Everything then look at the project directory on each call,
// while AddedModules parses the captured standard output. ParseProjectFile works on text alone and
// needs no run.
std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    // Nothing can be escaped inside single quotes, so the quoting is closed, an escaped quote
    // added and the quoting reopened: it's becomes 'it'\''s'.
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  return quoted + "'";
}

ProcessResult RunCommand(const std::string& command, const std::filesystem::path& dir) {
  const auto out = dir / "stdout.txt";
  const auto err = dir / "stderr.txt";
  // In a chain such as "cd x && tool" the redirections apply to the last command only. A later run
  // in the same dir overwrites both files.
  const std::string full = command + " >" + ShellQuote(out.string()) + " 2>" + ShellQuote(err.string());
  const int status = std::system(full.c_str());
  ProcessResult result;
  result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.Out = ReadFileBytes(out);
  result.Err = ReadFileBytes(err);
  return result;
}

// Removes the CR that getline leaves on CRLF lines, so a section line still ends in ']'.
static std::string Trimmed(std::string line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  return line;
}

ProjectFile ParseProjectFile(const std::string& text) {
  ProjectFile project;
  std::istringstream lines(text);
  std::string line;
  std::string section;
  while (std::getline(lines, line)) {
    line = Trimmed(line);
    if (line.empty() || line[0] == ';') continue;
    if (line.front() == '[' && line.back() == ']') {
      section = line.substr(1, line.size() - 2);
      continue;
    }
    const auto equals = line.find('=');
    // Only the first '=' separates, so a value may contain more of them. Lines without one are
    // ignored.
    if (equals == std::string::npos) continue;
    const std::string key = line.substr(0, equals);
    const std::string value = line.substr(equals + 1);
    if (section == "Project")
      project.Settings[key] = value;
    else if (section == "Modules")
      project.Modules.emplace_back(key, value);
  }
  return project;
}

GeneratedProject::GeneratedProject(const MacroList& macros) {
  const std::string lib = KEZ_LIB_DIR;
  const auto trace = Work.Path() / "trace.txt";
  std::string command = ShellQuote(KEZ_GENWRIGHT) + " --defaults";
  command += " -D " + ShellQuote("BIN_DIRECTORY=" + lib);
  for (const auto& [name, text] : macros) command += " -D " + ShellQuote(name + "=" + text);
  command += " -s " + ShellQuote(lib + "/script");
  command += " -o " + ShellQuote(Project.Path().string());
  command += " -t " + ShellQuote(trace.string());
  command += " newproj.inf";
  Result = RunCommand(command, Work.Path());
  // A run that wrote no trace leaves TraceText empty instead of throwing here.
  if (std::filesystem::exists(trace)) TraceText = ReadFileBytes(trace);
}

std::vector<std::string> GeneratedProject::Files() const {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Project.Path())) {
    if (entry.is_regular_file())
      files.push_back(std::filesystem::relative(entry.path(), Project.Path()).generic_string());
  }
  // Directory iteration has no fixed order; sorting lets Everything give equal text for equal
  // projects.
  std::sort(files.begin(), files.end());
  return files;
}

std::string GeneratedProject::Read(const std::string& relative) const {
  return ReadFileBytes(Project.Path() / relative);
}

std::vector<std::string> GeneratedProject::AddedModules() const {
  std::vector<std::string> modules;
  std::istringstream lines(Result.Out);
  std::string line;
  const std::string prefix = "AddModule: ";
  while (std::getline(lines, line)) {
    if (line.rfind(prefix, 0) == 0) modules.push_back(line.substr(prefix.size()));
  }
  return modules;
}

std::string GeneratedProject::Everything() const {
  std::string all;
  for (const auto& file : Files()) all += "== " + file + "\n" + Read(file);
  return all;
}

}  // namespace kez::test
