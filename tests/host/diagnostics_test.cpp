// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// The build's messages read out of its output: real GCC 12, Clang 14, GNU ld and CMake output,
// each block as the build pane receives it; and a template script's error with its includes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/diagnostics.h"
#include "host/scripterror.h"

namespace {

// GCC quotes names with the typographic quotes, in UTF-8.
#define LQ "\xE2\x80\x98"
// The marks are literals of their own because a hex escape takes in every hex digit that follows
// it: \x99 written directly before a "d" would become a single, longer escape.
#define RQ "\xE2\x80\x99"

// "error FILE:LINE:COLUMN MESSAGE", each note below it as "  note FILE:LINE:COLUMN MESSAGE".
std::vector<std::string> Shown(const std::vector<TDiagnostic>& diagnostics) {
  // A place that is not known shows as an empty file and zeros, so an issue without one reads
  // "error :0:0 text". A missing column alone gives "main.cpp:12:0".
  const auto one = [](const TDiagnostic& d, const char* indent) {
    const char* severity = d.Severity == TSeverity::Error ? "error" : d.Severity == TSeverity::Warning ? "warning" : "note";
    return indent + std::string(severity) + ' ' + d.File.toStdString() + ":" + std::to_string(d.Line) + ":" +
           std::to_string(d.Column) + ' ' + d.Message.toStdString();
  };
  std::vector<std::string> lines;
  for (const TDiagnostic& d : diagnostics) {
    lines.push_back(one(d, ""));
    // Notes come directly after their issue and are indented, so comparing the flat list also
    // checks which issue each note belongs to and in what order.
    for (const TDiagnostic& note : d.Notes) lines.push_back(one(note, "  "));
  }
  return lines;
}

// Each entry is one line of output without its line break. The text is converted from UTF-8 and
// back, so the typographic quotes come through unchanged.
std::vector<std::string> Parsed(const std::vector<std::string>& output) {
  QStringList lines;
  for (const std::string& line : output) lines << QString::fromStdString(line);
  return Shown(ParseDiagnostics(lines));
}

// Expected is written in the form that Shown gives, with issues and their notes in one list.
struct TCase {
  const char* Name;
  std::vector<std::string> Output;
  std::vector<std::string> Expected;
};

// Lines that lead to an error are held back and become the first notes of the next issue, in the
// order they came; a "note:" line after the error joins the same issue. In the second block "In
// member function" goes to the warning at 4:24, the first issue after it, and the error at 8:12
// gets only the note at 4:15. In the last block the ninja line comes between the include line and
// the error, so the include line is dropped and x.cpp:3:1 has no notes.
TEST(Diagnostics, CompilerLinkerAndCMakeOutputBecomesIssuesWithTheirNotes) {
  // CMake puts its message on indented lines below the heading, and these are joined with single
  // blanks: "Cannot find source file:", an empty line and "missing.cpp" become one text after
  // "add_executable:". Colour sequences are removed before a line is matched, so a coloured error
  // gives the same result as a plain one. A tool name in front of "error:" without a place is kept
  // in the message, as with collect2 and cc1plus.
  const TCase cases[] = {
      {"gcc: includes and the function lead to the error; source lines quoted below it are passed over",
       {"In file included from mid.h:1,",
        "                 from main.cpp:1:",
        "hdr.h: In function " LQ "int f()" RQ ":",
        "hdr.h:1:25: error: " LQ "undeclared" RQ " was not declared in this scope",
        "    1 | inline int f() { return undeclared; }",
        "      |                         ^~~~~~~~~~"},
       {"error hdr.h:1:25 " LQ "undeclared" RQ " was not declared in this scope",
        "  note mid.h:1:0 In file included from", "  note main.cpp:1:0 In file included from",
        "  note hdr.h:0:0 In function " LQ "int f()" RQ}},
      {"gcc: a warning, an error with a note after its quoted source, a second error in the same function",
       {"main.cpp: In member function " LQ "void S::m(int)" RQ ":",
        "main.cpp:4:24: warning: unused variable " LQ "unused" RQ " [-Wunused-variable]",
        "    4 | void S::m(int x) { int unused = 1; }",
        "main.cpp:8:12: error: invalid conversion from " LQ "const char*" RQ " to " LQ "int" RQ " [-fpermissive]",
        "    8 |   S s; s.m(\"text\");",
        "      |            |",
        "      |            const char*",
        "main.cpp:4:15: note:   initializing argument 1 of " LQ "void S::m(int)" RQ,
        "main.cpp:7:7: warning: unused variable " LQ "broken" RQ " [-Wunused-variable]"},
       {"warning main.cpp:4:24 unused variable " LQ "unused" RQ " [-Wunused-variable]",
        "  note main.cpp:0:0 In member function " LQ "void S::m(int)" RQ,
        "error main.cpp:8:12 invalid conversion from " LQ "const char*" RQ " to " LQ "int" RQ " [-fpermissive]",
        "  note main.cpp:4:15 initializing argument 1 of " LQ "void S::m(int)" RQ,
        "warning main.cpp:7:7 unused variable " LQ "broken" RQ " [-Wunused-variable]"}},
      {"gcc: the instantiation and where it was required lead to the error",
       {"main.cpp: In instantiation of " LQ "void g(T) [with T = int]" RQ ":",
        "main.cpp:6:4:   required from here",
        "main.cpp:2:36: error: request for member " LQ "nothing" RQ " in " LQ "t" RQ ", which is of non-class type " LQ "int" RQ},
       {"error main.cpp:2:36 request for member " LQ "nothing" RQ " in " LQ "t" RQ ", which is of non-class type " LQ "int" RQ,
        "  note main.cpp:0:0 In instantiation of " LQ "void g(T) [with T = int]" RQ,
        "  note main.cpp:6:4 required from here"}},
      {"clang: one include line each, the source quoted unindented, notes after the error, the summary line",
       {"In file included from main.cpp:1:",
        "In file included from ./mid.h:1:",
        "./hdr.h:1:25: error: use of undeclared identifier 'undeclared'",
        "inline int f() { return undeclared; }",
        "                        ^",
        "main.cpp:8:12: error: cannot initialize a parameter of type 'int' with an lvalue of type 'const char[5]'",
        "  S s; s.m(\"text\");",
        "main.cpp:4:15: note: passing argument to parameter 'x' here",
        "main.cpp:2:35: error: member reference base type 'int' is not a structure or union",
        "main.cpp:6:3: note: in instantiation of function template specialization 'g<int>' requested here",
        "1 warning and 4 errors generated."},
       {"error ./hdr.h:1:25 use of undeclared identifier 'undeclared'",
        "  note main.cpp:1:0 In file included from", "  note ./mid.h:1:0 In file included from",
        "error main.cpp:8:12 cannot initialize a parameter of type 'int' with an lvalue of type 'const char[5]'",
        "  note main.cpp:4:15 passing argument to parameter 'x' here",
        "error main.cpp:2:35 member reference base type 'int' is not a structure or union",
        "  note main.cpp:6:3 in instantiation of function template specialization 'g<int>' requested here"}},
      {"fatal errors of both compilers, with and without a place",
       {"inc.cpp:1:10: fatal error: nosuch.h: No such file or directory", "compilation terminated.",
        "inc.cpp:1:10: fatal error: 'nosuch.h' file not found",
        "cc1plus: fatal error: nosuch.cpp: No such file or directory"},
       {"error inc.cpp:1:10 nosuch.h: No such file or directory", "error inc.cpp:1:10 'nosuch.h' file not found",
        "error :0:0 cc1plus: nosuch.cpp: No such file or directory"}},
      {"a line without a column, coloured output, an absolute path with a blank",
       {"/home/ann/my project/main.cpp:12: warning: no column",
        "\x1B[01m\x1B[Kmain.cpp:3:5:\x1B[m\x1B[K \x1B[01;31m\x1B[Kerror: \x1B[m\x1B[Kcoloured"},
       {"warning /home/ann/my project/main.cpp:12:0 no column", "error main.cpp:3:5 coloured"}},
      {"the linker: the function leads to the undefined reference; collect2's line has no place",
       {"/usr/bin/ld: /tmp/ccZpVdik.o: in function `main':",
        "/tmp/diag/link.cpp:2: undefined reference to `foo()'",
        "main.cpp:(.text+0x9): undefined reference to `bar()'",
        "collect2: error: ld returned 1 exit status"},
       {"error /tmp/diag/link.cpp:2:0 undefined reference to `foo()'",
        "  note :0:0 /tmp/ccZpVdik.o: in function `main'",
        "error main.cpp:0:0 undefined reference to `bar()'",
        "error :0:0 collect2: ld returned 1 exit status"}},
      {"cmake: the message on the indented lines below, up to two empty lines",
       {"CMake Warning at CMakeLists.txt:4 (message):", "  careful", "", "",
        "-- Configuring done",
        "CMake Error at CMakeLists.txt:3 (add_executable):", "  Cannot find source file:", "", "    missing.cpp", "", "",
        "CMake Error: The source directory \"/nowhere\" does not exist."},
       {"warning CMakeLists.txt:4:0 message: careful",
        "error CMakeLists.txt:3:0 add_executable: Cannot find source file: missing.cpp",
        "error :0:0 The source directory \"/nowhere\" does not exist."}},
      {"lines that are no message: build steps, commands; a lead another line broke off leads nowhere",
       {"[1/2] Building CXX object CMakeFiles/demo.dir/main.cpp.o",
        "FAILED: CMakeFiles/demo.dir/main.cpp.o",
        "/usr/bin/c++ -O2 -o CMakeFiles/demo.dir/main.cpp.o -c /p/main.cpp",
        "> cmake --build build",
        " main.cpp:4: indented",
        "main.cpp:3:1: error without the colon and blank",
        "In file included from main.cpp:1:",
        "ninja: build stopped: subcommand failed.",
        "x.cpp:3:1: error: y"},
       {"error x.cpp:3:1 y"}},
  };
  // The whole list is compared, so an issue or note too many fails as surely as a missing one.
  for (const TCase& c : cases) EXPECT_EQ(Parsed(c.Output), c.Expected) << c.Name;
}

TEST(Diagnostics, TheParserSaysWhatEachLineAddedAsTheOutputComes) {
  // The same parser is fed one line at a time, and the return value tells the caller what changed:
  // a new issue, a note on the current one, more text for its message, or nothing to show.
  TDiagnosticParser parser;
  using L = TDiagnosticParser::TLine;
  // The line is reported as Other because there is no issue to attach it to yet, but it is
  // remembered: the error on the next line already has one note.
  EXPECT_EQ(parser.Feed("main.cpp: In function 'int main()':"), L::Other);
  EXPECT_EQ(parser.Feed("main.cpp:7:16: error: expected primary-expression"), L::NewDiagnostic);
  EXPECT_EQ(parser.Current().Notes.size(), 1u);
  // Quoted source does not close the issue, so the note that follows still finds it.
  EXPECT_EQ(parser.Feed("    7 |   int broken = ;"), L::Other);
  EXPECT_EQ(parser.Feed("main.cpp:4:15: note: here"), L::NoteAdded);
  EXPECT_EQ(parser.Current().Line, 7);
  ASSERT_EQ(parser.Current().Notes.size(), 2u);
  EXPECT_EQ(parser.Current().Notes.back().Line, 4);
  // The issue is announced at its heading, before its message has arrived. Whoever shows it must
  // update the text on each MessageExtended.
  EXPECT_EQ(parser.Feed("CMake Error at CMakeLists.txt:3 (add_executable):"), L::NewDiagnostic);
  EXPECT_EQ(parser.Feed("  No SOURCES given to target: x"), L::MessageExtended);
  EXPECT_EQ(parser.Current().Message, "add_executable: No SOURCES given to target: x");
  // A line that is not indented ends the CMake message. The indented line after it is therefore
  // Other, and the message stays as it was.
  EXPECT_EQ(parser.Feed("-- Generating done"), L::Other);
  EXPECT_EQ(parser.Feed("  indented, but after the message ended"), L::Other);
  EXPECT_EQ(parser.Current().Message, "add_executable: No SOURCES given to target: x");
}

// The generator counts the first line of the script it starts with as line 0, a script run by
// an include from 1: the editor's lines are counted from 1.
TEST(ScriptErrors, OpenTheFailingScriptAndEachIncludeAtTheirLines) {
  const TDiagnostic included = ScriptErrorDiagnostic(
      "Division by zero, Line 3, File /s/body.inf",
      {"  included from /s/part.inf, Line 3", "  included from /s/newproj.inf, Line 2"});
  EXPECT_EQ(Shown({included}), (std::vector<std::string>{"error /s/body.inf:3:0 Division by zero",
                                                         "  note /s/part.inf:3:0 included from",
                                                         "  note /s/newproj.inf:3:0 included from"}));

  EXPECT_EQ(Shown({ScriptErrorDiagnostic("Expected \";\", Line 4, File /s/newproj.inf", {})}),
            std::vector<std::string>{"error /s/newproj.inf:5:0 Expected \";\""});
  // Error() outside any file, and a text in no known form, keep their words and open nothing.
  EXPECT_EQ(Shown({ScriptErrorDiagnostic("No project name for demo, Line 3, File", {})}),
            std::vector<std::string>{"error :0:0 No project name for demo"});
  // An include line in an unknown form is kept as a note with its words and no place, rather than
  // dropped.
  EXPECT_EQ(Shown({ScriptErrorDiagnostic("Out of memory", {"something else"})}),
            (std::vector<std::string>{"error :0:0 Out of memory", "  note :0:0 something else"}));
}

}  // namespace
