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
  void Play(TWave wave) override { Note(wave, true); }
  void Stop(TWave wave) override { Note(wave, false); }

  // The tick being run; the runner advances it.
  int64_t Tick = 0;
  // Without keep the cues are only counted: a player whose cues nobody reads (the soak, the
  // auto-player's search) can run for ever in the same memory.
  bool Keep = true;
  int64_t Count = 0;
  std::vector<TCue> Cues;

 private:
  void Note(TWave wave, bool play) {
    ++Count;
    if (Keep) Cues.push_back({Tick, play, std::string(WaveName(wave))});
  }
};

// An in-memory 600 x 400 surface. It keeps its contents between frames, as a real back buffer
// does, and only a frame draws on it: between two ticks it holds the frame presented last, so
// presenting copies nothing.
class TMemorySurface : public TSurface {
 public:
  TMemorySurface();
  bool CanDraw() override { return Drawable; }
  TCanvas& Canvas() override { return Back; }
  void NoteDrawn(const TRect&) override { ++Painted; }
  void Present() override { ++Presents; }
  const TCanvas& LastFrame() const { return Back; }

  bool Drawable = true;
  TCanvas Back;
  int64_t Presents = 0;
  // The parts the game told it painted.
  int64_t Painted = 0;
};

}  // namespace quorvanel
