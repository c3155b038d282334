#pragma once

#include "core/asset_kinds.h"

namespace quorvanel {

// Plays and stops the waves of the wave list, never waiting.
class TSoundPlayer {
 public:
  virtual ~TSoundPlayer() = default;
  // A looped wave restarts from its beginning; a non-looped one starts a further copy.
  virtual void Play(TWave wave) = 0;
  // Stops the wave and every copy of it.
  virtual void Stop(TWave wave) = 0;
};

}  // namespace quorvanel
