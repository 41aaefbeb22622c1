// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The macro and the function scopes, each one flat hash table: a name maps to the stack of its
// values, one for each scope that set it; each scope keeps an undo log of the names it set. A
// lookup then costs the same at any depth and with any number of scopes, and leaving a scope
// undoes exactly its own entries. The innermost value of a name stands in its entry, the ones it
// hides beside it, so a lookup reads the slot and the entry and nothing else.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One scope's macros in name order: what a scope holds, as the tests and the trace see it.
using TStringStringMap = std::map<std::string, std::string>;

// ---- names, read a word at a time ----

inline std::uint64_t LoadWord(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// A name as two words: a name of fewer than 8 bytes is its bytes as a little-endian number (and
// 0), a longer one its first and its last 8 bytes. With the length they tell a name of at most 16
// bytes from every other; of a longer name the bytes between are compared as well.
struct TNameWords {
  std::uint64_t Head = 0;
  std::uint64_t Tail = 0;
  friend bool operator==(const TNameWords&, const TNameWords&) = default;
};

inline TNameWords NameWords(const char* name, std::size_t size) {
  if (size >= 8) return {LoadWord(name), LoadWord(name + size - 8)};
  if (size >= 4) {  // two overlapping halves, the second shifted to where its bytes stand
    std::uint32_t first;
    std::uint32_t last;
    std::memcpy(&first, name, sizeof first);
    std::memcpy(&last, name + size - 4, sizeof last);
    if constexpr (std::endian::native == std::endian::little)
      return {first | std::uint64_t{last} << (8 * (size - 4)), 0};
  }
  const auto byte = [name](std::size_t i) { return std::uint64_t{static_cast<unsigned char>(name[i])}; };
  std::uint64_t head = 0;
  for (std::size_t i = 0; i < size; ++i) head |= byte(i) << (8 * i);
  return {head, 0};
}

// The same for a name with at least 8 readable bytes from its start (a name inside a read
// buffer, its closing '@' after it): a short name is one load, its first size bytes kept.
inline TNameWords NameWordsInBuffer(const char* name, std::size_t size) {
  if constexpr (std::endian::native == std::endian::little) {
    static constexpr std::uint64_t kFirstBytes[8] = {0,           0xFF,           0xFFFF,           0xFFFFFF,
                                                     0xFFFFFFFF, 0xFFFFFFFFFF, 0xFFFFFFFFFFFF, 0xFFFFFFFFFFFFFF};
    if (size < 8) return {LoadWord(name) & kFirstBytes[size], 0};
  }
  return NameWords(name, size);
}

// The high and the low half of the 128-bit product, folded: every bit of either factor reaches
// every bit of the result.
inline std::uint64_t MixWords(std::uint64_t a, std::uint64_t b) {
  __extension__ using Wide = unsigned __int128;
  const Wide product = static_cast<Wide>(a) * b;
  return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
}

// A name made ready for lookups: its words, and its hash from them (and from the words between of
// a name longer than 16 bytes). A reader that has found where a name ends makes its key from the
// bytes where they stand; no text is built.
struct TNameKey {
  std::string_view Name;
  TNameWords Words;
  std::uint64_t Hash = 0;
};

inline TNameKey MakeNameKey(std::string_view name, TNameWords words) {
  const std::size_t size = name.size();
  std::uint64_t hash = MixWords(words.Head ^ 0x9E3779B97F4A7C15ull, words.Tail ^ (0xD6E8FEB86659FD93ull + size));
  for (std::size_t at = 8; at + 8 < size; at += 8)
    hash = MixWords(hash ^ LoadWord(name.data() + at), 0xA0761D6478BD642Full);
  return {name, words, hash};
}

inline TNameKey MakeNameKey(std::string_view name) { return MakeNameKey(name, NameWords(name.data(), name.size())); }

template <typename Value>
class TScopedTable {
  struct Entry;

public:
  // A scope's undo log is made when it first sets a value: most blocks set none, and entering
  // and leaving them then only counts.
  void EnterScope() { ++Open; }

  // Removes the innermost scope with every value it set; the outer values of those names are
  // visible again.
  void LeaveScope() {
    if (Open == 0) return;
    --Open;
    if (Scopes.size() <= Open) return;  // it set nothing
    ++Changes;
    for (Entry* const entry : Scopes.back().Names) {
      if (entry->Hidden.empty()) {
        entry->Top = Value();
        entry->TopScope = kNoScope;
        continue;
      }
      entry->Top = std::move(entry->Hidden.back().Held);
      entry->TopScope = entry->Hidden.back().Scope;
      entry->Hidden.pop_back();
    }
    Scopes.pop_back();
  }

  std::size_t ScopeCount() const { return Open; }

  // Counts the changes of any value (a value set or made, a scope left that had set one): a
  // reader that keeps what it found knows from it whether that still holds.
  std::uint64_t Generation() const { return Changes; }

  // Room for that many more names without a growth of the slots: a run sets the macros of its
  // command line at once, and growing for them step by step would place every entry again each
  // time.
  void Reserve(std::size_t names) {
    std::size_t count = std::max<std::size_t>(64, Slots.size());
    while ((EntryCount + names) * 2 > count) count *= 2;
    if (count > Slots.size()) Rehash(count);
  }

  // The innermost scope's own value of name, or null.
  const Value* FindInInnermost(std::string_view name) const {
    const Entry* const entry = Reader().EntryOf(MakeNameKey(name));
    if (!entry || Open == 0 || entry->TopScope != Open - 1) return nullptr;
    return &entry->Top;
  }

  // The value of the innermost scope that holds name, or null; valid while that scope stays and
  // nothing is set.
  const Value* Find(std::string_view name) const { return Reader().Find(MakeNameKey(name)); }

  // The innermost scope's value of name, made (as a default value) when that scope holds none;
  // the caller sets it. The scope must exist.
  Value& InInnermost(std::string_view name) {
    Entry& entry = Intern(name);
    ++Changes;  // the caller sets the value
    const auto innermost = static_cast<std::uint32_t>(Open - 1);
    if (entry.TopScope != innermost) {
      // A name that no scope holds has the default value already.
      if (entry.TopScope != kNoScope) {
        entry.Hidden.push_back(Level{entry.TopScope, std::move(entry.Top)});
        entry.Top = Value();
      }
      entry.TopScope = innermost;
      // The logs of the scopes entered since the last one made, this one's among them.
      if (Scopes.size() < Open) Scopes.resize(Open);
      Scope& scope = Scopes.back();
      scope.Names.push_back(&entry);
      scope.Sorted = false;
    }
    return entry.Top;
  }

  // Calls visit(name, value) for every entry of one scope (0: the innermost), names in byte order.
  template <typename Visit>
  void ForEachInScope(std::size_t fromInnermost, Visit visit) const {
    const std::size_t at = Open - 1 - fromInnermost;
    if (at >= Scopes.size()) return;  // a scope that has set nothing
    Scope& scope = Scopes[at];
    if (!scope.Sorted) {
      std::sort(scope.Names.begin(), scope.Names.end(), [](const Entry* a, const Entry* b) { return a->Name < b->Name; });
      scope.Sorted = true;
    }
    for (const Entry* const entry : scope.Names) {
      if (entry->TopScope == at) {
        visit(entry->Name, entry->Top);
        continue;
      }
      // The scope's own value, hidden by an inner scope's.
      auto level = entry->Hidden.rbegin();
      while (level->Scope != at) ++level;
      visit(entry->Name, level->Held);
    }
  }

  // The names of one scope (0: the innermost) in byte order.
  std::vector<std::string> ScopeNames(std::size_t fromInnermost) const {
    std::vector<std::string> names;
    ForEachInScope(fromInnermost, [&names](const std::string& name, const Value&) { names.push_back(name); });
    return names;
  }

  std::size_t Outermost() const { return Open - 1; }

private:
  static constexpr std::uint32_t kNoScope = 0xFFFFFFFF;

  struct Level {
    std::uint32_t Scope;  // the scope's depth: 0 the outermost
    Value Held;
  };
  // What a probe reads comes first: the name's words and length, then the value.
  struct Entry {
    explicit Entry(const TNameKey& key)
        : Hashed(key.Hash), Words(key.Words), NameSize(static_cast<std::uint32_t>(key.Name.size())), Name(key.Name) {}

    std::uint64_t Hashed;
    TNameWords Words;
    std::uint32_t NameSize;
    std::uint32_t TopScope = kNoScope;  // the innermost scope that set the name; kNoScope: none
    Value Top{};                        // that scope's value
    std::string Name;
    std::vector<Level> Hidden;  // the values of outer scopes that Top hides, outermost first

    // Whether this is the key's name.
    bool Holds(const TNameKey& key) const {
      if (Words != key.Words || NameSize != key.Name.size()) return false;
      return NameSize <= 16 || (Hashed == key.Hash && std::memcmp(Name.data() + 8, key.Name.data() + 8, NameSize - 16) == 0);
    }
  };
  // The slots of a table that has none yet: one free slot, so that a probe needs no test for it.
  static constexpr const Entry* kNoSlots[1] = {nullptr};

public:
  // Lookups for a reader that looks up many names while nothing is set (the copy of a text
  // block): the table's slots held by value, in registers where the reader keeps it as a local,
  // since its stores of bytes may alias anything in memory and would make it load them again.
  class TReader {
  public:
    // The value of the innermost scope that holds the key's name, or null.
    const Value* Find(const TNameKey& key) const {
      const Entry* const entry = EntryOf(key);
      if (!entry || entry->TopScope == kNoScope) return nullptr;
      return &entry->Top;
    }

  private:
    friend class TScopedTable;
    TReader(const Entry* const* slots, std::size_t mask) : Slots(slots), Mask(mask) {}

    const Entry* EntryOf(const TNameKey& key) const {
      for (std::size_t slot = key.Hash & Mask;; slot = (slot + 1) & Mask) {
        const Entry* const entry = Slots[slot];
        if (!entry || entry->Holds(key)) return entry;
      }
    }

    const Entry* const* Slots;
    std::size_t Mask;  // the slot count less one
  };

  // Valid while nothing is set or made.
  TReader Reader() const {
    if (Slots.empty()) return TReader(kNoSlots, 0);
    return TReader(Slots.data(), Slots.size() - 1);
  }

private:
  struct Scope {
    std::vector<Entry*> Names;  // the undo log: the entries this scope set
    bool Sorted = true;         // Names in name order (for the listing)
  };

  // The entry of name, made when there is none. Entries are never removed: a name whose every
  // scope was left keeps an entry without a value, so slots never need tombstones.
  Entry& Intern(std::string_view name) {
    const TNameKey key = MakeNameKey(name);
    // One probe: it ends at the name's entry or at the free slot that a new entry takes, unless
    // the slots must grow first.
    std::size_t slot = 0;
    if (!Slots.empty()) {
      const std::size_t mask = Slots.size() - 1;
      for (slot = key.Hash & mask; Slots[slot]; slot = (slot + 1) & mask)
        if (Slots[slot]->Holds(key)) return const_cast<Entry&>(*Slots[slot]);
    }
    const bool grow = (EntryCount + 1) * 2 > Slots.size();
    if (grow) Rehash(std::max<std::size_t>(64, Slots.size() * 2));
    // Each chunk twice the one before and never grown past what it reserved: entries stay where
    // they are made, and are made with one allocation for many.
    if (Entries.empty() || Entries.back().size() == Entries.back().capacity()) {
      Entries.emplace_back();
      Entries.back().reserve(std::size_t{32} << std::min<std::size_t>(Entries.size() - 1, 10));
    }
    Entry& made = Entries.back().emplace_back(key);
    ++EntryCount;
    if (grow)
      Place(&made);
    else
      Slots[slot] = &made;
    return made;
  }

  void Place(const Entry* entry) {
    const std::size_t mask = Slots.size() - 1;
    std::size_t slot = entry->Hashed & mask;
    while (Slots[slot]) slot = (slot + 1) & mask;
    Slots[slot] = entry;
  }

  // Starts over with count slots (a power of two) and places every entry again; the entries
  // themselves stay where they are.
  void Rehash(std::size_t count) {
    Slots.assign(count, nullptr);
    for (const std::vector<Entry>& chunk : Entries)
      for (const Entry& entry : chunk) Place(&entry);
  }

  // In chunks that never move, so that slots and undo logs point at them.
  std::vector<std::vector<Entry>> Entries;
  std::size_t EntryCount = 0;
  std::vector<const Entry*> Slots;  // open addressing: null free
  // The undo logs, outermost first, of the scopes up to the innermost one that has set a value;
  // the Open - Scopes.size() scopes inside it have set none. The listing sorts a log in place.
  mutable std::vector<Scope> Scopes;
  std::size_t Open = 0;  // the scopes entered and not left
  std::uint64_t Changes = 0;
};

class TGenCallFunc;

// A macro's text, and whether it holds a line feed (known once, for the copy of template text,
// which writes the text wherever its reference stands and converts line feeds in the same go).
struct TMacroText {
  std::string Text;
  bool HasLineFeed = false;
};

// The macro scopes: named texts.
class TMacroScopes : public TScopedTable<TMacroText> {
  static bool HoldsLineFeed(std::string_view text) { return text.find('\n') != std::string_view::npos; }

public:
  // The innermost scope's macro name becomes text. The scope must exist.
  void Set(std::string_view name, std::string&& text) {
    TMacroText& macro = InInnermost(name);
    macro.HasLineFeed = HoldsLineFeed(text);
    macro.Text = std::move(text);
  }

  // The same from a text where it stands (a quoted text in the read buffer), whose line feeds
  // the caller has seen.
  void Set(std::string_view name, std::string_view text, bool hasLineFeed) {
    TMacroText& macro = InInnermost(name);
    macro.HasLineFeed = hasLineFeed;
    macro.Text.assign(text);
  }

  // The innermost scope's macro name, which it must hold, grows by suffix.
  void AppendInInnermost(std::string_view name, std::string_view suffix) {
    TMacroText& macro = InInnermost(name);
    macro.HasLineFeed = macro.HasLineFeed || HoldsLineFeed(suffix);
    macro.Text.append(suffix);
  }

  // The text of the innermost macro of that name, or null.
  const std::string* FindText(std::string_view name) const {
    const TMacroText* macro = Find(name);
    return macro ? &macro->Text : nullptr;
  }

  // One scope's macros (0: the innermost) as a map.
  TStringStringMap ScopeMacros(std::size_t fromInnermost) const {
    TStringStringMap macros;
    ForEachInScope(fromInnermost, [&macros](const std::string& name, const TMacroText& macro) {
      macros.emplace(name, macro.Text);
    });
    return macros;
  }
};

// The function scopes: callables that the scope owns.
using TFunctionScopes = TScopedTable<std::unique_ptr<TGenCallFunc>>;
