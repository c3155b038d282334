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
  // The narration spoken (--speech) and its silent outcomes shown over the window (--captions);
  // off: settings.conf's.
  bool Speech = false;
  bool Captions = false;
  bool Help = false;
  bool Version = false;
};

// The language a game starts in: the one asked for with --lang, else the one settings.conf
// keeps, else Japanese.
constexpr TLanguage StartLanguage(std::optional<TLanguage> asked, std::optional<TLanguage> saved) {
  return asked.value_or(saved.value_or(TLanguage::Japanese));
}

// The game's command line; the problem, for the usage message, if it cannot be used.
std::optional<std::string> ParseGameOptions(int argc, const char* const* argv,
                                            TGameOptions& options);

inline constexpr const char* GameUsage =
    "usage: quorvanel [--scale N] [--lang ja|en] [--record FILE | --replay FILE]\n"
    "                 [--dump FILE] [--speech] [--captions]\n";
inline constexpr const char* GameHelp =
    "Quorvanel, a dungeon crawler of 100 floors in Japanese or English. Keys: digits\n"
    "choose, arrows walk; F1 shows the help, F2 switches the language, F3 and F4 say\n"
    "the last lines again and the status while narrated, F5 switches speech, F11 or\n"
    "Alt+Enter fullscreen, F12 saves a screenshot.\n"
    "  --scale N      window scale 1-16 (default: the largest that fits the desktop)\n"
    "  --lang ja|en   the language of the texts (default: settings.conf's, else ja)\n"
    "  --record FILE  write every key of this game to FILE, for --replay\n"
    "  --replay FILE  play a recorded game again in the window (keys are ignored)\n"
    "  --dump FILE    when the game ends, write its state as quorvanel-sim dumps it\n"
    "  --speech       speak what happens (default: settings.conf's speech = on|off)\n"
    "  --captions     caption what the screen does not say (settings.conf: captions)\n"
    "  --help         this text\n"
    "  --version      the game's version\n"
#ifdef _WIN32
    "Keys can be rebound in %APPDATA%\\quorvanel\\keys.conf and the language kept in\n"
    "settings.conf beside it; progress is kept beside quorvanel.exe where its folder\n"
    "can be written, else in %APPDATA%\\quorvanel (see README.txt).\n";
#else
    "Keys can be rebound in $XDG_CONFIG_HOME/quorvanel/keys.conf and the language\n"
    "kept in settings.conf beside it (see man 6 quorvanel).\n";
#endif

}  // namespace quorvanel
