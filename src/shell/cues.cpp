/*
 * Passes cues to the sound player and picture lookups to the list; a command also lengthens the
 * pad hold.
 */
#include "shell/game.h"

namespace quorvanel {

void TGame::PlayWave(TWave wave) {
  Sound.Play(wave);
}

void TGame::StopWave(TWave wave) {
  Sound.Stop(wave);
}

void TGame::CommandCue() {
  State.InputHold += HoldAfterCommand;
  PlayWave(TWave::Command);
}

const TCanvas* TGame::FindPicture(TPicture picture) const {
  return Pictures.Find(picture);
}

}  // namespace quorvanel
