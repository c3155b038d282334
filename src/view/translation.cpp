#include "view/translation.h"

#include <algorithm>
#include <array>
#include <optional>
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

// Matches the rest of a Source against the rest of a text, collecting what its slots stand for
// (a term's translation, a number as it is). Each slot tries every way to take its part, so a
// name that begins another ("暴漢", "暴漢A") is no trap.
bool MatchRest(std::span<const TTextPair> table, std::string_view source, std::string_view text,
               std::vector<std::string_view>& parts) {
  if (source.empty()) return text.empty();
  if (source.front() != '{') {
    const std::size_t end = std::min(source.find('{'), source.size());
    const std::string_view literal = source.substr(0, end);
    if (!text.starts_with(literal)) return false;
    return MatchRest(table, source.substr(end), text.substr(literal.size()), parts);
  }
  for (const TSlotName& slot : SlotNames) {
    if (!source.starts_with(slot.Name)) continue;
    const std::string_view after = source.substr(slot.Name.size());
    if (!slot.Kind) {
      std::size_t digits = 0;
      while (digits < text.size() && IsDigit(text[digits])) ++digits;
      for (std::size_t n = digits; n > 0; --n) {
        parts.push_back(text.substr(0, n));
        if (MatchRest(table, after, text.substr(n), parts)) return true;
        parts.pop_back();
      }
      return false;
    }
    for (const TTextPair& term : table) {
      if (term.Kind != *slot.Kind || term.Source.empty() || !text.starts_with(term.Source)) {
        continue;
      }
      parts.push_back(term.Text);
      if (MatchRest(table, after, text.substr(term.Source.size()), parts)) return true;
      parts.pop_back();
    }
    return false;
  }
  return false;
}

// The text before a Source's first slot and after its last: a cheap test before matching.
bool EndsFit(std::string_view source, std::string_view text) {
  const std::string_view head = source.substr(0, source.find('{'));
  const std::string_view tail = source.substr(source.rfind('}') + 1);
  return text.size() >= head.size() + tail.size() && text.starts_with(head) && text.ends_with(tail);
}

// The entry a text is, and what its slots stand for.
std::optional<std::pair<const TTextPair*, std::vector<std::string_view>>> FindEntry(
    std::span<const TTextPair> table, std::string_view text) {
  for (const TTextPair& entry : table) {
    if (entry.Source == text && !HasSlots(entry.Source)) {
      return std::pair{&entry, std::vector<std::string_view>{}};
    }
  }
  std::vector<std::string_view> parts;
  for (const TTextPair& entry : table) {
    if (entry.Kind != TTextKind::Line || !HasSlots(entry.Source)) continue;
    if (!EndsFit(entry.Source, text)) continue;
    parts.clear();
    if (MatchRest(table, entry.Source, text, parts)) return std::pair{&entry, parts};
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
  const std::span<const TTextPair> table = TextTable(language);
  if (table.empty() || text.empty()) return std::string(text);
  const auto found = FindEntry(table, text);
  if (!found) return std::string(text);
  return Fill(found->first->Text, found->second);
}

bool HasTranslation(TLanguage language, std::string_view text) {
  const std::span<const TTextPair> table = TextTable(language);
  return !table.empty() && FindEntry(table, text).has_value();
}

}  // namespace quorvanel
