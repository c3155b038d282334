/*
 * Drives a runner from a recording, held whole or read event by event; both forms share one loop
 * that applies input, then ticks.
 */
#include "sim_replay.h"

namespace quorvanel {

namespace {

void Replay(TSimRunner& runner, TReplayCursor& cursor) {
  cursor.Begin(runner.Game, runner.Pad);
  while (true) {
    cursor.Apply(runner.Ticks, runner.Game, runner.Pad, runner.Session.Language);
    // Checked after Apply, so the cursor is also applied at the final tick, which runs no frame.
    if (cursor.Finished(runner.Ticks)) return;
    runner.Tick(cursor.Drawable());
  }
}

}  // namespace

void ReplayRecording(TSimRunner& runner, const TRecording& recording) {
  TReplayCursor cursor(recording);
  Replay(runner, cursor);
}

std::optional<std::string> ReplayRecording(TSimRunner& runner, const TRecording& start,
                                           TRecordingReader& events) {
  TReplayCursor cursor(start, events);
  Replay(runner, cursor);
  return cursor.Problem();
}

}  // namespace quorvanel
