// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "plan/record.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <memory>
#include <set>

#include "ide/projectfile.h"
#include "plan/text_merge.h"
#include "platform/paths.h"
#include "platform/textlines.h"

namespace {

// Builds, writes and reads the record of a run. AddRecord has RecordOf collect the plan's files,
// FormatRecord turn them into bytes, and puts the result into the same plan; ReadRecord loads such
// a file and hands it to TRecordReader through ParseRecord. Text lines up to "end" come first,
// then the output files' raw bytes with nothing between them, so only the sizes in the lines tell
// where each file stops. FormatRecord and TRecordReader therefore have to change together.
// AddRecord belongs after the last change to the plan, or the record misses it.
constexpr std::string_view kFirstLine = "KEZ Genwright record 1";
constexpr std::string_view kLastLine = "end";
// Has to match the number in kFirstLine, which alone decides whether a record is accepted; this
// one serves to recognise a newer format.
constexpr int kFormat = 1;

// A path stands last on its line: a line break in it is written as "\n" (and a CR as "\r"), so
// that every path reads back as it was.
std::string EscapedPath(std::string_view path) {
  std::string escaped;
  for (char c : path) {
    // Doubling the backslash keeps a name with a real backslash before an n apart from one with a
    // line break. TRecordReader::Path undoes all three escapes.
    if (c == '\\') escaped += "\\\\";
    else if (c == '\n') escaped += "\\n";
    else if (c == '\r') escaped += "\\r";
    else escaped += c;
  }
  return escaped;
}

// Good for one Read, which uses up Rest from the front. Rest and Line are views into the caller's
// bytes, so these must outlive the reader.
class TRecordReader {
public:
  TRecordReader(std::string_view bytes, std::string fileName) : Rest(bytes), FileName(std::move(fileName)) {}

  TGenerationRecord Read() {
    if (NextLine() != kFirstLine) FirstLineRefused();
    TGenerationRecord record;
    std::set<std::string> paths;
    std::vector<std::uint64_t> sizes;  // of each file's bytes, which follow the lines
    for (std::string_view line = NextLine(); line != kLastLine; line = NextLine()) {
      // Past the last line feed NextLine keeps returning empty lines, so without this test a
      // cut-off record would loop or fail with a misleading reason.
      if (AtEnd) Fail("the record ends before its \"end\" line");
      const std::string_view word = Word(line);
      if (word == "macros") {
        record.MacrosFile = Path(line);
      } else if (word == "file" || word == "copy") {
        TRecordedFile file;
        file.IsCopy = word == "copy";
        const std::uint64_t size = Number(Word(line));
        if (file.IsCopy) {
          // Only a copy sets Size; an output file leaves it 0, as RecordOf does, so a record read
          // back compares equal to the one written.
          file.Size = size;
          file.Id = Id(Word(line));
        }
        file.Path = Path(line);
        if (!paths.insert(file.Path).second) Fail("the path " + file.Path + " is recorded twice");
        record.Files.push_back(std::move(file));
        // Copies get an entry too, though no bytes follow for them, so that sizes[i] belongs to
        // Files[i] below.
        sizes.push_back(size);
      } else {
        Fail("unknown line \"" + std::string(word) + "\"");
      }
    }
    // The output files' bytes follow, one after the other, in the order of their lines.
    for (std::size_t i = 0; i < record.Files.size(); ++i) {
      if (record.Files[i].IsCopy) continue;
      // substr would silently return fewer bytes. With sizes 5 and 3 and 7 bytes left, the first
      // file takes 5 and the second fails, as 3 > 2.
      if (sizes[i] > Rest.size()) Fail("the record is shorter than the sizes of its files");
      record.Files[i].Bytes.assign(Rest.substr(0, sizes[i]));
      Rest.remove_prefix(sizes[i]);
    }
    if (!Rest.empty()) Fail("the record holds more bytes than its files");
    return record;
  }

private:
  [[noreturn]] void Fail(const std::string& reason) const {
    // LineNumber is the last line read, so an error about the bytes after the lines names the
    // "end" line.
    throw TRecordError(FileName + ":" + std::to_string(LineNumber) + ": " + reason);
  }

  [[noreturn]] void FirstLineRefused() const {
    if (Line.starts_with("KEZ Genwright record ")) {
      int format = 0;
      const std::string_view number = Line.substr(std::string_view("KEZ Genwright record ").size());
      const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), format);
      // The number must fill the rest of the line: "record 2" is reported as a newer format, while
      // "record 2x" or "record 0" gets the general refusal.
      if (error == std::errc() && end == number.data() + number.size() && format > kFormat)
        Fail("the record has format " + std::to_string(format) + ", newer than this program reads (" +
             std::to_string(kFormat) + ")");
    }
    Fail("not a record of KEZ Genwright");
  }

  std::string_view NextLine() {
    ++LineNumber;
    const std::size_t end = Rest.find('\n');
    // Without a line feed the rest of the bytes is the line, and Rest becomes empty.
    AtEnd = end == std::string_view::npos;
    Line = Rest.substr(0, end);
    Rest.remove_prefix(AtEnd ? Rest.size() : end + 1);
    return Line;
  }

  // The next word of line, taken off it with the blank after it.
  std::string_view Word(std::string_view& line) const {
    // "file 12 a b" yields "file", then "12", and leaves "a b": a path may hold blanks because it
    // stands last. Two blanks in a row yield an empty word.
    const std::size_t blank = line.find(' ');
    const std::string_view word = line.substr(0, blank);
    line.remove_prefix(blank == std::string_view::npos ? line.size() : blank + 1);
    return word;
  }

  std::uint64_t Number(std::string_view word) const {
    std::uint64_t number = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    // from_chars stops at the first character that is no digit, so the end is compared to refuse
    // "12x"; a number beyond 64 bits sets error.
    if (word.empty() || error != std::errc() || end != word.data() + word.size())
      Fail("\"" + std::string(word) + "\" is no size");
    return number;
  }

  std::string Id(std::string_view word) const {
    // Lower case only, as ContentId writes it: Holds compares the ids as text.
    const bool hex = word.size() == 40 && std::all_of(word.begin(), word.end(), [](char c) {
                       return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
                     });
    if (!hex) Fail("\"" + std::string(word) + "\" is no content id");
    return std::string(word);
  }

  // The rest of the line as a path inside the project folder.
  std::string Path(std::string_view text) const {
    std::string path;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] != '\\') {
        path += text[i];
        continue;
      }
      // A lone backslash at the end becomes NUL here and is refused as an unknown escape.
      const char escaped = i + 1 < text.size() ? text[++i] : '\0';
      if (escaped == '\\') path += '\\';
      else if (escaped == 'n') path += '\n';
      else if (escaped == 'r') path += '\r';
      else Fail("the path " + std::string(text) + " has an unknown escape");
    }
    if (path.empty()) Fail("a path is empty");
    // Either separator, as everywhere in the system: "a\\..\\b" is "a/../b".
    if (IsPathSeparator(path.front())) Fail("the path " + path + " leaves the project folder");
    // Checks the unescaped path part by part. The bound is <= so that a trailing separator is
    // caught: "a/" gives "a", then an empty part at start 2. For "a/b" start ends at 4, past the
    // size 3.
    for (std::size_t start = 0; start <= path.size();) {
      std::size_t end = start;
      while (end < path.size() && !IsPathSeparator(path[end])) ++end;
      const std::string_view part = std::string_view(path).substr(start, end - start);
      if (part == "..") Fail("the path " + path + " leaves the project folder");
      if (part.empty() || part == ".") Fail("the path " + path + " is not in its plain form");
      start = end + 1;
    }
    return path;
  }

  std::string_view Rest;
  std::string FileName;
  std::string_view Line;
  int LineNumber = 0;
  bool AtEnd = false;
};

// The part of fullPath below folder, or empty when it is not below it.
std::string RelativeTo(const std::string& folder, const std::string& fullPath) {
  // Compares text only, so both paths must be in the same full form. The separator test keeps
  // "/p/app2/x" from counting as below "/p/app"; "/p/app/src/a.c" gives "src/a.c".
  if (folder.empty() || fullPath.size() <= folder.size() + 1 || !fullPath.starts_with(folder) ||
      fullPath[folder.size()] != kPathSeparator)
    return {};
  return fullPath.substr(folder.size() + 1);
}

}  // namespace

bool TRecordedFile::Holds(std::string_view bytes) const {
  // The size is compared first, which spares hashing contents that cannot match.
  if (IsCopy) return bytes.size() == Size && ContentId(bytes) == Id;
  return bytes == Bytes;
}

const TRecordedFile* TGenerationRecord::Find(std::string_view path) const {
  // The result points into Files and is no longer valid once Files grows or is destroyed.
  const auto found =
      std::find_if(Files.begin(), Files.end(), [path](const TRecordedFile& file) { return file.Path == path; });
  return found == Files.end() ? nullptr : &*found;
}

std::string RecordFolderPath(const std::string& projectDirectory) {
  return projectDirectory + kPathSeparatorText + kRecordFolderName;
}

std::string RecordFilePath(const std::string& projectDirectory) {
  return RecordFolderPath(projectDirectory) + kPathSeparatorText + kRecordFileName;
}

bool IsRecordFilePath(const std::string& fullPath) {
  // The leading separator makes the folder name match as a whole, not as the end of a longer name.
  const std::string tail = std::string(kPathSeparatorText) + kRecordFolderName + kPathSeparatorText + kRecordFileName;
  return fullPath.ends_with(tail);
}

std::string FormatRecord(const TGenerationRecord& record) {
  std::string text(kFirstLine);
  text += '\n';
  if (!record.MacrosFile.empty()) text += "macros " + EscapedPath(record.MacrosFile) + "\n";
  for (const TRecordedFile& file : record.Files) {
    if (file.IsCopy)
      text += "copy " + std::to_string(file.Size) + " " + file.Id + " " + EscapedPath(file.Path) + "\n";
    else
      text += "file " + std::to_string(file.Bytes.size()) + " " + EscapedPath(file.Path) + "\n";
  }
  // The bytes must follow in the order of the lines, copies left out, since the reader assigns
  // them by position.
  text += kLastLine;
  text += '\n';
  for (const TRecordedFile& file : record.Files)
    if (!file.IsCopy) text += file.Bytes;
  return text;
}

TGenerationRecord ParseRecord(std::string_view bytes, const std::string& fileName) {
  return TRecordReader(bytes, fileName).Read();
}

std::optional<TGenerationRecord> ReadRecord(const std::string& projectDirectory) {
  const std::string path = RecordFilePath(FullPathName(projectDirectory));
  std::error_code ignored;
  // symlink_status does not follow a link, so a dangling link at this path goes on to the read
  // instead of passing for no record.
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ignored))) return std::nullopt;
  const std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) throw TRecordError(path + ": the record cannot be read");
  return ParseRecord(*bytes, path);
}

TGenerationRecord RecordOf(const TGenerationPlan& plan) {
  const std::string folder = FullPathName(plan.ProjectDirectory);
  const std::string own = RecordFilePath(folder);
  TGenerationRecord record;
  record.MacrosFile = RelativeTo(folder, plan.MacrosFile);
  for (const TPlannedFile& planned : plan.Files()) {
    TRecordedFile file;
    file.Path = RelativeTo(folder, planned.Path);
    // The record cannot list itself: its size would depend on its own contents.
    if (file.Path.empty() || planned.Path == own) continue;
    if (planned.IsCopy()) {
      // The source is read, not the destination, because the plan has not written the copy yet.
      const std::optional<std::string> bytes = ReadWholeFile(planned.Source);
      if (!bytes) continue;  // the commit cannot copy it either
      file.IsCopy = true;
      file.Size = bytes->size();
      file.Id = ContentId(*bytes);
    } else {
      file.Bytes = planned.Bytes;
    }
    record.Files.push_back(std::move(file));
  }
  return record;
}

void AddRecord(TGenerationPlan& plan) {
  if (plan.ProjectDirectory.empty()) return;  // no folder to keep it in
  const std::string folder = FullPathName(plan.ProjectDirectory);
  const std::string text = FormatRecord(RecordOf(plan));
  // Has to come before OpenOutput, which returns null for a file whose folder neither exists nor
  // is planned.
  plan.PlanDirectory(RecordFolderPath(folder));
  // Lf replaces the CrLf default: a CR before the first line feed would keep the reader from
  // recognising the first line, and added CRs would upset the recorded sizes.
  const std::unique_ptr<MOFile> file(plan.OpenOutput(RecordFilePath(folder), TLineEnds::Lf));
  if (!file) return;  // .genwright is taken by a file: no record then
  file->WriteSpan(text.data(), text.size());
  file->Commit();
}
