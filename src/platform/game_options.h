#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "view/language.h"

namespace quorvanel {

inline constexpr int MaxScale = 16;

struct TGameOptions {
  // Unset: the largest that fits the desktop.
  std::optional<int> Scale;
  std::optional<std::filesystem::path> Record;
  std::optional<std::filesystem::path> Replay;
  // Where the final state goes as the headless runner's dump when the game ends.
  std::optional<std::filesystem::path> Dump;
  // Unset: settings.conf's, else Japanese.
  std::optional<TLanguage> Language;
  bool Help = false;
  bool Version = false;
};

// The game's command line; the problem, for the usage message, if it cannot be used.
std::optional<std::string> ParseGameOptions(int argc, const char* const* argv,
                                            TGameOptions& options);

inline constexpr const char* GameUsage =
    "usage: quorvanel [--scale N] [--lang ja|en] [--record FILE | --replay FILE]\n"
    "                 [--dump FILE]\n";
inline constexpr const char* GameHelp =
    "Quorvanel, a dungeon crawler of 100 floors. Keys: digits choose, arrows walk;\n"
    "F2 switches the language, F11 or Alt+Enter fullscreen, F12 saves a screenshot.\n"
    "  --scale N      window scale 1-16 (default: the largest that fits the desktop)\n"
    "  --lang ja|en   the language of the texts (default: settings.conf's, else ja)\n"
    "  --record FILE  write every key of this game to FILE, for --replay\n"
    "  --replay FILE  play a recorded game again in the window (keys are ignored)\n"
    "  --dump FILE    when the game ends, write its state as quorvanel-sim dumps it\n"
    "  --help         this text\n"
    "  --version      the game's version\n"
    "Keys can be rebound in $XDG_CONFIG_HOME/quorvanel/keys.conf and the language\n"
    "kept in settings.conf beside it (see the README).\n";

}  // namespace quorvanel
