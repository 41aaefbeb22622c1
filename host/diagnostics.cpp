// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "host/diagnostics.h"

#include <QRegularExpression>

namespace {

// A compiler run on a terminal colours its messages; a build that forces colours hands the escape
// sequences on.
QString WithoutColours(const QString& line) {
  static const QRegularExpression escape(QStringLiteral("\x1B\\[[0-9;?]*[A-Za-z]"));
  return line.contains(QChar(0x1B)) ? QString(line).remove(escape) : line;
}

// FILE:LINE[:COLUMN]: SEVERITY: MESSAGE, GCC's and Clang's form. FILE starts with no blank (the
// source lines quoted below a message do) and reaches the first ":LINE:" after it.
const QRegularExpression& CompilerLine() {
  static const QRegularExpression re(
      QStringLiteral("^(\\S.*?):(\\d+):(?:(\\d+):)? (fatal error|error|warning|note|remark): (.*)$"));
  return re;
}

// "In file included from FILE:LINE," and GCC's "                 from FILE:LINE:" below it.
const QRegularExpression& IncludedFromLine() {
  static const QRegularExpression re(
      QStringLiteral("^(?:In file included|\\s+) from (.+?):(\\d+)(?::(\\d+))?[:,]$"));
  return re;
}

// GCC's "FILE: In function 'int main()':", "FILE: In instantiation of ...:", "FILE: At global scope:".
const QRegularExpression& ScopeLine() {
  static const QRegularExpression re(QStringLiteral("^(\\S[^:]*): ((?:In|At) .*):$"));
  return re;
}

// GCC's "FILE:LINE:COLUMN:   required from here" (and "in 'constexpr' expansion of ..."): three
// blanks where the severity stands.
const QRegularExpression& RequiredFromLine() {
  static const QRegularExpression re(QStringLiteral("^(\\S.*?):(\\d+):(?:(\\d+):)?   (\\S.*)$"));
  return re;
}

// The linker: "FILE:LINE: undefined reference to ..." (with debug information) or
// "FILE:(.text+0x9): undefined reference to ..." (without).
const QRegularExpression& UndefinedReferenceLine() {
  static const QRegularExpression re(
      QStringLiteral("^(\\S.*?):(?:(\\d+)|\\([^)]*\\)): (undefined reference to .*)$"));
  return re;
}

// "/usr/bin/ld: OBJECT: in function `main':", "/usr/bin/ld: warning: ...", "/usr/bin/ld: cannot find -lx".
const QRegularExpression& LinkerLine() {
  static const QRegularExpression re(QStringLiteral("^(?:\\S*/)?ld: (?:(.*): (in function .*):|(warning: )?(.*))$"));
  return re;
}

// A tool's message without a place: "collect2: error: ld returned 1 exit status",
// "cc1plus: fatal error: x.cpp: No such file or directory".
const QRegularExpression& ToolLine() {
  static const QRegularExpression re(QStringLiteral("^([\\w.+-]+): (fatal error|error|warning): (.*)$"));
  return re;
}

// "CMake Error at CMakeLists.txt:3 (add_executable):", "CMake Warning (dev) at F:L (cmd):",
// "CMake Error in CMakeLists.txt:", "CMake Error: text"; the message follows on indented lines.
const QRegularExpression& CMakeLine() {
  static const QRegularExpression re(QStringLiteral(
      "^CMake (Error|Warning|Warning \\(dev\\)|Deprecation Warning|Deprecation Error)"
      "(?: at (.+?):(\\d+) \\(([^)]*)\\)| in (.+?))?:\\s*(.*)$"));
  return re;
}

// A CMake message is cut here: a long one lists every extension it tried.
constexpr int kCMakeMessageLimit = 300;

int Number(const QRegularExpressionMatch& match, int group) { return match.captured(group).toInt(); }

TSeverity SeverityOf(const QString& word) {
  if (word == QLatin1String("warning")) return TSeverity::Warning;
  if (word == QLatin1String("note") || word == QLatin1String("remark")) return TSeverity::Note;
  return TSeverity::Error;  // error, fatal error
}

TDiagnostic Leading(const QString& file, int line, int column, const QString& message) {
  return {TSeverity::Note, file, line, column, message, {}};
}

}  // namespace

TDiagnosticParser::TLine TDiagnosticParser::Feed(const QString& rawLine) {
  const QString line = WithoutColours(rawLine);
  if (InCMakeMessage)
    if (const auto extended = ContinueCMakeMessage(line)) return *extended;

  if (const auto m = CompilerLine().match(line); m.hasMatch()) {
    // GCC indents a note that belongs to the one before it; the list shows that by its place.
    TDiagnostic found{SeverityOf(m.captured(4)), m.captured(1), Number(m, 2), Number(m, 3), m.captured(5).trimmed(), {}};
    return found.Severity == TSeverity::Note ? AddNote(std::move(found)) : StartDiagnostic(std::move(found));
  }
  if (const auto m = IncludedFromLine().match(line); m.hasMatch()) {
    Leading.push_back(::Leading(m.captured(1), Number(m, 2), Number(m, 3), QStringLiteral("In file included from")));
    return TLine::Other;
  }
  if (const auto m = ScopeLine().match(line); m.hasMatch()) {
    Leading.push_back(::Leading(m.captured(1), 0, 0, m.captured(2)));
    return TLine::Other;
  }
  if (const auto m = UndefinedReferenceLine().match(line); m.hasMatch())
    return StartDiagnostic({TSeverity::Error, m.captured(1), Number(m, 2), 0, m.captured(3), {}});
  if (const auto m = RequiredFromLine().match(line); m.hasMatch()) {
    Leading.push_back(::Leading(m.captured(1), Number(m, 2), Number(m, 3), m.captured(4)));
    return TLine::Other;
  }
  if (const auto m = LinkerLine().match(line); m.hasMatch()) {
    if (!m.captured(2).isEmpty()) {
      Leading.push_back(::Leading(QString(), 0, 0, m.captured(1) + ": " + m.captured(2)));
      return TLine::Other;
    }
    const TSeverity severity = m.captured(3).isEmpty() ? TSeverity::Error : TSeverity::Warning;
    return StartDiagnostic({severity, QString(), 0, 0, "ld: " + m.captured(4), {}});
  }
  if (const auto m = ToolLine().match(line); m.hasMatch())
    return StartDiagnostic({SeverityOf(m.captured(2)), QString(), 0, 0, m.captured(1) + ": " + m.captured(3), {}});
  if (const auto m = CMakeLine().match(line); m.hasMatch()) {
    const TSeverity severity = m.captured(1).contains(QLatin1String("Error")) ? TSeverity::Error : TSeverity::Warning;
    const QString file = m.captured(2).isEmpty() ? m.captured(5) : m.captured(2);
    QString message = m.captured(6);
    if (message.isEmpty() && !m.captured(4).isEmpty()) message = m.captured(4) + ':';
    const TLine added = StartDiagnostic({severity, file, Number(m, 3), 0, message, {}});
    InCMakeMessage = true;
    BlankLines = 0;
    return added;
  }
  // Whatever stands between a leading line and a diagnostic ends the lead: the two compilers
  // write them one below the other.
  Leading.clear();
  return TLine::Other;
}

std::optional<TDiagnosticParser::TLine> TDiagnosticParser::ContinueCMakeMessage(const QString& line) {
  // The message is indented; it ends with two empty lines or with a line that is not indented.
  if (line.trimmed().isEmpty()) {
    if (++BlankLines >= 2) InCMakeMessage = false;
    return TLine::Other;
  }
  if (!line.startsWith(QLatin1String("  "))) {
    InCMakeMessage = false;
    return std::nullopt;
  }
  BlankLines = 0;
  QString& message = Last->Message;
  if (message.size() >= kCMakeMessageLimit) return TLine::Other;
  if (!message.isEmpty()) message += ' ';
  message += line.simplified();
  if (message.size() > kCMakeMessageLimit) message = message.left(kCMakeMessageLimit) + QStringLiteral("...");
  return TLine::MessageExtended;
}

TDiagnosticParser::TLine TDiagnosticParser::StartDiagnostic(TDiagnostic diagnostic) {
  InCMakeMessage = false;
  diagnostic.Notes = std::exchange(Leading, {});
  Last = std::move(diagnostic);
  return TLine::NewDiagnostic;
}

TDiagnosticParser::TLine TDiagnosticParser::AddNote(TDiagnostic note) {
  // A note with nothing before it to belong to stands on its own.
  if (!Last) return StartDiagnostic(std::move(note));
  InCMakeMessage = false;
  // A note has its own lead when it points into an included file (Clang).
  for (TDiagnostic& leading : std::exchange(Leading, {})) Last->Notes.push_back(std::move(leading));
  Last->Notes.push_back(std::move(note));
  return TLine::NoteAdded;
}

std::vector<TDiagnostic> ParseDiagnostics(const QStringList& lines) {
  TDiagnosticParser parser;
  std::vector<TDiagnostic> found;
  for (const QString& line : lines) {
    switch (parser.Feed(line)) {
      case TDiagnosticParser::TLine::NewDiagnostic:
        found.push_back(parser.Current());
        break;
      case TDiagnosticParser::TLine::NoteAdded:
      case TDiagnosticParser::TLine::MessageExtended:
        found.back() = parser.Current();
        break;
      case TDiagnosticParser::TLine::Other:
        break;
    }
  }
  return found;
}
