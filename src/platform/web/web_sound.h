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
// is called from a key handler every cue is silent, and the waves are handed to the page only
// then: a page that has to wait for a key anyway need not decode them before its first frame.
class TWebSound : public TSoundPlayer {
 public:
  void Play(TWave wave) override;
  void Stop(TWave wave) override;

  // Starts (or resumes) the audio context; call from inside a key event.
  void Unlock();

  // When recording, every cue is also written down with the tick being run.
  bool Recording = false;
  int64_t Tick = 0;
  std::vector<TCue> Cues;

 private:
  bool Defined = false;
};

}  // namespace quorvanel
