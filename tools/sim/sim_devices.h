#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/asset_ids.h"
#include "files/game_dump.h"
#include "shell/key_pad.h"
#include "shell/platform_io.h"
#include "view/canvas.h"

namespace quorvanel {

// A sound player that only writes down what it was asked to do.
class TRecordingSoundPlayer : public TSoundPlayer {
 public:
  void Play(TWave wave) override { Cues.push_back({Tick, true, std::string(WaveName(wave))}); }
  void Stop(TWave wave) override { Cues.push_back({Tick, false, std::string(WaveName(wave))}); }

  // The tick being run; the runner advances it.
  int64_t Tick = 0;
  std::vector<TCue> Cues;
};

// An in-memory 600 x 400 surface. It keeps its contents between frames, as a real back buffer
// does, and only a frame draws on it: between two ticks it holds the frame presented last, so
// presenting copies nothing.
class TMemorySurface : public TSurface {
 public:
  TMemorySurface();
  bool CanDraw() override { return Drawable; }
  TCanvas& Canvas() override { return Back; }
  void Present() override { ++Presents; }
  const TCanvas& LastFrame() const { return Back; }

  bool Drawable = true;
  TCanvas Back;
  int64_t Presents = 0;
};

}  // namespace quorvanel
