// quorvanel-soak: random keys into the headless game with its rules checked every tick.
#include <array>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "soak.h"

namespace {

// Goes to standard output for --help, and to standard error after a bad option. The defaults it
// names repeat those of main's variables, so change both together.
constexpr std::string_view UsageText =
    "usage: quorvanel-soak [--ticks N] [--seeds N] [--first-seed N]\n"
    "                      [--descent FILE [--descent-seed N] [--descent-mission N]] [--memory]\n"
    "Runs N ticks (default 1000000) of random keys for each of the seeds first..first+N-1\n"
    "(default 1 seed from 1), and prints what each found. With --descent, FILE is a key script\n"
    "that plays mission M (default 5) from the title with seed S (default 2), as\n"
    "tests/shell/missions/mission5-seed2.txt does; every game then starts on one of its floors.\n"
    "--memory prints the process's resident memory after 10^5 ticks of each seed, every 10^6\n"
    "after that and at the end.\n";

// The process's resident memory in kB (VmRSS), or -1 where the system does not tell it.
int64_t ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string word;
  // The figure is the word after the label; if the file cannot be opened the loop never starts and
  // the result is -1.
  while (status >> word) {
    int64_t kb = 0;
    if (word == "VmRSS:" && status >> kb) return kb;
  }
  return -1;
}

// The whole text has to be a number of 0 or more: "12x" fails because parsing ends before the x,
// and empty text fails outright. A refused "-5" is still stored in value, so the caller must not
// go on after false.
bool ParseNumber(std::string_view text, int64_t& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size() && value >= 0;
}

}  // namespace

// Exits with 0 when no seed failed, 1 when at least one did and 2 for a bad option. A run that
// ended in a stalemate is not a failure.
int main(int argc, char** argv) {
  int64_t ticks = 1000000;
  int64_t seeds = 1;
  int64_t first = 1;
  int64_t descentSeed = 2;
  int64_t descentMission = 5;
  std::string descent;
  bool memory = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (option == "--help") {
      std::cout << UsageText;
      return 0;
    }
    if (option == "--memory") {
      memory = true;
      continue;
    }
    // Without a value, or with an empty one, --descent matches none of the number options below
    // either and so is reported as bad.
    if (option == "--descent" && i + 1 < argc && argv[i + 1][0] != '\0') {
      descent = argv[++i];
      continue;
    }
    int64_t* number = option == "--ticks"             ? &ticks
                      : option == "--seeds"           ? &seeds
                      : option == "--first-seed"      ? &first
                      : option == "--descent-seed"    ? &descentSeed
                      : option == "--descent-mission" ? &descentMission
                                                      : nullptr;
    // The ranges are checked after each number, against the values set so far, because the seeds
    // are cast to 32 bits below. First seed 4294967295 passes with one seed, but with two the last
    // would be 4294967296 and is refused.
    if (!number || i + 1 >= argc || !ParseNumber(argv[i + 1], *number) ||
        first + seeds - 1 > UINT32_MAX || descentSeed > UINT32_MAX || descentMission < 1 ||
        descentMission > 5) {
      std::cerr << "quorvanel-soak: bad option " << option << "\n" << UsageText;
      return 2;
    }
    ++i;
  }
  int failures = 0;
  int64_t total = 0;
  std::array<int64_t, 3> bands{};
  for (int64_t seed = first; seed < first + seeds; ++seed) {
    quorvanel::TSoakOptions options;
    options.Seed = static_cast<uint32_t>(seed);
    options.Ticks = ticks;
    options.Descent = descent;
    options.DescentSeed = static_cast<uint32_t>(descentSeed);
    options.DescentMission = static_cast<int32_t>(descentMission);
    if (memory) {
      // With 2500000 ticks the marks are 100000, 1000000, 2000000 and 2500000. The strict bound
      // keeps the final count, added after the loop, from appearing twice.
      for (int64_t mark = 100000; mark < ticks; mark = mark < 1000000 ? 1000000 : mark + 1000000) {
        options.Marks.push_back(mark);
      }
      options.Marks.push_back(ticks);
      options.AtMark = [seed](int64_t at) {
        // std::endl flushes, so a long run shows each figure as it is reached.
        std::cout << "seed " << seed << ": resident memory after " << at << " ticks "
                  << ResidentKilobytes() << " kB" << std::endl;
      };
    }
    const quorvanel::TSoakReport r = quorvanel::Soak(options);
    total += r.Ticks;
    for (std::size_t b = 0; b < bands.size(); ++b) bands[b] += r.TicksByBand[b];
    std::cout << "seed " << seed << ": " << r.Ticks << " ticks (floors 1-9 " << r.TicksByBand[0]
              << ", 10-49 " << r.TicksByBand[1] << ", 50-100 " << r.TicksByBand[2] << "), "
              << r.Games << " games, " << r.Battles << " battles, " << r.Goals
              << " goals, deepest floor " << r.DeepestFloor
              << (r.Failure ? ", FAILED: " + *r.Failure : ", rules held")
              << (r.Stalemate ? "; it ended in an endless battle: " + *r.Stalemate : "") << "\n";
    std::cout << "  ticks by screen:";
    for (std::size_t screen = 0; screen < quorvanel::ScreenCount; ++screen) {
      std::cout << " " << quorvanel::ScreenName(static_cast<quorvanel::TScreen>(screen)) << " "
                << r.TicksByScreen[screen];
    }
    std::cout << "\n";
    // Adds 1 for a failed seed; the loop goes on, so the seeds after it still run.
    failures += r.Failure.has_value();
  }
  std::cout << total << " ticks in all, " << failures << " failed; floors 1-9 " << bands[0]
            << ", 10-49 " << bands[1] << ", 50-100 " << bands[2] << "\n";
  return failures == 0 ? 0 : 1;
}
