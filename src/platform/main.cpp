// The game in its window: SDL video, keyboard and controller, SDL_mixer sound, a 50 ms tick.
#include <SDL_main.h>

#include <iostream>
#include <string>

#include "files/player_folders.h"
#include "files/recording.h"
#include "platform/error_log.h"
#include "platform/game_options.h"
#include "platform/game_session.h"

// On Windows SDL's own WinMain calls this with the arguments in UTF-8.
int main(int argc, char** argv) {
  using namespace quorvanel;
#ifdef _WIN32
  // Started from the desktop the game has no console: its lines go to the data folder.
  TErrorLog errorLog(PlayerDataFolder());
#endif
  TGameOptions options;
  if (const auto problem = ParseGameOptions(argc, argv, options)) {
    const std::string text =
        "quorvanel: " + *problem + "\n" + GameUsage + "Try 'quorvanel --help'.\n";
    std::cerr << text;
    // Started from a shortcut, the log alone would leave the player wondering.
    if (!HasStandardError()) ShowText(text, true);
    return 2;
  }
  if (options.Help || options.Version) {
    const std::string text = options.Help ? std::string(GameUsage) + GameHelp
                                          : "Quorvanel " + std::string(GameVersion()) + "\n";
    if (!HasStandardOutput()) {
      ShowText(text, false);
      return 0;
    }
    std::cout << text;
    return std::cout.flush() ? 0 : 1;
  }
  return RunGame(options);
}
