// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "generation/textfuncs.h"

#include <cstdio>

#include "codegen/codegen.h"

namespace {

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

void AppendOctal(std::string& out, unsigned char c) {
  char digits[5];
  std::snprintf(digits, sizeof digits, "\\%03o", c);
  out += digits;
}

// The C escapes both C and resource scripts share; the quote is the caller's.
bool AppendCommonEscape(std::string& out, unsigned char c) {
  switch (c) {
    case '\\': out += "\\\\"; return true;
    case '\t': out += "\\t"; return true;
    case '\n': out += "\\n"; return true;
    case '\r': out += "\\r"; return true;
    default:
      if (!IsControl(c)) return false;
      AppendOctal(out, c);
      return true;
  }
}

// One character read from UTF-8 at text[i]: its code point and its length in bytes, or length 0
// when the bytes there are no well-formed UTF-8 character.
struct Utf8Char {
  char32_t CodePoint = 0;
  std::size_t Length = 0;
};

Utf8Char DecodeUtf8(const std::string& text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  char32_t cp = 0;
  char32_t least = 0;  // the smallest code point of that length: shorter forms are ill-formed
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, cp = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, cp = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, cp = lead & 0x07, least = 0x10000;
  } else {
    return {};
  }
  if (i + length > text.size()) return {};
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return {};
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {};
  return {cp, length};
}

void AppendRtfHex(std::string& out, unsigned char c) {
  char hex[5];
  std::snprintf(hex, sizeof hex, "\\'%02x", c);
  out += hex;
}

// \uN takes a signed 16-bit N; "?" is what a reader without Unicode shows (\uc1).
void AppendRtfUnicodeUnit(std::string& out, char32_t unit) {
  const long n = unit > 0x7FFF ? static_cast<long>(unit) - 0x10000 : static_cast<long>(unit);
  out += "\\u" + std::to_string(n) + "?";
}

// A character beyond code page 1252 goes in a group of its own, so that no reader can take the
// text after it for its fallback (some skip the whole word that follows \uN).
void AppendRtfCharacter(std::string& out, char32_t cp) {
  if (cp >= 0xA0 && cp <= 0xFF) {
    AppendRtfHex(out, static_cast<unsigned char>(cp));  // code page 1252 is Latin-1 here
    return;
  }
  out += '{';
  if (cp > 0xFFFF) {
    const char32_t v = cp - 0x10000;
    AppendRtfUnicodeUnit(out, 0xD800 + (v >> 10));
    AppendRtfUnicodeUnit(out, 0xDC00 + (v & 0x3FF));
  } else {
    AppendRtfUnicodeUnit(out, cp);
  }
  out += '}';
}

}  // namespace

std::string EscapeForC(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"')
      out += "\\\"";
    else if (!AppendCommonEscape(out, c))
      out += ch;
  }
  return out;
}

std::string EscapeForCComment(const std::string& text) {
  std::string out = text;
  for (char& ch : out)
    if (static_cast<unsigned char>(ch) < 0x20) ch = ' ';
  // A backslash before the end of the line joins the next line, blanks between them or not.
  const std::size_t last = out.find_last_not_of(' ');
  if (last != std::string::npos && out[last] == '\\') out = '"' + out + '"';
  return out;
}

std::string EscapeForRc(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"')
      out += "\"\"";
    else if (!AppendCommonEscape(out, c))
      out += ch;
  }
  return out;
}

std::string EscapeForRtf(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      const Utf8Char character = DecodeUtf8(text, i);
      if (character.Length == 0) {
        AppendRtfHex(out, c);
        ++i;
      } else {
        AppendRtfCharacter(out, character.CodePoint);
        i += character.Length;
      }
      continue;
    }
    if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\t') {
      out += "\\tab ";
    } else if (c == '\n') {
      out += "\\line ";
    } else if (IsControl(c)) {
      AppendRtfHex(out, c);
    } else {
      out += static_cast<char>(c);
    }
    ++i;
  }
  return out;
}

std::string QuoteForDef(const std::string& text) {
  const bool hasDouble = text.find('"') != std::string::npos;
  const bool hasSingle = text.find('\'') != std::string::npos;
  const char quote = hasDouble && !hasSingle ? '\'' : '"';
  std::string out(1, quote);
  for (const char ch : text) {
    if (IsControl(static_cast<unsigned char>(ch)))
      out += ' ';
    else if (ch == '"' && quote == '"')
      out += '\'';
    else
      out += ch;
  }
  out += quote;
  return out;
}

std::string EscapeForCMake(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    switch (ch) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '$': out += "\\$"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += ch;
    }
  }
  return out;
}

std::string EscapeForXml(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      case '\t': out += "&#9;"; break;
      case '\n': out += "&#10;"; break;
      case '\r': out += "&#13;"; break;
      default:
        if (static_cast<unsigned char>(ch) >= 0x20) out += ch;
    }
  }
  return out;
}

std::string CNameOrEmpty(const std::string& text) {
  const auto isStart = [](char ch) { return ch == '_' || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); };
  const auto isPart = [&isStart](char ch) { return isStart(ch) || (ch >= '0' && ch <= '9'); };
  if (text.empty() || !isStart(text.front())) return {};
  for (const char ch : text)
    if (!isPart(ch)) return {};
  return text;
}

void RegisterTextFunctions(TCodeGenerator& generator) {
  using TTextConversion = std::string (*)(const std::string&);
  const std::pair<const char*, TTextConversion> conversions[] = {
      {"CText", EscapeForC},         {"CComment", EscapeForCComment},
      {"RcText", EscapeForRc},       {"RtfText", EscapeForRtf},
      {"DefText", QuoteForDef},      {"CMakeText", EscapeForCMake},
      {"XmlText", EscapeForXml},     {"CName", CNameOrEmpty},
  };
  for (const auto& [name, convert] : conversions)
    generator.RegisterTextFunction(name, 1, [convert](std::span<const std::string> arguments) {
      return convert(arguments[0]);
    });
  // Error(TEXT): the run ends here, with TEXT as a script error.
  generator.RegisterTextFunction("Error", 1, [&generator](std::span<const std::string> arguments) -> std::string {
    generator.ReportFault(arguments[0]);
  });
}
