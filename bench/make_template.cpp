// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// bench_template BYTES DIR NAME: writes the synthetic benchmark template of at least BYTES bytes
// in the syntax of each tool that is measured, plus the text all of them must produce:
//   DIR/NAME.inf       the genwright script: header, fopen, the template text, fclose, end
//   DIR/NAME.body      the template text alone, macro references as @Mnn@ (cat and sed read it)
//   DIR/NAME.envsubst  the same with ${Mnn}
//   DIR/NAME.m4        the same with plain Mnn after a line that turns off m4's quotes and comments
//   DIR/NAME.expected  the text with every reference replaced, LF line ends
//   DIR/macros.txt     the 20 macros, one NAME=VALUE a line
// Lines are C++-like and about 60 bytes long; every second line holds one macro reference.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kMacros = 20;

std::string MacroName(int i) {
  char name[8];
  std::snprintf(name, sizeof name, "M%02d", i + 1);
  return name;
}

// Texts of different lengths (6 to 25 characters) that no tool treats specially.
std::string MacroValue(int i) {
  std::string value = "Value" + std::to_string(i + 1) + "_";
  const int extra = (i * 7) % 18;
  for (int k = 0; k < extra; ++k) value += static_cast<char>('a' + (i + k) % 26);
  return value;
}

// A line without a reference; n numbers it.
std::string PlainLine(unsigned n) {
  char line[128];
  switch (n % 4) {
    case 0:
      std::snprintf(line, sizeof line, "    int counter_%06u = limit_%u * 3 + offset; // step\n", n, n % 97);
      break;
    case 1:
      std::snprintf(line, sizeof line, "    if (counter_%06u > threshold) { return status_%u; }\n", n, n % 13);
      break;
    case 2:
      std::snprintf(line, sizeof line, "#include <module_%06u/header_%u.h>  /* generated */\n", n, n % 7);
      break;
    default:
      std::snprintf(line, sizeof line, "    total += values[%u] - weights[%u]; /* line %06u */\n", n % 31, n % 17, n);
      break;
  }
  return line;
}

// A line with one reference, written in a tool's syntax.
std::string ReferenceLine(unsigned n, const std::string& reference) {
  const std::string& r = reference;
  char number[32];
  std::snprintf(number, sizeof number, "%06u", n);
  switch ((n / 2) % 3) {
    case 0:
      return "    const char* name_" + std::string(number) + " = \"" + r + "\"; // field\n";
    case 1:
      return "    register_type(\"" + r + "\", " + std::to_string(n % 50) + ", flags_" + number + ");\n";
    default:
      return "    // " + r + " handles case " + number + " of the table\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: bench_template BYTES DIR NAME\n");
    return 2;
  }
  const unsigned long long target = std::strtoull(argv[1], nullptr, 10);
  const std::string base = std::string(argv[2]) + "/" + argv[3];

  std::vector<std::string> names;
  std::vector<std::string> values;
  std::ofstream macros(std::string(argv[2]) + "/macros.txt");
  for (int i = 0; i < kMacros; ++i) {
    names.push_back(MacroName(i));
    values.push_back(MacroValue(i));
    macros << names.back() << '=' << values.back() << '\n';
  }

  std::ofstream script(base + ".inf", std::ios::binary);
  std::ofstream body(base + ".body", std::ios::binary);
  std::ofstream env(base + ".envsubst", std::ios::binary);
  std::ofstream m4(base + ".m4", std::ios::binary);
  std::ofstream expected(base + ".expected", std::ios::binary);
  script << "##SCRIPT bench;\n##begin\n##fopen out.txt\n";
  m4 << "m4_changequote([[[,]]])m4_changecom()m4_dnl\n";

  unsigned long long written = 0;
  int macro = 0;
  for (unsigned n = 0; written < target; ++n) {
    if (n % 2 == 0) {
      const std::string line = PlainLine(n / 2);
      for (auto* out : {&script, &body, &env, &m4, &expected}) *out << line;
      written += line.size();
      continue;
    }
    const std::string& name = names[static_cast<std::size_t>(macro)];
    const std::string at = ReferenceLine(n, "@" + name + "@");
    script << at;
    body << at;
    env << ReferenceLine(n, "${" + name + "}");
    m4 << ReferenceLine(n, name);
    expected << ReferenceLine(n, values[static_cast<std::size_t>(macro)]);
    written += at.size();
    macro = (macro + 1) % kMacros;
  }
  script << "##fclose out.txt\n##end.\n";
  std::printf("%llu\n", written);
  return 0;
}
