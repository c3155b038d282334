// quorvanel-autoplay: plays whole games headless, for a demo or a long run; see --help.
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "autoplayer.h"
#include "core/system_text.h"

namespace {

// The defaults told here (1 game, 200000 frames, party 113) are the starting values of the
// variables in main, so the two places change together.
constexpr std::string_view UsageText =
    "usage: quorvanel-autoplay --seed N [--mission M] [--party ABC] [--games N] [--frames N]\n"
    "                          [--out DIR] [--trace] [--retry] [--script FILE]\n"
    "Plays N games (default 1) from the title, each for at most the given frames\n"
    "(default 200000), and prints one line per game; --mission starts at mission M (1-5)\n"
    "as if the ones before were done; --party hires classes A, B and C (default 113:\n"
    "two 剣客 and a 回復術士); --trace also prints the battle\n"
    "pages and prompts as they come. The progress file is DIR/quorvanel.dat.\n"
    "--retry takes a floor again after a wipe-out, a few steps elsewhere first, so that the\n"
    "one game kept is won; --script writes that game as a quorvanel-sim script (to be run\n"
    "with the same --seed).\n";

// Returns 2 so that main can hand it straight on as the exit status; a folder or file that cannot
// be written gives 1 instead.
int Usage(std::string_view problem) {
  std::cerr << "quorvanel-autoplay: " << problem << "\n" << UsageText;
  return 2;
}

// The whole text must be one decimal number from 0 up: "12x" stops from_chars before the end, "-5"
// parses but fails the sign test, and an empty text or one too large for int64_t gives an error.
// The value may already be overwritten when this returns false, as "12x" leaves 12 there, so a
// caller must not go on with it.
bool ParseNumber(std::string_view text, int64_t& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size() && value >= 0;
}

const char* EndName(quorvanel::TGameEnd end) {
  switch (end) {
    case quorvanel::TGameEnd::GoalReached:
      return "goal";
    case quorvanel::TGameEnd::WipedOut:
      return "wiped-out";
    default:
      return "unfinished";
  }
}

}  // namespace

int main(int argc, char** argv) {
  quorvanel::TProgramArguments utf8(argc, argv);
  argc = utf8.Count();
  argv = utf8.Values();
  // ParseNumber accepts no negative number, so -1 still standing after the loop means that --seed
  // was not given.
  int64_t seed = -1;
  int64_t games = 1;
  int64_t frames = 200000;
  int64_t mission = 1;
  int64_t party = 113;
  std::filesystem::path out = ".";
  bool trace = false;
  bool retry = false;
  std::filesystem::path script;
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    // The two flags take no value, so they are handled before the check below that asks for one.
    if (option == "--trace" || option == "--retry") {
      (option == "--trace" ? trace : retry) = true;
      continue;
    }
    if (option == "--help") {
      std::cout << UsageText;
      return 0;
    }
    if (i + 1 >= argc) return Usage(std::string(option) + " is missing its value");
    const std::string_view value = argv[++i];
    // Picks where a numeric option stores its value; null sends the option on to the path options
    // and the unknown ones. An option given twice keeps its last value.
    int64_t* number = option == "--seed"      ? &seed
                      : option == "--games"   ? &games
                      : option == "--frames"  ? &frames
                      : option == "--mission" ? &mission
                      : option == "--party"   ? &party
                                              : nullptr;
    if (number) {
      if (!ParseNumber(value, *number)) return Usage("bad number for " + std::string(option));
    } else if (option == "--out") {
      out = quorvanel::PathOfUtf8(value);
    } else if (option == "--script") {
      script = quorvanel::PathOfUtf8(value);
    } else {
      return Usage("unknown option " + std::string(option));
    }
  }
  if (seed < 0 || seed > UINT32_MAX) return Usage("--seed needs an unsigned 32-bit number");
  if (mission < 1 || mission > 5) return Usage("--mission needs a number from 1 to 5");
  const auto classOk = [](int64_t c) { return c >= 1 && c <= 7; };
  // The party is read as three decimal digits: 135 gives 1, 3 and 5. A shorter number such as 35
  // fails because its hundreds digit is 0.
  if (!classOk(party / 100) || !classOk(party / 10 % 10) || !classOk(party % 10) || party > 777) {
    return Usage("--party needs three class digits 1-7, e.g. 135");
  }

  // A folder that already exists is no error here, so runs can share one.
  std::error_code error;
  std::filesystem::create_directories(out, error);
  if (error) {
    std::cerr << "quorvanel-autoplay: cannot create " << quorvanel::Utf8OfPath(out) << ": "
              << error.message() << "\n";
    return 1;
  }
  // Nobody looks at the frames of a played game: only those a shot would show are painted.
  quorvanel::TSimRunner sim({static_cast<uint32_t>(seed), out, {}, true});
  // Nor is anything told of its cues.
  sim.Sound.Keep = false;
  // The state counts from 0: --mission 3 stores 2, the missions already done. It is set once,
  // before the first game, and not again between games.
  sim.Game.State.Progress.MissionNo = static_cast<int32_t>(mission - 1);
  // The player keeps a reference to the runner, so sim has to be declared first and outlive it.
  quorvanel::TAutoPlayer player(
      sim, {static_cast<int32_t>(party / 100), static_cast<int32_t>(party / 10 % 10),
            static_cast<int32_t>(party % 10)});
  if (trace) player.Trace = &std::cout;
  player.Retry = retry;
  // One runner and one player serve all the games, so what a game leaves in them is there when the
  // next begins. With --games 0 nothing is played.
  for (int64_t game = 1; game <= games; ++game) {
    const quorvanel::TGameReport report = player.PlayGame(frames);
    std::cout << "game " << game << ": " << EndName(report.End) << " after " << report.Frames
              << " frames, " << report.Battles << " battles, deepest floor " << report.DeepestFloor
              << ", missions " << report.MissionNo;
    // This is the player's running total over the games so far, not the count for this game alone.
    if (retry) std::cout << ", floors taken again " << player.Retries;
    std::cout << "\n";
  }
  if (!script.empty()) {
    // Binary mode keeps the line ends as Script() gives them on every platform.
    std::ofstream file(script, std::ios::binary | std::ios::trunc);
    file << player.Script();
    // An open that failed shows up here too, since the stream stays in its failed state. Flushing
    // first makes a write error appear while it can still be reported.
    if (!file.flush()) {
      std::cerr << "quorvanel-autoplay: cannot write " << quorvanel::Utf8OfPath(script) << "\n";
      return 1;
    }
  }
  return 0;
}
