#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvanel {

// How much of a text from outside a one-line message shows: a long or binary line must not
// flood the terminal.
inline constexpr std::size_t MaxQuotedBytes = 60;

// At most MaxQuotedBytes of text, each byte that is not printable ASCII (and the quote and the
// backslash) as \xNN, and "…" when it was cut.
std::string EscapedText(std::string_view text);

// EscapedText in single quotes.
std::string QuotedText(std::string_view text);

}  // namespace quorvanel
