#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shell/key_pad.h"
#include "shell/platform_io.h"
#include "view/canvas.h"

namespace quorvanel {

// One play or stop of a wave, stamped with the tick that made it (ticks count from 1).
struct TCue {
  int64_t Tick = 0;
  bool Play = true;
  std::string Wave;

  bool operator==(const TCue&) const = default;
};

// A sound player that only writes down what it was asked to do.
class TRecordingSoundPlayer : public TSoundPlayer {
 public:
  void Play(std::string_view wave) override { Cues.push_back({Tick, true, std::string(wave)}); }
  void Stop(std::string_view wave) override { Cues.push_back({Tick, false, std::string(wave)}); }

  // The tick being run; the runner advances it.
  int64_t Tick = 0;
  std::vector<TCue> Cues;
};

// An in-memory 600 x 400 surface that keeps the last presented frame.
class TMemorySurface : public TSurface {
 public:
  TMemorySurface();
  bool CanDraw() override { return Drawable; }
  TCanvas& Canvas() override { return Back; }
  void Present() override;

  bool Drawable = true;
  TCanvas Back;
  TCanvas LastFrame;
  int64_t Presents = 0;
};

}  // namespace quorvanel
