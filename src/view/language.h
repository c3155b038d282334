#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quorvanel {

// The language the game's texts are shown in. It is a setting of the player's, like the window's
// scale: the rules make their texts in Japanese, the game's own, and only what is shown or dumped
// goes through the language's table (view/translation.h).
enum class TLanguage : uint8_t { Japanese, English };

struct TLanguageInfo {
  TLanguage Language;
  // As `--lang`, settings.conf's `language =` and the web page's `?lang=` name it.
  std::string_view Code;
};

// F2 steps through this list in order, back to the first after the last.
inline constexpr std::array<TLanguageInfo, 2> Languages = {{
    {TLanguage::Japanese, "ja"},
    {TLanguage::English, "en"},
}};

constexpr std::string_view LanguageCode(TLanguage language) {
  for (const TLanguageInfo& info : Languages) {
    if (info.Language == language) return info.Code;
  }
  return {};
}

// The language's place in Languages, as a recording keeps it.
constexpr int LanguageIndex(TLanguage language) {
  for (std::size_t i = 0; i < Languages.size(); ++i) {
    if (Languages[i].Language == language) return static_cast<int>(i);
  }
  return 0;
}

constexpr std::optional<TLanguage> LanguageFromCode(std::string_view code) {
  for (const TLanguageInfo& info : Languages) {
    if (info.Code == code) return info.Language;
  }
  return std::nullopt;
}

constexpr TLanguage NextLanguage(TLanguage language) {
  for (std::size_t i = 0; i < Languages.size(); ++i) {
    if (Languages[i].Language == language) return Languages[(i + 1) % Languages.size()].Language;
  }
  return Languages[0].Language;
}

}  // namespace quorvanel
