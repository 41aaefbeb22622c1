// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// Answers a template must survive: quotes, backslashes (one at the very end too), printf
// directives, "@", "#", UTF-8 beyond ASCII, long texts, in every text field at once. Each of the
// eight kinds of project is generated with them; its C++ must compile with warnings on, its
// resource script with a real resource compiler, its module definition with dlltool, its help
// topics must parse, and every text must read back exactly as typed: from the string literals
// of the generated C++ (decoded by the compiler itself), from the compiled resources and from
// the help topics as an RTF reader shows them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/ascii.h"
#include "tests/templates/compiled_resources.h"
#include "tests/templates/generated_project.h"
#include "tests/templates/wizard_answers.h"

namespace kez::test {
namespace {

// The wizard's free text fields.
const char* const kTextFields[] = {"AppTitle", "Version", "RCVersion", "Copyright", "Description",
                                   "Author", "CompanyName", "AboutText", "Descr", "Filter", "Ext",
                                   "HelpFile"};

using Answers = std::map<std::string, std::string>;

Answers EveryField(const std::string& text) {
  Answers answers;
  for (const char* field : kTextFields) answers[field] = text;
  return answers;
}

// n bytes of the pattern, repeated.
std::string Repeated(const std::string& pattern, std::size_t n) {
  std::string text;
  while (text.size() < n) text += pattern;
  return text.substr(0, n);
}

struct HostileCase {
  const char* Name;
  Answers Texts;
};

const HostileCase kHostile[] = {
    {"Specials", EveryField(R"(Tom's "Tools" C:\new\table 100% %s %d @Target@ @ # ## {x} $HOME )"
                            R"(${x} */ /* ?? <a & b> ;end\)")},
    {"Utf8", EveryField("Caf\xC3\xA9 Z\xC3\xBCrich \xE2\x80\x94 \xE2\x80\x9CGr\xC3\xBC\xC3\x9F"
                        "e\xE2\x80\x9D \xE2\x82\xAC \xF0\x9F\x98\x80 \xC3\xBF")},
    // 200 characters in half the fields, 1000 in the others, quotes and backslashes throughout.
    {"Long", [] {
       Answers answers;
       bool shortOne = true;
       for (const char* field : kTextFields) {
         answers[field] = Repeated("a\"b\\c{d}%s@#\xC3\xA9 ", shortOne ? 200 : 1000);
         shortOne = !shortOne;
       }
       return answers;
     }()},
    // A different text in each field: leading digits and blanks, a trailing backslash, empty.
    {"Mixed",
     {{"AppTitle", "\"Quoted\" title"}, {"Version", "1.0\"beta"}, {"RCVersion", " 2.0\\"},
      {"Copyright", "\xC2\xA9 2026 \"ACME\" \\"}, {"Description", "%s%n%%"},
      {"Author", "@root@ & @"}, {"CompanyName", "ACME\\"}, {"AboutText", ""},
      {"Descr", "Text \"Files\""}, {"Filter", "*.t\\xt"}, {"Ext", "t\"x"},
      {"HelpFile", "my \\help"}}},
};

struct KindCase {
  const char* Name;
  WizardChoice Choice;
  MacroList Answers;
};

const KindCase kKinds[] = {
    {"Library", {"Mathlib", 1}, {}},
    {"Console", {"Tool", 2}, {}},
    {"MdiDocView", {"Editor", 0, 0}, {}},
    {"Mdi", {"Notes", 0, 1, 1}, {}},
    {"SdiDocView", {"Viewer", 0, 2, 1, 1}, {}},
    {"Sdi", {"Pad", 0, 3, 0}, {}},
    {"Dialog", {"Dialer", 0, 4}, {{"DLGCLIENT_MENU", "-1"}}},
    {"Empty", {"Blank", 0, 5}, {}},
};

struct HostileProject {
  KindCase Kind;
  HostileCase Texts;
};

// ---- string literals of the generated C++ ----

// The string-literal arguments that follow anchor in text, each with the literals joined to it:
// their source text, quotes and escapes as written. Stops at the first argument that is none.
std::vector<std::string> LiteralsAfter(const std::string& text, const std::string& anchor) {
  std::vector<std::string> literals;
  std::size_t pos = text.find(anchor);
  if (pos == std::string::npos) return literals;
  pos += anchor.size();
  const auto skipBlanks = [&] {
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
  };
  for (;;) {
    skipBlanks();
    std::string literal;
    while (pos < text.size() && text[pos] == '"') {
      const std::size_t start = pos++;
      while (pos < text.size() && text[pos] != '"') pos += text[pos] == '\\' ? 2 : 1;
      literal += text.substr(start, ++pos - start) + " ";
      skipBlanks();
    }
    if (literal.empty()) return literals;
    literals.push_back(literal);
    if (pos >= text.size() || text[pos] != ',') return literals;
    ++pos;
  }
}

struct LiteralCheck {
  std::string File;
  std::string Anchor;
  std::size_t Index;  // which literal argument after the anchor
  std::string Typed;
};

// The literals of each kind that carry answers, with the text each must decode to.
std::vector<LiteralCheck> LiteralChecks(const KindCase& kind, const Answers& a) {
  const std::string root = AsciiLower(kind.Choice.AppName);
  const int module = kind.Choice.ModuleType;
  const int api = kind.Choice.ApiType;
  if (module == 1) return {{root + ".cpp", "Version()\r\n{\r\n  return ", 0, a.at("Version")}};
  if (module == 2)
    return {{root + ".cpp", "std::printf(\"%s %s\\n\", ", 0, a.at("AppTitle")},
            {root + ".cpp", "std::printf(\"%s %s\\n\", ", 1, a.at("Version")},
            {root + ".cpp", "std::printf(\"%s\\n\", ", 0, a.at("Copyright")}};
  std::vector<LiteralCheck> checks = {{root + ".cpp", ": TApplication(", 0, a.at("AppTitle")}};
  if (api == 5) return checks;  // the empty project has no features
  checks.push_back({root + "abt.cpp", "SetDlgItemText(IDC_VERSION, ", 0, "Version " + a.at("Version")});
  checks.push_back({root + "abt.cpp", "SetDlgItemText(IDC_COPYRIGHT, ", 0, a.at("Copyright")});
  checks.push_back({root + ".cpp", "WinHelp(", 0, a.at("HelpFile") + ".hlp"});
  if (api == 4) return checks;
  checks.push_back({root + ".cpp", "RegisterFileType(", 0, "." + a.at("Ext")});
  checks.push_back({root + ".cpp", "RegisterFileType(", 2, a.at("Descr")});
  const std::string type = a.at("Descr") + " (" + a.at("Filter") + ")";
  if (api == 0 || api == 2) {
    checks.push_back({root + "doc.cpp", "DocumentTemplate(", 0, type});
    checks.push_back({root + "doc.cpp", "DocumentTemplate(", 1, a.at("Filter")});
  } else {
    checks.push_back({root + "vw.cpp", "OFN_OVERWRITEPROMPT,", 0,
                      type + "|" + a.at("Filter") + "|All Files (*.*)|*.*|"});
  }
  if (api == 1) {
    const std::string view = "T" + kind.Choice.AppName + "Window";
    checks.push_back({root + "mdi.cpp", "CmFileNew()\r\n{\r\n  NewChild(new " + view + ", ", 0,
                      a.at("Descr")});
  }
  return checks;
}

std::string ByteList(const std::string& text) {
  std::string list = "{";
  for (const char c : text) list += std::to_string(static_cast<unsigned char>(c)) + ",";
  return list + "0}";
}

// One translation unit with every generated source, then a compile-time comparison of each
// checked literal with the bytes typed: the compiler itself decodes the escapes.
std::string UnityWithLiteralChecks(const GeneratedProject& project, const KindCase& kind,
                                   const Answers& answers) {
  std::string unit;
  for (const auto& file : project.Files())
    if (file.size() > 4 && file.substr(file.size() - 4) == ".cpp")
      unit += "#include \"" + (project.Dir() / file).string() + "\"\n";
  unit +=
      "template <unsigned long N, unsigned long M>\n"
      "constexpr bool SameBytes(const char (&literal)[N], const unsigned char (&typed)[M]) {\n"
      "  if (N != M) return false;\n"
      "  for (unsigned long i = 0; i < N; ++i)\n"
      "    if (static_cast<unsigned char>(literal[i]) != typed[i]) return false;\n"
      "  return true;\n"
      "}\n";
  int n = 0;
  for (const LiteralCheck& check : LiteralChecks(kind, answers)) {
    const auto literals = LiteralsAfter(project.Read(check.File), check.Anchor);
    const std::string name = "kTyped" + std::to_string(n++);
    // Where the check looks, for the compiler's message: no quote or backslash of the anchor.
    std::string where = check.File + ": literal " + std::to_string(check.Index) + " after " +
                        check.Anchor.substr(0, check.Anchor.find('\r'));
    std::replace_if(where.begin(), where.end(), [](char c) { return c == '"' || c == '\\'; }, '\'');
    if (check.Index >= literals.size()) {
      unit += "#error \"no literal at " + where + "\"\n";
      continue;
    }
    unit += "constexpr unsigned char " + name + "[] = " + ByteList(check.Typed) + ";\n";
    unit += "static_assert(SameBytes(" + literals[check.Index] + ", " + name + "), \"" + where + "\");\n";
  }
  return unit;
}

// ---- the help topics as an RTF reader shows them ----

// Plain text with every character beyond ASCII as &#N; (UTF-16 units), which unrtf's own plain
// text output leaves as the bytes of the file's code page.
std::filesystem::path UnrtfConfig(const std::filesystem::path& dir) {
  WriteFileBytes(dir / "plain.conf", ReadFileBytes(KEZ_UNRTF_TEXT_CONF) + "unisymbol_print\n\t&#%;\n");
  return dir;
}

std::string DecodeCharacterReferences(const std::string& text) {
  std::u16string units;
  std::string out;
  const auto flush = [&] {
    for (std::size_t i = 0; i < units.size(); ++i) {
      char32_t cp = units[i];
      if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < units.size())
        cp = 0x10000 + ((cp - 0xD800) << 10) + (units[++i] - 0xDC00);
      if (cp < 0x80) {
        out += static_cast<char>(cp);
      } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | cp >> 6);
        out += static_cast<char>(0x80 | (cp & 0x3F));
      } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | cp >> 12);
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
      } else {
        out += static_cast<char>(0xF0 | cp >> 18);
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
      }
    }
    units.clear();
  };
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t end = text.find(';', i);
    if (text.compare(i, 2, "&#") == 0 && end != std::string::npos) {
      units += static_cast<char16_t>(std::stoul(text.substr(i + 2, end - i - 2)));
      i = end + 1;
    } else {
      flush();
      out += text[i++];
    }
  }
  flush();
  return out;
}

// ---- the test ----

class HostileAnswersTest : public ::testing::TestWithParam<HostileProject> {};

TEST_P(HostileAnswersTest, GiveAProjectThatBuildsAndShowsThemAsTyped) {
  const KindCase& kind = GetParam().Kind;
  const Answers& answers = GetParam().Texts.Texts;
  MacroList macros = WizardMacros(kind.Choice, KEZ_STUB_DIR);
  macros.insert(macros.end(), kind.Answers.begin(), kind.Answers.end());
  macros.insert(macros.end(), answers.begin(), answers.end());
  const GeneratedProject project(macros);
  ASSERT_EQ(project.Run().ExitCode, 0) << project.Run().Err;
  ASSERT_EQ(project.Run().Err, "");
  const std::string dir = ShellQuote(project.Dir().string());
  const std::string root = AsciiLower(kind.Choice.AppName);
  const auto files = project.Files();
  const auto has = [&](const std::string& file) {
    return std::find(files.begin(), files.end(), file) != files.end();
  };

  // C++: every source at once, warnings on, and the literals compared with the typed bytes.
  WriteFileBytes(project.WorkDir() / "unity.cpp", UnityWithLiteralChecks(project, kind, answers));
  const auto compiled = RunCommand(ShellQuote(KEZ_CXX) + " -std=c++17 -fsyntax-only -Wall -Wextra -I " +
                                       ShellQuote(KEZ_STUB_DIR) + " " +
                                       ShellQuote((project.WorkDir() / "unity.cpp").string()),
                                   project.WorkDir());
  EXPECT_EQ(compiled.ExitCode, 0) << compiled.Err;
  EXPECT_EQ(compiled.Err, "");

  // The resource script, compiled; its strings read back from the binary resources.
  const auto res = project.WorkDir() / "project.res";
  const auto windres = RunCommand(
      "cd " + dir + " && " + ShellQuote(KEZ_WINDRES) + " --preprocessor=" + ShellQuote(KEZ_CXX) +
          " --preprocessor-arg=-E --preprocessor-arg=-xc --preprocessor-arg=-DRC_INVOKED -I " +
          ShellQuote(KEZ_STUB_DIR) + " " + root + ".rc -O res -o " + ShellQuote(res.string()),
      project.WorkDir());
  ASSERT_EQ(windres.ExitCode, 0) << windres.Err;
  EXPECT_EQ(windres.Err, "");
  const CompiledResources resources = ReadCompiledResources(ReadFileBytes(res));
  const std::map<std::u16string, std::string> versions = {
      {u"CompanyName", answers.at("CompanyName")}, {u"FileDescription", answers.at("Description")},
      {u"FileVersion", answers.at("RCVersion")},   {u"LegalCopyright", answers.at("Copyright")},
      {u"ProductName", answers.at("AppTitle")},    {u"ProductVersion", answers.at("RCVersion")},
      {u"Comments", "Written by " + answers.at("Author")},
      {u"InternalName", kind.Choice.AppName}};
  for (const auto& [key, typed] : versions) {
    const auto found = resources.Versions.find(key);
    ASSERT_NE(found, resources.Versions.end()) << "version key " << Utf16Bytes(key);
    EXPECT_TRUE(found->second == Utf16(typed)) << "version key " << Utf16Bytes(key);
  }
  if (kind.Choice.ModuleType == 0) {
    ASSERT_EQ(resources.Strings.count(2), 1u);
    EXPECT_TRUE(resources.Strings.at(2) == Utf16(answers.at("AppTitle"))) << "IDS_APPTITLE";
  }
  if (has(root + "abt.cpp")) {
    // A static control's text: the class ordinal of a static, the text, its NUL.
    for (const std::string& label :
         {answers.at("AppTitle"), answers.at("AboutText"), "Version " + answers.at("Version"),
          answers.at("Copyright"), answers.at("Description")})
      EXPECT_NE(resources.Bytes.find(std::string("\xFF\xFF\x82\0", 4) + Utf16Bytes(Utf16(label)) +
                                     std::string(2, '\0')),
                std::string::npos)
          << "about box label " << label;
  }

  // The module definition.
  if (has(root + ".def")) {
    const auto dlltool = RunCommand("cd " + dir + " && " + ShellQuote(KEZ_DLLTOOL) + " -d " + root +
                                        ".def -l " + ShellQuote((project.WorkDir() / "lib.a").string()),
                                    project.WorkDir());
    EXPECT_EQ(dlltool.ExitCode, 0) << dlltool.Err;
    EXPECT_EQ(dlltool.Err, "");  // a syntax error is only a message: the status stays 0
  }

  // The help topics, as an RTF reader shows them.
  if (has(root + ".rtf")) {
    const auto unrtf =
        RunCommand(ShellQuote(KEZ_UNRTF) + " --quiet -P " +
                       ShellQuote(UnrtfConfig(project.WorkDir()).string()) + " -t plain " + dir +
                       "/" + root + ".rtf",
                   project.WorkDir());
    EXPECT_EQ(unrtf.ExitCode, 0) << unrtf.Err;
    EXPECT_EQ(unrtf.Err, "");
    const std::string shown = DecodeCharacterReferences(unrtf.Out);
    for (const std::string& text :
         {answers.at("AppTitle") + " Help\n",
          answers.at("Description") + ", version " + answers.at("Version") + ".\n"})
      EXPECT_NE(shown.find(text), std::string::npos) << text << "\nnot in\n" << shown;
  }
}

std::vector<HostileProject> AllProjects() {
  std::vector<HostileProject> projects;
  for (const auto& kind : kKinds)
    for (const auto& texts : kHostile) projects.push_back({kind, texts});
  return projects;
}

std::string HostileProjectName(const ::testing::TestParamInfo<HostileProject>& row) {
  return std::string(row.param.Kind.Name) + "_" + row.param.Texts.Name;
}
void PrintTo(const HostileProject& project, std::ostream* out) {
  *out << project.Kind.Name << " " << project.Texts.Name;
}

INSTANTIATE_TEST_SUITE_P(Templates, HostileAnswersTest, ::testing::ValuesIn(AllProjects()),
                         HostileProjectName);

}  // namespace
}  // namespace kez::test
