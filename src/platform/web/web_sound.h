#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shell/platform_io.h"

namespace quorvanel {

// One play or stop of a wave, stamped with the tick that made it.
struct TWebCue {
  int64_t Tick = 0;
  bool Play = true;
  std::string Wave;
};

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
  std::vector<TWebCue> Cues;
};

}  // namespace quorvanel
