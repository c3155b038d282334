/*
 * Turns the local time of day into a seed, so the same millisecond of another day gives the same
 * seed.
 */
#include "core/random.h"

#include <chrono>
#include <ctime>

namespace quorvanel {

uint32_t TRandom::ClockSeed() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t secs = system_clock::to_time_t(now);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &secs);
#else
  localtime_r(&secs, &local);
#endif
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  // 01:02:03.004 gives 3723 * 1000 + 4 = 3723004.
  return static_cast<uint32_t>(((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 1000 +
                               ms);
}

}  // namespace quorvanel
