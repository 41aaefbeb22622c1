// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// bench_cases: writes the inputs of the structure benchmarks (bench/structure.sh), each a script
// DIR/NAME.inf (and what it needs beside it):
//   bench_cases macros COUNT BYTES DIR NAME  a template of BYTES whose every second line refers to
//                                            one of COUNT macros in turn; DIR/NAME.macros sets
//                                            them (genwright -f). The names have one length
//                                            whatever COUNT is, so only the table's size differs.
//   bench_cases chain DEPTH BYTES DIR NAME   the same template (20 macros, from NAME.macros) in
//                                            the innermost of DEPTH scripts that include each
//                                            other, every one inside a block of its own: the
//                                            references find their macros DEPTH scopes out
//   bench_cases lone BYTES lf|crlf DIR NAME  one '@' and then BYTES of text without another one,
//                                            line ends LF or CR LF: a reference that never ends
//                                            (the run ends with "End of File encoured")
//   bench_cases expr TERMS DIR NAME          one assignment x = 1+1+...+1 of TERMS terms, the
//                                            joined text written to out.txt
//   bench_cases doublings COUNT DIR NAME     COUNT lines x = x+x after x = ab (past 27 of them
//                                            the text limit ends the run)
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

std::string MacroName(unsigned i) {
  char name[16];
  std::snprintf(name, sizeof name, "M%05u", i);
  return name;
}

// Writes the macros file and a template body of at least bytes bytes that refers to the count
// macros in turn.
void WriteTemplate(std::ofstream& script, unsigned count, unsigned long long bytes, const std::string& base) {
  std::ofstream macros(base + ".macros", std::ios::binary);
  for (unsigned i = 0; i < count; ++i) macros << MacroName(i) << "=Value" << i << "_text\n";
  unsigned long long written = 0;
  unsigned macro = 0;
  char line[160];
  for (unsigned n = 0; written < bytes; ++n) {
    if (n % 2 == 0) {
      std::snprintf(line, sizeof line, "    int counter_%06u = limit_%u * 3 + offset; // step\n", n, n % 97);
    } else {
      std::snprintf(line, sizeof line, "    register_type(\"@%s@\", %u, flags_%06u);\n", MacroName(macro).c_str(),
                    n % 50, n);
      macro = (macro + 1) % count;
    }
    script << line;
    written += std::char_traits<char>::length(line);
  }
}

int Usage() {
  std::fprintf(stderr,
               "usage: bench_cases macros COUNT BYTES DIR NAME | chain DEPTH BYTES DIR NAME |\n"
               "       lone BYTES lf|crlf DIR NAME | expr TERMS DIR NAME | doublings COUNT DIR NAME\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string kind = argv[1];
  if ((kind == "macros" || kind == "chain" || kind == "lone") && argc == 6) {
    const std::string base = std::string(argv[4]) + "/" + argv[5];
    const unsigned long long number = std::strtoull(argv[2], nullptr, 10);
    if (kind == "lone") {
      const bool crlf = std::string(argv[3]) == "crlf";
      std::ofstream script(base + ".inf", std::ios::binary);
      const char* end = crlf ? "\r\n" : "\n";
      script << "##SCRIPT lone;" << end << "##begin" << end << "##fopen out.txt" << end << "@";
      unsigned long long written = 0;
      for (unsigned n = 0; written < number; ++n) {
        const std::string line = "    plain text of line " + std::to_string(n) + ", no reference in it" + end;
        script << line;
        written += line.size();
      }
      script << "##end." << end;
      return 0;
    }
    const unsigned long long bytes = std::strtoull(argv[3], nullptr, 10);
    if (kind == "macros") {
      std::ofstream script(base + ".inf", std::ios::binary);
      script << "##SCRIPT macros;\n##begin\n##fopen out.txt\n";
      WriteTemplate(script, static_cast<unsigned>(number), bytes, base);
      script << "##fclose out.txt\n##end.\n";
      return 0;
    }
    // chain: NAME.inf includes NAME_2.inf, ..., NAME_DEPTH.inf holds the template.
    const std::string name = argv[5];
    for (unsigned long long level = 1; level <= number; ++level) {
      const std::string file = level == 1 ? base + ".inf" : base + "_" + std::to_string(level) + ".inf";
      std::ofstream script(file, std::ios::binary);
      script << "##SCRIPT chain;\n##begin\n";
      if (level < number) {
        script << "##include " << name << "_" << level + 1 << ".inf\n";
      } else {
        script << "##fopen out.txt\n";
        WriteTemplate(script, 20, bytes, base);
        script << "##fclose out.txt\n";
      }
      script << "##end.\n";
    }
    return 0;
  }
  if ((kind == "expr" || kind == "doublings") && argc == 5) {
    const unsigned long long count = std::strtoull(argv[2], nullptr, 10);
    std::ofstream script(std::string(argv[3]) + "/" + argv[4] + ".inf", std::ios::binary);
    script << "##SCRIPT " << kind << ";\n##begin\n";
    if (kind == "expr") {
      script << "##x = 1";
      for (unsigned long long i = 1; i < count; ++i) script << "+1";
      script << ";\n##fopen out.txt\n@x@\n##fclose out.txt\n";
    } else {
      script << "##x = ab;\n";
      for (unsigned long long i = 0; i < count; ++i) script << "##x = x+x;\n";
    }
    script << "##end.\n";
    return 0;
  }
  return Usage();
}
