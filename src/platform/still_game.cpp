/*
 * Detects a standstill by comparing dumps of the game across quiet ticks, with Before and After
 * called as a pair around each one.
 */
#include "platform/still_game.h"

#include "files/game_dump.h"

namespace quorvanel {

bool TStillGame::Quiet() const {
  if (Pad.ControllerState().Connected) return false;
  for (int key = 1; key < 256; ++key) {
    if (Pad.Holds(key)) return false;
  }
  return true;
}

void TStillGame::Before(const TGame& game) {
  CuesBefore = Cues;
  PaintedBefore = Painted;
  QuietBefore = Quiet();
  // After a quiet tick Last already holds its dump, so a new one is needed only after Forget or at
  // the start.
  if (QuietBefore && Last.empty()) Last = DumpGame(game, TLanguage::Japanese, 0, {});
}

void TStillGame::After(const TGame& game) {
  if (!QuietBefore || Cues != CuesBefore || Painted != PaintedBefore || !Quiet()) {
    Forget();
    return;
  }
  std::string now = DumpGame(game, TLanguage::Japanese, 0, {});
  IsStill = now == Last;
  Last = std::move(now);
  if (IsStill && OnFirstStill) {
    const std::function<void()> once = std::move(OnFirstStill);
    OnFirstStill = nullptr;
    once();
  }
}

}  // namespace quorvanel
