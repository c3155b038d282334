#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/game_dump.h"
#include "shell/platform_io.h"

namespace quorvanel {

// The wave list played through Web Audio, one buffer source per sounding copy of a wave.
// Browsers let a page make sound only after the player has pressed something, so until Unlock
// is called from a key handler every cue is silent.
class TWebSound : public TSoundPlayer {
 public:
  TWebSound();

  void Play(TWave wave) override;
  void Stop(TWave wave) override;

  // Starts (or resumes) the audio context; call from inside a key event.
  void Unlock();

  // When recording, every cue is also written down with the tick being run.
  bool Recording = false;
  int64_t Tick = 0;
  std::vector<TCue> Cues;
};

}  // namespace quorvanel
