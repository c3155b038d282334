#include "sim_replay.h"

namespace quorvanel {

void ReplayRecording(TSimRunner& runner, const TRecording& recording) {
  TReplayCursor cursor(recording);
  cursor.Begin(runner.Game, runner.Pad);
  while (true) {
    cursor.Apply(runner.Ticks, runner.Game, runner.Pad, runner.Session.Language);
    if (cursor.Finished(runner.Ticks)) return;
    runner.Tick(cursor.Drawable());
  }
}

}  // namespace quorvanel
