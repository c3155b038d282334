#include "platform/frame_clock.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace quorvanel {
namespace {

// The tick the window and the page run: the counts below are for 20 ticks a second.
constexpr int64_t Period = TickMicros;
constexpr int64_t Start = 1'000'000;

// Drives the clock as the window's loop does: wait as long as it says, wake up `lateMicros`
// after that, tick when due. Returns the number of ticks in `spanMicros`.
int CountTicks(int64_t lateMicros, int64_t spanMicros) {
  TFrameClock clock(Start, Period);
  int64_t now = Start;
  int ticks = 0;
  while (now < Start + spanMicros) {
    if (clock.Due(now)) {
      ++ticks;
      clock.Advance(now);
      continue;
    }
    now += int64_t{clock.WaitMillis(now)} * 1000 + lateMicros;
  }
  return ticks;
}

TEST(FrameClockTest, WakingLateEveryTimeDoesNotSlowTheTickDown) {
  // 20 ticks a second however late each wake-up is, up to nearly a period; a clock that
  // counted from the wake-up would fall to 10 000 / 53 = 188 ticks at 3 ms late.
  for (int64_t late : {0, 3'000, 17'000, 49'000}) {
    SCOPED_TRACE(late);
    const int ticks = CountTicks(late, 10'000'000);
    EXPECT_GE(ticks, 199);
    EXPECT_LE(ticks, 200);
  }
}

TEST(FrameClockTest, DeadlinesStayOnTheGridAfterLateTicks) {
  TFrameClock clock(Start, Period);
  for (int k = 1; k <= 1000; ++k) {
    const int64_t late = (k * 7'919) % 40'000;  // anything under one period
    const int64_t now = Start + k * Period + late;
    ASSERT_TRUE(clock.Due(now));
    clock.Advance(now);
    ASSERT_EQ(clock.NextDeadline(), Start + (k + 1) * Period) << "tick " << k;
  }
}

TEST(FrameClockTest, AStallOfAPeriodOrMoreRestartsTheScheduleInsteadOfBursting) {
  struct TCase {
    int64_t Late;
    int64_t Next;  // deadline after the late tick
  };
  const TCase cases[] = {
      {Period - 1, Start + 2 * Period},       // catches up: the next tick comes 1 us later
      {Period, Start + 2 * Period + Period},  // a whole period late: afresh from now
      {180'000, Start + Period + 180'000 + Period},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Late);
    TFrameClock clock(Start, Period);
    const int64_t now = Start + Period + c.Late;
    ASSERT_TRUE(clock.Due(now));
    clock.Advance(now);
    EXPECT_EQ(clock.NextDeadline(), c.Next);
  }
  TFrameClock clock(Start, Period);
  const int64_t afterStall = Start + Period + 180'000;
  clock.Advance(afterStall);
  EXPECT_FALSE(clock.Due(afterStall)) << "the missed ticks must not run back to back";
}

TEST(FrameClockTest, WaitIsRoundedUpToWholeMilliseconds) {
  TFrameClock clock(Start, Period);
  EXPECT_EQ(clock.WaitMillis(Start), 50);
  EXPECT_EQ(clock.WaitMillis(Start + Period - 300), 1);  // never 0 before the deadline
  EXPECT_EQ(clock.WaitMillis(Start + Period - 1'001), 2);
  EXPECT_EQ(clock.WaitMillis(Start + Period), 0);
  EXPECT_EQ(clock.WaitMillis(Start + Period + 5'000), 0);
}

}  // namespace
}  // namespace quorvanel
