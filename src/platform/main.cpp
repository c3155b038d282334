// The game in its window: SDL video, keyboard and controller, SDL_mixer sound, a 50 ms tick.
#include <iostream>

#include "files/recording.h"
#include "platform/game_options.h"
#include "platform/game_session.h"

int main(int argc, char** argv) {
  using namespace quorvanel;
  TGameOptions options;
  if (const auto problem = ParseGameOptions(argc, argv, options)) {
    std::cerr << "quorvanel: " << *problem << "\n" << GameUsage << "Try 'quorvanel --help'.\n";
    return 2;
  }
  if (options.Help) {
    std::cout << GameUsage << GameHelp;
    return std::cout.flush() ? 0 : 1;
  }
  if (options.Version) {
    std::cout << "Quorvanel " << GameVersion() << "\n";
    return std::cout.flush() ? 0 : 1;
  }
  return RunGame(options);
}
