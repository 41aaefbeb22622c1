// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "tests/templates/compiled_resources.h"

#include <cstdint>

namespace kez::test {
namespace {

// Walks the entries of a binary resource file and keeps the strings of its string tables and
// version information. ReadCompiledResources steps from header to header and hands the data of
// these two types to ReadStringBlock or ReadVersionNode; other entries are skipped. Both read
// through Reader, which bounds-checks each access, so truncated input ends the loops early. Utf16
// and Utf16Bytes turn expected texts into the same form for comparison.
constexpr int kTypeStringTable = 6;
constexpr int kTypeVersion = 16;

class Reader {
public:
  explicit Reader(const std::string& bytes) : Bytes(bytes) {}

  bool Has(std::size_t pos, std::size_t size) const { return pos + size <= Bytes.size(); }
  // Little-endian; a read past the end gives 0, which callers take as a terminator or a zero
  // length.
  std::uint16_t Word(std::size_t pos) const {
    if (!Has(pos, 2)) return 0;
    return static_cast<std::uint16_t>(static_cast<unsigned char>(Bytes[pos]) |
                                      static_cast<unsigned char>(Bytes[pos + 1]) << 8);
  }
  std::uint32_t Dword(std::size_t pos) const { return Word(pos) | std::uint32_t{Word(pos + 2)} << 16; }
  // UTF-16 characters from pos up to a NUL (pos moves past it) or up to limit.
  std::u16string Text(std::size_t& pos, std::size_t limit) const {
    std::u16string text;
    while (Has(pos, 2) && pos < limit) {
      const char16_t c = Word(pos);
      pos += 2;
      if (c == 0) break;
      text += c;
    }
    return text;
  }
  // A type or name of a resource header: an ordinal (0xFFFF, number) or a text; -1 for a text.
  int Ordinal(std::size_t& pos) const {
    // An ordinal takes four bytes, the marker and the number, so the number is the word just
    // before the new pos.
    if (Word(pos) == 0xFFFF) {
      pos += 4;
      return Word(pos - 2);
    }
    Text(pos, Bytes.size());
    return -1;
  }

private:
  const std::string& Bytes;
};

std::size_t Align4(std::size_t pos) { return (pos + 3) & ~std::size_t{3}; }

void ReadStringBlock(const Reader& in, std::size_t pos, std::size_t end, int block,
                     CompiledResources& out) {
  for (int i = 0; i < 16 && pos < end; ++i) {
    const std::size_t length = in.Word(pos);
    pos += 2;
    std::u16string text;
    for (std::size_t k = 0; k < length && in.Has(pos, 2); ++k, pos += 2) text += in.Word(pos);
    // A block holds 16 consecutive identifiers: block 1, slot 2 is identifier 2, and block 2, slot
    // 0 is 16. Empty slots have length 0 and are left out.
    if (length > 0) out.Strings[(block - 1) * 16 + i] = text;
  }
}

// One node of the version information: length, value length, type, key, value, children. The
// strings are the text values two levels below "StringFileInfo" (in a language's table);
// parentLevel is how far below StringFileInfo the parent stands, -1 outside it.
void ReadVersionNode(const Reader& in, std::size_t pos, int parentLevel, CompiledResources& out) {
  const std::size_t end = pos + in.Word(pos);
  const std::size_t valueLength = in.Word(pos + 2);
  const bool isText = in.Word(pos + 4) == 1;
  std::size_t at = pos + 6;
  const std::u16string key = in.Text(at, end);
  at = Align4(at);
  // StringFileInfo itself is level 0, a language table 1 and its strings 2; nodes outside it stay
  // at -1 all the way down.
  const int level = parentLevel >= 0 ? parentLevel + 1 : key == u"StringFileInfo" ? 0 : -1;
  if (level == 2 && isText) {
    std::size_t valueAt = at;
    out.Versions[key] = in.Text(valueAt, at + 2 * valueLength);
  }
  // A text value's length counts UTF-16 units, hence the doubling; a binary value's length counts
  // bytes.
  at = Align4(at + (isText ? 2 * valueLength : valueLength));
  // A child length of 0 must stop the loop, or the recursion would start again at the same place.
  while (at + 6 <= end && in.Word(at) != 0) {
    ReadVersionNode(in, at, level, out);
    at = Align4(at + in.Word(at));
  }
}

}  // namespace

CompiledResources ReadCompiledResources(const std::string& bytes) {
  CompiledResources out;
  out.Bytes = bytes;
  const Reader in(bytes);
  std::size_t entry = 0;
  while (in.Has(entry, 8)) {
    const std::size_t dataSize = in.Dword(entry);
    const std::size_t headerSize = in.Dword(entry + 4);
    // With at least 8 header bytes, each round moves entry forward; a zero header with no data
    // would loop forever.
    if (headerSize < 8) break;
    std::size_t pos = entry + 8;
    const int type = in.Ordinal(pos);
    const int name = in.Ordinal(pos);
    const std::size_t data = entry + headerSize;
    if (type == kTypeStringTable && name > 0)
      ReadStringBlock(in, data, data + dataSize, name, out);
    else if (type == kTypeVersion && dataSize > 0)
      ReadVersionNode(in, data, -1, out);
    entry = Align4(data + dataSize);
  }
  return out;
}

std::u16string Utf16(const std::string& utf8) {
  std::u16string text;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t cp = length == 1 ? lead : lead & (0x3F >> (length - 1));
    // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 0xE9.
    for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += length;
    if (cp > 0xFFFF) {
      // Beyond 0xFFFF a surrogate pair is needed: U+1F600 leaves 0xF600, giving D83D and DE00.
      text += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      text += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      text += static_cast<char16_t>(cp);
    }
  }
  return text;
}

std::string Utf16Bytes(const std::u16string& text) {
  std::string bytes;
  for (const char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

}  // namespace kez::test
