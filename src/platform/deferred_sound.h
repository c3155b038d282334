#pragma once

#include <vector>

#include "core/asset_ids.h"
#include "shell/platform_io.h"

namespace quorvanel {

// Stands in for the sound player until the real one is ready: the audio device is opened only
// after the first frame is on screen, so that it does not hold that frame up. Cues given before
// then are kept and handed over in their order, so none is lost; afterwards every cue goes
// straight through.
class TDeferredSound : public TSoundPlayer {
 public:
  void Play(TWave wave) override {
    if (Target != nullptr) {
      Target->Play(wave);
    } else {
      Pending.push_back({true, wave});
    }
  }

  void Stop(TWave wave) override {
    if (Target != nullptr) {
      Target->Stop(wave);
    } else {
      Pending.push_back({false, wave});
    }
  }

  // Hands the kept cues to the player and sends every later one to it. The player must outlive
  // this object.
  void Attach(TSoundPlayer& player) {
    Target = &player;
    for (const TPendingCue& cue : Pending) {
      if (cue.Play) {
        player.Play(cue.Wave);
      } else {
        player.Stop(cue.Wave);
      }
    }
    Pending.clear();
  }

 private:
  struct TPendingCue {
    bool Play = true;
    TWave Wave = TWave::Command;
  };

  TSoundPlayer* Target = nullptr;
  std::vector<TPendingCue> Pending;
};

}  // namespace quorvanel
