// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// Compiler and build messages read out of a build's output, line by line as it comes: GCC's and
// Clang's FILE:LINE:COLUMN: error|warning|note: lines with the lines that lead to them (the
// includes, the function, the template instantiation), the linker's undefined references and
// CMake's errors and warnings. Plain text in, plain values out: no file is looked at.
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "host/editor/severity.h"

struct TDiagnostic {
  TSeverity Severity = TSeverity::Error;
  QString File;    // as the line names it (often relative to the build folder); empty: no file
  int Line = 0;    // 1-based; 0 when the message names no line
  int Column = 0;  // 1-based, as the compiler counts (bytes for Clang); 0 when it names none
  QString Message;
  // The lines that led to it (In file included from, In function, required from), then the
  // notes that followed it, in the order of the output.
  std::vector<TDiagnostic> Notes;
};

class TDiagnosticParser {
public:
  // What a line added.
  enum class TLine {
    Other,             // nothing (or a line kept until the diagnostic it leads to comes)
    NewDiagnostic,     // a diagnostic of its own: Current()
    NoteAdded,         // a note to Current(): its last note
    MessageExtended,   // more text of Current()'s message (CMake writes it on the lines below)
  };

  TLine Feed(const QString& line);
  // The diagnostic the last line that was not Other added to; only valid after one.
  const TDiagnostic& Current() const { return *Last; }

private:
  TLine StartDiagnostic(TDiagnostic diagnostic);
  TLine AddNote(TDiagnostic note);
  std::optional<TLine> ContinueCMakeMessage(const QString& line);

  std::vector<TDiagnostic> Leading;  // lines waiting for the diagnostic they lead to
  std::optional<TDiagnostic> Last;
  bool InCMakeMessage = false;
  int BlankLines = 0;  // in a row, inside a CMake message
};

// Every diagnostic of lines, notes in their diagnostics.
std::vector<TDiagnostic> ParseDiagnostics(const QStringList& lines);
