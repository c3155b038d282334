#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "view/language.h"

namespace quorvanel {

// What an entry of a language's table is: a whole text, or a term that stands in a slot of one.
enum class TTextKind : uint8_t {
  Line,     // a whole text: a line of a window, a label, a menu line
  Name,     // a worker's or an enemy's name
  Class,    // a class's name
  Command,  // a battle command or a camp ability, as menus and headings name it
};

// One entry of a language's table: a text as the game makes it (Japanese) and the same text in
// the language. In a Line's Source, `{name}`, `{class}` and `{command}` stand for a term of that
// kind and `{n}` for a whole number; in its Text, `{1}`, `{2}`, ... are the Source's slots in
// their order, a term translated and a number copied.
struct TTextPair {
  TTextKind Kind;
  std::string_view Source;
  std::string_view Text;
};

// The table of a language; empty for Japanese, whose texts are the game's own.
std::span<const TTextPair> TextTable(TLanguage language);

// A text of the game in the language: the Line or term with the same Source, else the first
// Line whose Source matches it slot for slot. A text the table does not know is shown as it is
// (the table's tests see that none the game makes is left out).
std::string Translate(TLanguage language, std::string_view text);

// Whether the language's table translates the text, whole or through a pattern.
bool HasTranslation(TLanguage language, std::string_view text);

}  // namespace quorvanel
