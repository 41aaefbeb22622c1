#pragma once
// The macro and the function scopes, each one flat hash table: a name maps to the stack of its
// values, one for each scope that set it; each scope keeps an undo log of the names it set. A
// lookup then costs the same at any depth and with any number of scopes, and leaving a scope
// undoes exactly its own entries. The innermost value of a name stands in its entry, the ones it
// hides beside it, so a lookup reads the slot and the entry and nothing else.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One scope's macros in name order: what a scope holds, as the tests and the trace see it.
using TStringStringMap = std::map<std::string, std::string>;

// The hash of a name: FNV-1a, one multiplication a byte, names being short. A reader that scans a
// name can compute it on the way (NameHashStep on each byte from kNameHashStart) and look up with it.
constexpr std::uint64_t kNameHashStart = 14695981039346656037ull;
constexpr std::uint64_t NameHashStep(std::uint64_t hash, unsigned char c) { return (hash ^ c) * 1099511628211ull; }

template <typename Value>
class TScopedTable {
public:
  void EnterScope() { Scopes.emplace_back(); }

  // Removes the innermost scope with every value it set; the outer values of those names are
  // visible again.
  void LeaveScope() {
    if (Scopes.empty()) return;
    for (const std::uint32_t index : Scopes.back().Names) {
      Entry& entry = Entries[index];
      if (entry.Hidden.empty()) {
        entry.Top = Value();
        entry.TopScope = kNoScope;
        continue;
      }
      entry.Top = std::move(entry.Hidden.back().Held);
      entry.TopScope = entry.Hidden.back().Scope;
      entry.Hidden.pop_back();
    }
    Scopes.pop_back();
  }

  std::size_t ScopeCount() const { return Scopes.size(); }

  // Room for that many more names without a growth of the table: a run sets the macros of its
  // command line at once, and growing for them step by step would move every entry each time.
  void Reserve(std::size_t names) {
    std::size_t count = std::max<std::size_t>(64, Slots.size());
    while ((Entries.size() + names) * 2 > count) count *= 2;
    if (count > Slots.size()) Rehash(count);
  }

  // The innermost scope's own value of name, or null.
  const Value* FindInInnermost(std::string_view name) const {
    const std::uint32_t index = IndexOf(name, Hash(name));
    if (index == kNone || Scopes.empty() || Entries[index].TopScope != Scopes.size() - 1) return nullptr;
    return &Entries[index].Top;
  }

  // The value of the innermost scope that holds name, or null; valid while that scope stays and
  // nothing is set.
  const Value* Find(std::string_view name) const { return Find(name, Hash(name)); }
  // The same with the name's hash computed already.
  const Value* Find(std::string_view name, std::uint64_t hash) const {
    const std::uint32_t index = IndexOf(name, hash);
    if (index == kNone || Entries[index].TopScope == kNoScope) return nullptr;
    return &Entries[index].Top;
  }

  // The innermost scope's value of name, made (as a default value) when that scope holds none;
  // the caller sets it. The scope must exist.
  Value& InInnermost(std::string_view name) {
    const std::uint32_t index = Intern(name);
    Entry& entry = Entries[index];
    const std::size_t innermost = Scopes.size() - 1;
    if (entry.TopScope != innermost) {
      if (entry.TopScope != kNoScope) entry.Hidden.push_back(Level{entry.TopScope, std::move(entry.Top)});
      entry.Top = Value();
      entry.TopScope = innermost;
      Scope& scope = Scopes.back();
      scope.Names.push_back(index);
      scope.Sorted = false;
    }
    return entry.Top;
  }

  // Calls visit(name, value) for every entry of one scope (0: the innermost), names in byte order.
  template <typename Visit>
  void ForEachInScope(std::size_t fromInnermost, Visit visit) const {
    const std::size_t at = Scopes.size() - 1 - fromInnermost;
    Scope& scope = Scopes[at];
    if (!scope.Sorted) {
      std::sort(scope.Names.begin(), scope.Names.end(),
                [this](std::uint32_t a, std::uint32_t b) { return Entries[a].Name < Entries[b].Name; });
      scope.Sorted = true;
    }
    for (const std::uint32_t index : scope.Names) {
      const Entry& entry = Entries[index];
      if (entry.TopScope == at) {
        visit(entry.Name, entry.Top);
        continue;
      }
      // The scope's own value, hidden by an inner scope's.
      auto level = entry.Hidden.rbegin();
      while (level->Scope != at) ++level;
      visit(entry.Name, level->Held);
    }
  }

  // The names of one scope (0: the innermost) in byte order.
  std::vector<std::string> ScopeNames(std::size_t fromInnermost) const {
    std::vector<std::string> names;
    ForEachInScope(fromInnermost, [&names](const std::string& name, const Value&) { names.push_back(name); });
    return names;
  }

  std::size_t Outermost() const { return Scopes.size() - 1; }

private:
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;
  static constexpr std::size_t kNoScope = static_cast<std::size_t>(-1);

  struct Level {
    std::size_t Scope;  // index in Scopes: 0 the outermost
    Value Held;
  };
  struct Entry {
    std::string Name;
    std::uint64_t Hashed = 0;
    std::size_t TopScope = kNoScope;  // the innermost scope that set the name; kNoScope: none
    Value Top{};                      // that scope's value
    std::vector<Level> Hidden;        // the values of outer scopes that Top hides, outermost first
  };
  struct Scope {
    std::vector<std::uint32_t> Names;  // the undo log: the entries this scope set
    bool Sorted = true;                // Names in name order (for the listing)
  };

  static std::uint64_t Hash(std::string_view name) {
    std::uint64_t hash = kNameHashStart;
    for (const char c : name) hash = NameHashStep(hash, static_cast<unsigned char>(c));
    return hash;
  }

  std::uint32_t IndexOf(std::string_view name, std::uint64_t hash) const {
    if (Slots.empty()) return kNone;
    const std::size_t mask = Slots.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
      const std::uint32_t held = Slots[slot];
      if (held == 0) return kNone;
      const Entry& entry = Entries[held - 1];
      if (entry.Hashed == hash && SameName(entry.Name, name)) return held - 1;
    }
  }

  // Names are short: a loop beats a library call.
  static bool SameName(const std::string& a, std::string_view b) {
    const std::size_t size = b.size();
    if (a.size() != size) return false;
    const char* const pa = a.data();
    const char* const pb = b.data();
    for (std::size_t i = 0; i < size; ++i)
      if (pa[i] != pb[i]) return false;
    return true;
  }

  // The entry of name, made when there is none. Entries are never removed: a name whose every
  // scope was left keeps an entry without a value, so slots never need tombstones.
  std::uint32_t Intern(std::string_view name) {
    const std::uint64_t hash = Hash(name);
    const std::uint32_t found = IndexOf(name, hash);
    if (found != kNone) return found;
    if ((Entries.size() + 1) * 2 > Slots.size()) Rehash(std::max<std::size_t>(64, Slots.size() * 2));
    Entry& made = Entries.emplace_back();
    made.Name = name;
    made.Hashed = hash;
    Place(static_cast<std::uint32_t>(Entries.size() - 1));
    return static_cast<std::uint32_t>(Entries.size() - 1);
  }

  void Place(std::uint32_t index) {
    const std::size_t mask = Slots.size() - 1;
    std::size_t slot = Entries[index].Hashed & mask;
    while (Slots[slot] != 0) slot = (slot + 1) & mask;
    Slots[slot] = index + 1;
  }

  // Starts over with count slots (a power of two) and places every entry again.
  void Rehash(std::size_t count) {
    Slots.assign(count, 0);
    // Room for every entry until the next growth: the entries move once a growth, not at every
    // doubling of their own vector as well.
    Entries.reserve(Slots.size() / 2);
    for (std::uint32_t index = 0; index < Entries.size(); ++index) Place(index);
  }

  std::vector<Entry> Entries;
  std::vector<std::uint32_t> Slots;  // open addressing: 0 free, else an entry's index + 1
  mutable std::vector<Scope> Scopes;  // outermost first; the listing sorts a log in place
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
public:
  // The innermost scope's macro name becomes text. The scope must exist.
  void Set(std::string_view name, std::string text) {
    TMacroText& macro = InInnermost(name);
    macro.HasLineFeed = text.find('\n') != std::string::npos;
    macro.Text = std::move(text);
  }

  // The innermost scope's macro name, which it must hold, grows by suffix.
  void AppendInInnermost(std::string_view name, std::string_view suffix) {
    TMacroText& macro = InInnermost(name);
    macro.HasLineFeed = macro.HasLineFeed || suffix.find('\n') != std::string_view::npos;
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
