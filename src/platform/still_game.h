#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "shell/game.h"
#include "shell/key_pad.h"

namespace quorvanel {

// Whether the game stands still. With no key held and no controller, a tick that played no cue,
// painted nothing and left every state variable and model as it was (the runner's dump, which
// lists each of them) is followed by ticks that do the same until an event comes: the window
// need not wake for them.
class TStillGame {
 public:
  // The counts of cues played and of parts painted so far, and the pad the ticks read.
  TStillGame(const int64_t& cues, const int64_t& painted, const TKeyPad& pad)
      : Cues(cues), Painted(painted), Pad(pad) {}

  // Around each tick.
  void Before(const TGame& game);
  void After(const TGame& game);
  bool Still() const { return IsStill; }
  // An event may change the game between ticks (a key, the language, the help).
  void Forget() {
    IsStill = false;
    Last.clear();
  }

  // Called once, the first time the game stands still: a moment where a short hold-up is seen
  // by nobody.
  std::function<void()> OnFirstStill;

 private:
  bool Quiet() const;

  const int64_t& Cues;
  const int64_t& Painted;
  const TKeyPad& Pad;
  int64_t CuesBefore = 0;
  int64_t PaintedBefore = 0;
  bool QuietBefore = false;
  // The game as the last quiet tick left it; empty when unknown.
  std::string Last;
  bool IsStill = false;
};

}  // namespace quorvanel
