// quorvanel-soak: random keys into the headless game with its rules checked every tick.
#include <charconv>
#include <cstdint>
#include <iostream>
#include <string>
#include <string_view>

#include "soak.h"

namespace {

constexpr std::string_view UsageText =
    "usage: quorvanel-soak [--ticks N] [--seeds N] [--first-seed N]\n"
    "Runs N ticks (default 1000000) of random keys for each of the seeds first..first+N-1\n"
    "(default 1 seed from 1), and prints what each found.\n";

bool ParseNumber(std::string_view text, int64_t& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size() && value >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  int64_t ticks = 1000000;
  int64_t seeds = 1;
  int64_t first = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (option == "--help") {
      std::cout << UsageText;
      return 0;
    }
    int64_t* number = option == "--ticks"        ? &ticks
                      : option == "--seeds"      ? &seeds
                      : option == "--first-seed" ? &first
                                                 : nullptr;
    if (!number || i + 1 >= argc || !ParseNumber(argv[i + 1], *number) ||
        first + seeds - 1 > UINT32_MAX) {
      std::cerr << "quorvanel-soak: bad option " << option << "\n" << UsageText;
      return 2;
    }
    ++i;
  }
  int failures = 0;
  int64_t total = 0;
  for (int64_t seed = first; seed < first + seeds; ++seed) {
    const quorvanel::TSoakReport r = quorvanel::Soak(static_cast<uint32_t>(seed), ticks);
    total += r.Ticks;
    std::cout << "seed " << seed << ": " << r.Ticks << " ticks, " << r.Games << " games, "
              << r.Battles << " battles, " << r.Goals << " goals, deepest floor " << r.DeepestFloor
              << (r.Failure ? ", FAILED: " + *r.Failure : ", rules held")
              << (r.Stalemate ? "; it ended in an endless battle: " + *r.Stalemate : "") << "\n";
    failures += r.Failure.has_value();
  }
  std::cout << total << " ticks in all, " << failures << " failed\n";
  return failures == 0 ? 0 : 1;
}
