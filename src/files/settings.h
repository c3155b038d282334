#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "view/language.h"

namespace quorvanel {

// The player's settings besides the keys, from settings.conf beside keys.conf: lines of
// "NAME = VALUE", "#" starting a comment. Known are `language` (ja, en), and `speech` and
// `captions` (on, off): the narration spoken, and its outcomes shown over the window.
struct TSettings {
  std::optional<TLanguage> Language;
  std::optional<bool> Speech;
  std::optional<bool> Captions;
};

// As for keys.conf: a line is at most this many bytes, and after this many lines named as wrong
// one more says the rest are not.
inline constexpr std::size_t MaxSettingsLineBytes = 256;
inline constexpr std::size_t MaxSettingsProblems = 20;
// A settings file is a few lines: a larger one is refused whole (never cut, as a rewrite would
// then lose its end).
inline constexpr std::size_t MaxSettingsFileBytes = 1 << 20;

// The settings a file's text gives; each line that cannot be used is ignored and named in
// problems ("FILE:N: ..."), its text quoted only through QuotedText. A later good line wins.
TSettings ReadSettings(std::string_view text, std::string_view fileName,
                       std::vector<std::string>& problems);

// The file's text saying `language`: its last good language line rewritten in place (the line
// that counts, its CR kept), every other line kept as it was; a line added at the end where
// there was none, ending in CR LF where the file's first line does.
std::string WithLanguage(std::string_view text, TLanguage language);
// The same for `speech = on|off`.
std::string WithSpeech(std::string_view text, bool on);

}  // namespace quorvanel
