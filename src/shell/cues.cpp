#include "shell/game.h"

namespace quorvanel {

void TGame::PlayWave(std::string_view wave) {
  Sound.Play(wave);
}

void TGame::StopWave(std::string_view wave) {
  Sound.Stop(wave);
}

void TGame::CommandCue() {
  State.InputHold += 3;
  PlayWave("Command");
}

const TCanvas* TGame::FindPicture(std::string_view name) const {
  return Pictures.Find(name);
}

}  // namespace quorvanel
