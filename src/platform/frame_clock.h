#pragma once

#include <cstdint>

namespace quorvanel {

// The length of one tick of the game, in the window and in the browser alike.
inline constexpr int64_t TickMicros = 50'000;

// The deadlines of a fixed-period tick. Each deadline is the previous one plus the period, so
// waking a little late never shifts the ticks after it; after a stall of a whole period or more
// the schedule starts afresh from now instead of running the missed ticks back to back.
class TFrameClock {
 public:
  TFrameClock(int64_t startMicros, int64_t periodMicros)
      : Period(periodMicros), Next(startMicros + periodMicros) {}

  bool Due(int64_t nowMicros) const { return nowMicros >= Next; }

  // Whole milliseconds to wait for the next deadline, rounded up so that the wait never ends
  // just before it and spins.
  int32_t WaitMillis(int64_t nowMicros) const {
    if (nowMicros >= Next) return 0;
    return static_cast<int32_t>((Next - nowMicros + 999) / 1000);
  }

  // Moves to the following deadline once the due tick has run.
  void Advance(int64_t nowMicros) {
    Next += Period;
    if (Next <= nowMicros) Next = nowMicros + Period;
  }

  int64_t NextDeadline() const { return Next; }

 private:
  int64_t Period;
  int64_t Next;
};

}  // namespace quorvanel
