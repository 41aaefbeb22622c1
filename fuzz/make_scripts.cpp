// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// make_scripts --split FILE DIR: writes a fuzzer input as the fuzzer reads it: DIR/main.inf up to
// and with the line feed before a line "%%inc", DIR/inc2.inf after it.
// make_scripts COUNT DIR [SEED]: writes COUNT generated template scripts for fuzz/compare.sh, each
// in DIR/caseNNNN/: main.inf, the scripts it includes (part1.inf, ...) and macros.txt (one
// NAME=TEXT a line, handed to genwright as -D). The scripts use every statement of the language,
// template text with references of every shape, expressions of every operator, nested blocks and
// scopes, includes, listing statements and host calls; some are large in one direction (many
// macros, deep includes, long expressions, long lines), and about one in six is broken on
// purpose (cut short or with a stray piece), so that the messages and the traces of errors are
// compared too. The same COUNT and SEED always give the same scripts.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

class Generator {
public:
  explicit Generator(unsigned seed) : Random(seed) {}

  // One case: the scripts and the macros.
  void WriteCase(const std::filesystem::path& dir, int number) {
    std::filesystem::create_directories(dir);
    Parts = static_cast<int>(Pick(4));
    Shape = number % 12;
    std::ofstream(dir / "macros.txt", std::ios::binary) << Macros();
    for (int part = Parts; part >= 1; --part)
      std::ofstream(dir / ("part" + std::to_string(part) + ".inf"), std::ios::binary) << Script(part);
    std::string main = Script(0);
    if (Pick(6) == 0) main = Break(main);
    std::ofstream(dir / "main.inf", std::ios::binary) << main;
  }

private:
  unsigned Pick(unsigned n) { return n ? static_cast<unsigned>(Random() % n) : 0; }
  bool Chance(unsigned inN) { return Pick(inN) == 0; }

  template <typename T>
  const T& OneOf(const std::vector<T>& items) { return items[Pick(static_cast<unsigned>(items.size()))]; }

  std::string Macros() {
    const std::vector<std::string> values = {"", "0", "1", "-1", "12abc", " -5", "TRUE", "Demo",
                                             "a@b", "MDI", "*.*", "/home/ann/proj", "x y z",
                                             std::string(300, 'v')};
    std::string text;
    for (int i = 1; i <= 8; ++i) text += "M" + std::to_string(i) + "=" + OneOf(values) + "\n";
    text += "Target=Demo\n";
    return text;
  }

  // A name: a macro of the command line, one the scripts assign, or one nobody has.
  std::string Name() {
    switch (Pick(4)) {
      case 0: return "M" + std::to_string(1 + Pick(8));
      case 1: return "v" + std::to_string(Pick(6));
      case 2: return "Target";
      default: return "missing" + std::to_string(Pick(3));
    }
  }

  std::string Factor(int depth) {
    switch (depth > 3 ? Pick(3) : Pick(7)) {
      case 0: return std::to_string(Pick(1000));
      case 1: return Name();
      case 2: return OneOf(std::vector<std::string>{"2147483647", "123abc", "0", "7"});
      case 3: return "\"" + OneOf(std::vector<std::string>{"text", "a@M1@b", "@Target@", "Q"}) + "\"";
      case 4: return "(" + Sum(depth + 1) + ")";
      case 5: return "@" + Name() + "@";
      default: return OneOf(std::vector<std::string>{"CreateDir(\"sub\")", "AddModule(\"m.cpp\")",
                                                     "WriteBinary(\"none\",\"copy\")", "nothing(1)"});
    }
  }

  std::string Term(int depth) {
    std::string term = Factor(depth);
    for (unsigned n = Pick(3); n > 0; --n) term += OneOf(std::vector<std::string>{"*", "/", " * "}) + Factor(depth);
    return term;
  }

  std::string Sum(int depth) {
    std::string sum = (Chance(5) ? "-" : "") + Term(depth);
    for (unsigned n = Pick(4); n > 0; --n) sum += OneOf(std::vector<std::string>{"+", "-", " + "}) + Term(depth);
    return sum;
  }

  std::string Condition(int depth) {
    std::string condition;
    for (unsigned n = 1 + Pick(2); n > 0; --n) {
      if (!condition.empty()) condition += OneOf(std::vector<std::string>{" & ", " | ", " ~ ", "&"});
      if (Chance(5)) condition += "!";
      if (Chance(6)) {
        condition += Chance(2) ? "T" : "F";
      } else {
        condition += Sum(depth);
        if (Chance(2)) condition += OneOf(std::vector<std::string>{" = ", " # ", " < ", " > "}) + Sum(depth);
      }
    }
    return condition;
  }

  // One line of template text, line end included.
  std::string TextLine() {
    std::string line;
    for (unsigned n = Pick(6); n > 0; --n) {
      switch (Pick(12)) {
        case 0: line += "@" + Name() + "@"; break;
        case 1: line += "@@"; break;
        case 2: line += "#include <x.h>"; break;
        case 3: line += " ## "; break;  // ends the block from its second line on
        case 4: line += "\t"; break;
        case 5: line += "\xFF"; break;
        case 6: line += "@M1\n@"; break;  // a reference across a line end
        case 7: line += "\r"; break;
        case 8: line += std::string(Chance(4) ? 3000 : 70, 'w'); break;
        case 9: line += "# one"; break;
        default: line += OneOf(std::vector<std::string>{"int x;", "word", " ", "// c", "{", "}"}); break;
      }
    }
    return line + (Chance(4) ? "\r\n" : "\n");
  }

  std::string Statements(int depth, int part) {
    std::string text;
    for (unsigned n = 1 + Pick(depth > 2 ? 3 : 6); n > 0; --n) text += Statement(depth, part);
    return text;
  }

  std::string Statement(int depth, int part) {
    const std::string indent = Chance(3) ? "##  " : "## ";
    switch (depth > 3 ? Pick(5) : Pick(16)) {
      case 0:
      case 1: return TextLine() + TextLine();
      case 2: return indent + "v" + std::to_string(Pick(6)) + " = " + Condition(0) + ";" +
                     (Chance(3) ? " // set" : "") + "\n";
      case 3: return indent + "fopen " + OneOf(std::vector<std::string>{"out.txt", "\"@Target@.h\"", "two.txt"}) + "\n";
      case 4: return indent + "fclose x\n";
      case 5:
      case 6: {
        std::string block = indent + "if " + Condition(0) + " begin\n" + Statements(depth + 1, part);
        if (Chance(2)) block += "## else\n" + Statements(depth + 1, part);
        return block + "## end\n";
      }
      case 7: return "## loop\n" + Statements(depth + 1, part) + (Chance(3) ? "## break\n" : "") + "## end\n";
      case 8: return "## while " + Condition(0) + "\n" + Statements(depth + 1, part) + "## end\n";
      case 9: return "## repeat\n" + Statements(depth + 1, part) + "## until " + Condition(0) + "\n";
      case 10: return "## for i = " + Sum(0) + " to 3 begin\n" + Statements(depth + 1, part) + "## end;\n";
      case 11: return "## do 3\n" + Statements(depth + 1, part) + "## end\n";
      case 12: return "## msgbox \"shown @" + Name() + "@\";\n";
      case 13:
        // Only later parts, so that no include goes round in a circle.
        if (part < Parts) return "## include part" + std::to_string(part + 1 + Pick(Parts - part)) + ".inf\n";
        return "## return 1;\n";
      case 14: return "## x = " + Name() + " = " + Name() + "; " + Name() + " = \"" + Name() + "\";\n";
      default: return "## if 1 = 2 begin\n" + TextLine() + "## garbage ( here\n" + Statements(depth + 1, part) + "## end\n";
    }
  }

  // What makes a case large in one direction, by its shape.
  std::string Structure() {
    std::string text;
    switch (Shape) {
      case 1:  // many macros, some in inner scopes, then a missing one lists them all
        for (int i = 0; i < 3000; ++i) text += "## m" + std::to_string(Pick(100000)) + " = " + std::to_string(i) + ";\n";
        text += "## if 1 = 1 begin\n## m5 = inner; zz = 1; AA = 2;\n[@m5@ @absent@]\n## end\n";
        break;
      case 2: {  // a long expression of texts joined
        text += "## long = 1";
        for (int i = 0; i < 20000; ++i) text += "+" + std::to_string(i % 10);
        text += ";\n[@long@]\n";
        break;
      }
      case 3:  // a long arithmetic expression
        text += "## sum = 0";
        for (int i = 0; i < 20000; ++i) text += "-" + std::to_string(i % 10);
        text += ";\n";
        break;
      case 4:  // a lone reference that never closes on its line
        text += "@" + std::string(100000, 'n') + "\nmore\n";
        break;
      case 5:  // nested scopes that hide each other, then the listing
        text += "## a = outer; b = 2;\n## if 1 = 1 begin\n## a = inner; c = 3;\n## if 2 = 2 begin\n"
                "## B = 1; a = innermost;\n@nope@ @a@\n## end\n@a@\n## end\n@a@\n";
        break;
      default: break;
    }
    return text;
  }

  std::string Script(int part) {
    std::string script = "## SCRIPT s" + std::to_string(part) + ";\n";
    if (Chance(3)) script += "## var a: int; b: char;\ndeclared text\n";
    if (Chance(4)) script += "## label constant\n## function F(x: int): int begin\nbody @M1@\n## end;\n";
    script += "## begin\n";
    if (part == 0) script += "## fopen out.txt\n" + Structure();
    script += Statements(0, part);
    return script + "## end.\n";
  }

  // A broken copy: cut short, or a stray piece put in.
  std::string Break(const std::string& script) {
    if (Chance(2)) return script.substr(0, Pick(static_cast<unsigned>(script.size())));
    const std::size_t at = Pick(static_cast<unsigned>(script.size()));
    return script.substr(0, at) + OneOf(std::vector<std::string>{"(", "@", "##", "\"", ";", "end", "#", "\n## x = "}) +
           script.substr(at);
  }

  std::mt19937 Random;
  int Parts = 0;
  int Shape = 0;
};

// The fuzz target's split of one input into two scripts.
int Split(const char* file, const std::filesystem::path& dir) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return 1;
  const std::string input{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::string separator = "\n%%inc\n";
  const std::size_t cut = input.find(separator);
  std::ofstream(dir / "main.inf", std::ios::binary) << input.substr(0, cut == std::string::npos ? cut : cut + 1);
  if (cut != std::string::npos)
    std::ofstream(dir / "inc2.inf", std::ios::binary) << input.substr(cut + separator.size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--split") return Split(argv[2], argv[3]);
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_scripts COUNT DIR [SEED] | make_scripts --split FILE DIR\n");
    return 2;
  }
  const int count = std::atoi(argv[1]);
  Generator generator(argc > 3 ? static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)) : 20261222u);
  char name[32];
  for (int i = 0; i < count; ++i) {
    std::snprintf(name, sizeof name, "case%04d", i);
    generator.WriteCase(std::filesystem::path(argv[2]) / name, i);
  }
  return 0;
}
