// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// bench_shapes: writes the templates of the shape benchmarks (bench/shapes.sh): scripts whose text
// is laid out as real template sets lay theirs out, each with the text genwright must write.
//   bench_shapes SHAPE BYTES DIR NAME   DIR/NAME.inf, DIR/NAME.expected (the output, LF line ends)
//                                       and DIR/NAME.macros (genwright -f), of at least BYTES
//                                       template bytes (for "append": BYTES statements)
// The shapes:
//   long    lines of about 200 bytes, a reference in every eighth
//   dense   a reference every 10 bytes
//   hash    every line starts with '#' (C preprocessor lines), a reference in every fourth
//   ifelse  "##if OPT begin / text / ##else / text / ##end" blocks, the flag on in every second
//   false   one "##if" block whose condition fails around the text, and a line after it
//   text    the benchmark's own lines (a reference in every second) in a block of their own
//   assign  10 000 assignments, then the same text as "text"
//   chainN  the same text in the innermost of N scripts that include each other (chain1, chain90)
//   append  x = ab, then BYTES statements "x = x+ab;", then x written
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kMacros = 20;

std::string MacroName(int i) {
  return (i + 1 < 10 ? "M0" : "M") + std::to_string(i + 1);
}

// Texts of 6 to 25 characters.
std::string MacroValue(int i) {
  std::string value = "Value" + std::to_string(i + 1) + "_";
  for (int k = 0; k < (i * 7) % 18; ++k) value += static_cast<char>('a' + (i + k) % 26);
  return value;
}

// The template text in both forms: as the script holds it and as it comes out.
struct Text {
  std::string Script;
  std::string Expected;
  int Macro = 0;  // the macro the next reference names

  void Plain(const std::string& text) {
    Script += text;
    Expected += text;
  }
  void Reference() {
    Script += "@" + MacroName(Macro) + "@";
    Expected += MacroValue(Macro);
    Macro = (Macro + 1) % kMacros;
  }
};

std::string Number(unsigned n) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%06u", n);
  return digits;
}

void LongLines(Text& t, unsigned long long bytes) {
  for (unsigned n = 0; t.Script.size() < bytes; ++n) {
    std::string line = "    result_" + Number(n) + " = table_" + std::to_string(n % 97) + ".lookup(key_" +
                       Number(n) + ", options) + compute_offset(base_" + std::to_string(n % 13) +
                       ", stride, count_" + Number(n) + ") * scale_factor - correction_" +
                       std::to_string(n % 7) + "; // ";
    while (line.size() < 196) line += "long comment ";
    t.Plain(line);
    if (n % 8 == 7) t.Reference();
    t.Plain("\n");
  }
}

void DenseReferences(Text& t, unsigned long long bytes) {
  while (t.Script.size() < bytes) {
    for (int k = 0; k < 7; ++k) {
      t.Plain("f(");
      t.Reference();
      t.Plain("); ");
    }
    t.Plain("\n");
  }
}

void HashLines(Text& t, unsigned long long bytes) {
  for (unsigned n = 0; t.Script.size() < bytes; ++n) {
    switch (n % 4) {
      case 0: t.Plain("#include <module_" + Number(n) + "/header_" + std::to_string(n % 7) + ".h>\n"); break;
      case 1: t.Plain("#define FLAG_" + Number(n) + " (1 << " + std::to_string(n % 31) + ")\n"); break;
      case 2:
        t.Plain("#include \"");
        t.Reference();
        t.Plain(".h\"\n");
        break;
      default: t.Plain("#endif /* FEATURE_" + Number(n) + " */\n"); break;
    }
  }
}

void IfElseBlocks(Text& t, unsigned long long bytes) {
  for (unsigned n = 0; t.Script.size() < bytes; ++n) {
    const bool on = n % 2 == 0;
    t.Script += std::string("##if ") + (on ? "OPT_ON" : "OPT_OFF") + " begin\n";
    const std::string taken = "    value_" + Number(n) + " = compute(" + std::to_string(n % 50) + "); // ";
    if (on) {
      t.Plain(taken);
      t.Reference();
      t.Plain("\n");
    } else {
      t.Script += taken + "@" + MacroName(0) + "@\n";
    }
    t.Script += "##else\n";
    const std::string other = "    value_" + Number(n) + " = fallback(" + std::to_string(n % 50) + ");\n";
    if (on)
      t.Script += other;
    else
      t.Plain(other);
    t.Script += "##end\n";
  }
}

// The lines of the benchmark template: C++-like, about 60 bytes, a reference in every second.
void BenchmarkLines(Text& t, unsigned long long bytes) {
  for (unsigned n = 0; t.Script.size() < bytes; ++n) {
    if (n % 2 == 0) {
      t.Plain("    int counter_" + Number(n) + " = limit_" + std::to_string(n % 97) + " * 3 + offset; // step\n");
    } else {
      t.Plain("    register_type(\"");
      t.Reference();
      t.Plain("\", " + std::to_string(n % 50) + ", flags_" + Number(n) + ");\n");
    }
  }
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A script of one block: the output file opened, the body, closed.
std::string Script(const std::string& name, const std::string& body) {
  return "##SCRIPT " + name + ";\n##begin\n##fopen out.txt\n" + body + "##fclose out.txt\n##end.\n";
}

int Usage() {
  std::fprintf(stderr,
               "usage: bench_shapes long|dense|hash|ifelse|false|text|assign|chainN|append BYTES DIR NAME\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) return Usage();
  const std::string shape = argv[1];
  const unsigned long long bytes = std::strtoull(argv[2], nullptr, 10);
  const std::string dir = argv[3];
  const std::string name = argv[4];
  const std::string base = dir + "/" + name;

  std::string macros;
  for (int i = 0; i < kMacros; ++i) macros += MacroName(i) + "=" + MacroValue(i) + "\n";
  macros += "OPT_ON=-1\nOPT_OFF=0\n";
  WriteFile(base + ".macros", macros);

  Text t;
  std::string script;
  if (shape == "long" || shape == "dense" || shape == "hash" || shape == "ifelse" || shape == "text") {
    const std::function<void(Text&, unsigned long long)> make =
        shape == "long" ? LongLines : shape == "dense" ? DenseReferences : shape == "hash" ? HashLines
        : shape == "ifelse" ? IfElseBlocks : BenchmarkLines;
    make(t, bytes);
    script = Script(name, t.Script);
  } else if (shape == "false") {
    Text skipped;
    BenchmarkLines(skipped, bytes);
    t.Plain("after the block\n");
    script = Script(name, "##if OPT_OFF begin\n" + skipped.Script + "##end\n" + t.Script);
  } else if (shape == "assign") {
    std::string assignments;
    for (unsigned i = 0; i < 10000; ++i)
      assignments += "##A" + Number(i) + " = \"value " + Number(i) + "\";\n";
    BenchmarkLines(t, bytes);
    script = Script(name, assignments + t.Script);
  } else if (shape.rfind("chain", 0) == 0) {
    const unsigned depth = static_cast<unsigned>(std::strtoul(shape.c_str() + 5, nullptr, 10));
    if (depth < 1) return Usage();
    BenchmarkLines(t, bytes);
    // NAME.inf includes NAME_2.inf, ..., each from its own main block; the innermost holds the text.
    for (unsigned level = 1; level < depth; ++level) {
      const std::string file = level == 1 ? base + ".inf" : base + "_" + std::to_string(level) + ".inf";
      WriteFile(file, "##SCRIPT chain;\n##begin\n##include " + name + "_" + std::to_string(level + 1) +
                          ".inf\n##end.\n");
    }
    const std::string innermost = depth == 1 ? base + ".inf" : base + "_" + std::to_string(depth) + ".inf";
    WriteFile(innermost, Script(name, t.Script));
    WriteFile(base + ".expected", t.Expected);
    return 0;
  } else if (shape == "append") {
    std::string statements = "##x = ab;\n";
    std::string expected = "ab";
    for (unsigned long long i = 0; i < bytes; ++i) {
      statements += "##x = x+ab;\n";
      expected += "ab";
    }
    t.Expected = expected + "\n";
    script = Script(name, statements + "@x@\n");
  } else {
    return Usage();
  }
  WriteFile(base + ".inf", script);
  WriteFile(base + ".expected", t.Expected);
  return 0;
}
