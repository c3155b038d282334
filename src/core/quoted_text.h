#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvanel {

// How much of a line of outside text (a script, keys.conf) a message quotes.
inline constexpr std::size_t MaxQuotedBytes = 60;

// `text` in single quotes for a one-line message: at most MaxQuotedBytes of it, each byte that
// is not printable ASCII (and the quote and backslash) as \xNN, and "…" when it was cut. A long
// or binary line never floods the terminal nor reaches it raw.
inline std::string QuoteText(std::string_view text) {
  constexpr char Hex[] = "0123456789abcdef";
  const bool cut = text.size() > MaxQuotedBytes;
  if (cut) text = text.substr(0, MaxQuotedBytes);
  std::string quoted = "'";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && c != '\'' && c != '\\') {
      quoted += c;
    } else {
      quoted += "\\x";
      quoted += Hex[byte >> 4];
      quoted += Hex[byte & 0xF];
    }
  }
  if (cut) quoted += "…";
  quoted += '\'';
  return quoted;
}

}  // namespace quorvanel
