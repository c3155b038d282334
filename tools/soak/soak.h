#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shell/game.h"

namespace quorvanel {

struct TSoakOptions {
  uint32_t Seed = 1;
  int64_t Ticks = 0;
  // A recorded game that goes deep (a key script, as the runner reads it), played once from the
  // title with its own seed and mission: each game of the soak then starts on one of the floors
  // it reached, with fresh draws, instead of on the title. Empty: every game from the title,
  // where random keys never get below the first few floors.
  std::filesystem::path Descent;
  uint32_t DescentSeed = 2;
  int32_t DescentMission = 5;
  // Where the soak's own folder is made. Empty: the system's temporary directory.
  std::filesystem::path TempDir;
  // Called when the random-key ticks reach each of these counts (ascending), e.g. to take the
  // process's memory along a long run.
  std::vector<int64_t> Marks;
  std::function<void(int64_t ticks)> AtMark;
};

// Floors 1-9, 10-49 and 50-100.
constexpr std::array<int32_t, 3> FloorBandStarts = {1, 10, 50};

struct TSoakReport {
  int64_t Ticks = 0;
  // The random-key ticks with a party in the dungeon, by floor band (FloorBandStarts).
  std::array<int64_t, 3> TicksByBand{};
  // The random-key ticks by the screen they stepped (ScreenIndex).
  std::array<int64_t, ScreenCount> TicksByScreen{};
  // The ticks of the recorded descent, played once before the random keys (rules checked too).
  int64_t DescentTicks = 0;
  int64_t Games = 0;
  int64_t Battles = 0;
  int64_t Goals = 0;
  int32_t DeepestFloor = 0;
  // The first broken rule, with the seed and tick that broke it.
  std::optional<std::string> Failure;
  // A battle the rules let go on for ever: one worker left against a foreigner who, acting
  // after it every round, heals whatever one blow did or shocks it. The run ends there.
  std::optional<std::string> Stalemate;
};

// Drives a headless game with random keys, pressed and held for random lengths, and checks the
// game's rules after every tick: positions on the floor, experience below a level, hit points
// within bounds, never deeper than the mission's floor, every battle over within a bound, nobody
// dead outside a battle; and narrates every tick in Japanese and in English, failing on an empty
// reading, a slot left unfilled or Japanese left in the English. Stops at the first broken rule.
// The game saves into a folder of this run's own, removed at the end, so soaks side by side never
// share a progress file.
TSoakReport Soak(const TSoakOptions& options);

// What is wrong with a narrated line, if anything: no word in it, a slot left unfilled, or in
// English a Japanese piece the table did not translate.
std::optional<std::string> BrokenNarration(const std::string& line, TLanguage language);
TSoakReport Soak(uint32_t seed, int64_t ticks);

}  // namespace quorvanel
