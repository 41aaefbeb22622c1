// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The texts of the references that template text has named, for the block copy: each record holds
// a short name and its macro's text side by side, so that a reference costs one probe of a record
// and no pointer to follow (the macro table's slot, its entry, the text's bytes). It holds only
// what the macro table gave, and is emptied whenever the table has changed since (a macro set, a
// scope left): the copy asks for it with the table's generation.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "codegen/scopes.h"
#include "codegen/shortcopy.h"

class TReferenceCache {
public:
  // The longest name a record holds: a name whose '@'s stand in one block of sixteen bytes.
  static constexpr std::size_t kMaxName = 14;
  // The longest text: the copy writes a record's text as two moves of sixteen bytes.
  static constexpr std::size_t kMaxText = 32;
  static constexpr int kSlotBits = 8;
  static constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;

  struct alignas(64) TRecord {
    // The name's bytes and its closing '@', zero after them: a name and its length in one compare
    // of sixteen bytes (a name holds no '@'). All zero: a free record.
    unsigned char Key[16];
    char Text[kMaxText];  // the text, zero after it: it is always moved whole
    std::size_t Length;
  };

  // Every record free. Only the keys and lengths are written: no key the copy makes is all zero,
  // and a free record's text, were it written, would count for nothing.
  TReferenceCache() {
    for (TRecord& record : Slots) Free(record);
  }

  // The key of a name of 1 to kMaxName bytes, as TRecord::Key holds it.
  static std::array<unsigned char, 16> KeyOf(std::string_view name) {
    std::array<unsigned char, 16> key{};
    for (std::size_t i = 0; i < name.size(); ++i) key[i] = static_cast<unsigned char>(name[i]);
    key[name.size()] = '@';
    return key;
  }

  // The record of a key, from its two halves (as little-endian words) folded into one.
  static std::size_t SlotOf(std::uint64_t folded) {
    return static_cast<std::size_t>((folded * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits));
  }
  static std::size_t SlotOf(const std::array<unsigned char, 16>& key) {
    return SlotOf(LittleEndianWord(key.data()) ^ LittleEndianWord(key.data() + 8));
  }

  // The records, emptied first when the macro table's generation is not the one they were filled
  // at.
  const TRecord* Records(std::uint64_t generation) {
    if (generation != Generation) Clear(generation);
    return Slots.data();
  }

  // Empties the records: a run starts, whose rules (a missing macro an error, a trace of every
  // reference, the text limit) may differ from those the records were filled under.
  void Clear(std::uint64_t generation) {
    for (std::size_t i = 0; i < UsedCount; ++i) Free(Slots[Used[i]]);
    UsedCount = 0;
    Evictions = 0;
    Generation = generation;
  }

  // A record for a reference to name that the copy has just written as the run's rules want it,
  // the macro table giving macro (null: the name is missing, which writes nothing). Nothing where
  // the name or the text does not fit, or the text holds a line feed (which the output may want
  // as CR LF).
  void Fill(std::string_view name, const TMacroText* macro) {
    if (Evictions >= kMaxEvictions || name.empty() || name.size() > kMaxName) return;
    if (macro && (macro->HasLineFeed || macro->Text.size() > kMaxText)) return;
    const std::array<unsigned char, 16> key = KeyOf(name);
    TRecord& record = Slots[SlotOf(key)];
    if ((LittleEndianWord(record.Key) | LittleEndianWord(record.Key + 8)) == 0)
      Used[UsedCount++] = static_cast<std::uint8_t>(&record - Slots.data());
    else
      ++Evictions;
    std::memcpy(record.Key, key.data(), key.size());
    // A template that names more macros than the records hold fills a record at nearly every
    // reference: no library call for a few bytes.
    record.Length = macro ? macro->Text.size() : 0;
    std::memset(record.Text, 0, sizeof record.Text);
    if (macro) CopyShort(record.Text, macro->Text.data(), record.Length);
  }

private:
  // Eight bytes as the little-endian word the copy's vector registers make of them.
  static std::uint64_t LittleEndianWord(const unsigned char* bytes) {
    std::uint64_t value;
    std::memcpy(&value, bytes, sizeof value);
    if constexpr (std::endian::native == std::endian::big) value = __builtin_bswap64(value);
    return value;
  }

  static void Free(TRecord& record) {
    std::memset(record.Key, 0, sizeof record.Key);
    record.Length = 0;
  }

  std::array<TRecord, kSlots> Slots;
  std::array<std::uint8_t, kSlots> Used;  // the records filled since the last Clear: Used[0, UsedCount)
  std::size_t UsedCount = 0;
  // Records taken over by another name since the last Clear. A template that names more macros in
  // turn than the records hold would fill one at nearly every reference and find none again: past
  // this many the records stay as they are until they are emptied.
  static constexpr std::size_t kMaxEvictions = 4 * kSlots;
  std::size_t Evictions = 0;
  std::uint64_t Generation = 0;
};
static_assert(TReferenceCache::kSlots <= 256, "Used holds a record's index in a byte");
