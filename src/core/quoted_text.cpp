/*
 * Spells outside bytes as readable text in one pass, cutting first so that the limit counts input
 * bytes; QuotedText only puts quotes round the result.
 */
#include "core/quoted_text.h"

namespace quorvanel {

std::string EscapedText(std::string_view text) {
  constexpr char Hex[] = "0123456789abcdef";
  const bool cut = text.size() > MaxQuotedBytes;
  if (cut) text = text.substr(0, MaxQuotedBytes);
  std::string escaped;
  for (const char c : text) {
    // Unsigned, as a negative char would index before Hex: 0xE3 takes Hex[14] and Hex[3], giving
    // \xe3.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && c != '\'' && c != '\\') {
      escaped += c;
    } else {
      escaped += "\\x";
      escaped += Hex[byte >> 4];
      escaped += Hex[byte & 0xF];
    }
  }
  if (cut) escaped += "…";
  return escaped;
}

std::string QuotedText(std::string_view text) {
  return "'" + EscapedText(text) + "'";
}

}  // namespace quorvanel
