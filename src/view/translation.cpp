#include "view/translation.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "view/texts_en.h"

namespace quorvanel {

namespace {

// A slot of a Source: a term of a kind, or a number (no kind).
struct TSlotName {
  std::string_view Name;
  std::optional<TTextKind> Kind;
};
constexpr std::array<TSlotName, 4> SlotNames = {{
    {"{name}", TTextKind::Name},
    {"{class}", TTextKind::Class},
    {"{command}", TTextKind::Command},
    {"{n}", std::nullopt},
}};

bool HasSlots(std::string_view source) {
  return source.find('{') != std::string_view::npos;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

constexpr std::size_t TermKinds = 4;

// A pattern Line with the literal text before its first slot and after its last, which most
// texts fail on before any matching.
struct TPattern {
  const TTextPair* Entry;
  std::string_view Head;
  std::string_view Tail;
};

// A language's table, looked through once: the whole texts by their Source (the first entry of
// a Source wins, as a search from the top would find it), the pattern Lines and each kind's
// terms in the table's order, which is the order they are tried in.
struct TTableIndex {
  std::unordered_map<std::string_view, const TTextPair*> Whole;
  std::vector<TPattern> Patterns;
  std::array<std::vector<const TTextPair*>, TermKinds> Terms;
};

// Matches the rest of a Source against the rest of a text, collecting what its slots stand for
// (a term's translation, a number as it is). Each slot tries every way to take its part, so a
// name that begins another ("暴漢", "暴漢A") is no trap.
bool MatchRest(const TTableIndex& index, std::string_view source, std::string_view text,
               std::vector<std::string_view>& parts) {
  if (source.empty()) return text.empty();
  if (source.front() != '{') {
    const std::size_t end = std::min(source.find('{'), source.size());
    const std::string_view literal = source.substr(0, end);
    if (!text.starts_with(literal)) return false;
    return MatchRest(index, source.substr(end), text.substr(literal.size()), parts);
  }
  for (const TSlotName& slot : SlotNames) {
    if (!source.starts_with(slot.Name)) continue;
    const std::string_view after = source.substr(slot.Name.size());
    if (!slot.Kind) {
      std::size_t digits = 0;
      while (digits < text.size() && IsDigit(text[digits])) ++digits;
      for (std::size_t n = digits; n > 0; --n) {
        parts.push_back(text.substr(0, n));
        if (MatchRest(index, after, text.substr(n), parts)) return true;
        parts.pop_back();
      }
      return false;
    }
    for (const TTextPair* term : index.Terms[static_cast<std::size_t>(*slot.Kind)]) {
      if (!text.starts_with(term->Source)) continue;
      parts.push_back(term->Text);
      if (MatchRest(index, after, text.substr(term->Source.size()), parts)) return true;
      parts.pop_back();
    }
    return false;
  }
  return false;
}

TTableIndex BuildIndex(std::span<const TTextPair> table) {
  TTableIndex index;
  for (const TTextPair& entry : table) {
    if (!HasSlots(entry.Source)) {
      index.Whole.emplace(entry.Source, &entry);
    } else if (entry.Kind == TTextKind::Line) {
      index.Patterns.push_back({&entry, entry.Source.substr(0, entry.Source.find('{')),
                                entry.Source.substr(entry.Source.rfind('}') + 1)});
    }
    if (entry.Kind != TTextKind::Line && !entry.Source.empty()) {
      index.Terms[static_cast<std::size_t>(entry.Kind)].push_back(&entry);
    }
  }
  return index;
}

const TTableIndex* IndexOf(TLanguage language) {
  switch (language) {
    case TLanguage::English: {
      static const TTableIndex english = BuildIndex(EnglishTexts);
      return &english;
    }
    case TLanguage::Japanese:
      break;
  }
  return nullptr;
}

// The entry a text is, and what its slots stand for.
std::optional<std::pair<const TTextPair*, std::vector<std::string_view>>> FindEntry(
    const TTableIndex* index, std::string_view text) {
  if (!index) return std::nullopt;
  if (const auto whole = index->Whole.find(text); whole != index->Whole.end()) {
    return std::pair{whole->second, std::vector<std::string_view>{}};
  }
  std::vector<std::string_view> parts;
  for (const TPattern& pattern : index->Patterns) {
    if (text.size() < pattern.Head.size() + pattern.Tail.size() ||
        !text.starts_with(pattern.Head) || !text.ends_with(pattern.Tail)) {
      continue;
    }
    parts.clear();
    if (MatchRest(*index, pattern.Entry->Source, text, parts))
      return std::pair{pattern.Entry, parts};
  }
  return std::nullopt;
}

// A Text with its `{1}`, `{2}`, ... filled in.
std::string Fill(std::string_view pattern, const std::vector<std::string_view>& parts) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{' && i + 2 < pattern.size() && IsDigit(pattern[i + 1]) &&
        pattern[i + 2] == '}') {
      const auto k = static_cast<std::size_t>(pattern[i + 1] - '1');
      if (k < parts.size()) out += parts[k];
      i += 2;
      continue;
    }
    out += pattern[i];
  }
  return out;
}

}  // namespace

std::span<const TTextPair> TextTable(TLanguage language) {
  switch (language) {
    case TLanguage::English:
      return EnglishTexts;
    case TLanguage::Japanese:
      break;
  }
  return {};
}

std::string Translate(TLanguage language, std::string_view text) {
  if (text.empty()) return std::string(text);
  const auto found = FindEntry(IndexOf(language), text);
  if (!found) return std::string(text);
  return Fill(found->first->Text, found->second);
}

const TTextPair* TextEntry(TLanguage language, std::string_view text) {
  const auto found = FindEntry(IndexOf(language), text);
  return found ? found->first : nullptr;
}

bool HasTranslation(TLanguage language, std::string_view text) {
  return FindEntry(IndexOf(language), text).has_value();
}

}  // namespace quorvanel
