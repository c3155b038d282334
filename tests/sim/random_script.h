#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace quorvanel::testing {

// A random game from the title: taps of every key the game reads, held keys, undrawable frames,
// with a shot or a dump now and then and long stretches in which nobody looks.
inline std::vector<std::string> RandomScript(uint32_t seed, int entries) {
  std::mt19937 random(seed);
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); };
  constexpr std::array<const char*, 14> AnyKey = {"0", "1", "2",  "3",    "4",     "5",   "6",
                                                  "7", "9", "up", "down", "right", "kp1", "kp3"};
  // Mostly walking ahead, kicking and camp choices: that is what reaches battles and stairs.
  constexpr std::array<const char*, 9> Walking = {"up", "up", "up", "left", "right",
                                                  "1",  "1",  "2",  "3"};
  std::vector<std::string> lines;
  for (int i = 0; i < entries; ++i) {
    const std::string key = pick(2) == 0 ? AnyKey[static_cast<std::size_t>(pick(14))]
                                         : Walking[static_cast<std::size_t>(pick(9))];
    const int what = pick(100);
    if (what < 70) {
      lines.push_back("tap " + key);
      lines.push_back("tick " + std::to_string(1 + pick(3)));
    } else if (what < 80) {
      lines.push_back("down " + key);
      lines.push_back("tick " + std::to_string(1 + pick(6)));
      lines.push_back("up " + key);
    } else if (what < 82) {
      lines.push_back("lost " + std::to_string(1 + pick(3)));
    } else {
      lines.push_back("tick");
    }
    if (pick(40) == 0) lines.push_back("shot s");
    if (pick(60) == 0) lines.push_back("dump d");
  }
  lines.push_back("shot s");
  lines.push_back("dump d");
  return lines;
}

}  // namespace quorvanel::testing
