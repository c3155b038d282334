#include "shell/form.h"

namespace quorvanel {

void TForm1::PlayWave(std::string_view wave) {
  DXSound1.Play(wave);
}

void TForm1::StopWave(std::string_view wave) {
  DXSound1.Stop(wave);
}

void TForm1::CommandCue() {
  State.InputHold += 3;
  PlayWave("Command");
}

const TCanvas* TForm1::FindPicture(std::string_view name) const {
  return DXImageList1.Find(name);
}

}  // namespace quorvanel
