/*
 * Times the model code without painting: generating floors, starting a new game, recruiting,
 * levelling up, drawing enemies and ordering turns. Each benchmark builds its objects and a
 * fixed-seed generator before the timed loop, so runs draw from the same starting seed while
 * passes within a run continue one random sequence. The four floor benchmarks share one helper and
 * differ only in where the staircase above stands.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "dungeon/maze_info.h"
#include "party/enemies.h"
#include "party/player.h"

namespace quorvanel {
namespace {

// Builds one floor over and over, the staircase above placed so that the layout is chosen.
void GenerateFloorAt(benchmark::State& state, int32_t ax, int32_t ay) {
  auto maze = std::make_unique<TMazeInfo>();
  constexpr int32_t floor = 7;
  maze->CellAt(floor - 1, ax, ay).Feature = TFeature::StairsDown;
  TRandom rng(20240601);
  for (auto _ : state) {
    // Cleared on every pass because the same maze is reused and the previous pass has already
    // built this floor.
    maze->Generated[floor] = 0;
    maze->GenerateFloor(rng, floor, false);
    benchmark::DoNotOptimize(maze->Cells[floor]);
  }
}

void BM_GenerateFloorRooms(benchmark::State& state) {
  GenerateFloorAt(state, 0, 9);
}
void BM_GenerateFloorPlaza(benchmark::State& state) {
  GenerateFloorAt(state, 4, 5);
}
void BM_GenerateFloorDarkMaze(benchmark::State& state) {
  GenerateFloorAt(state, 6, 2);
}
void BM_GenerateFloorPlainMaze(benchmark::State& state) {
  GenerateFloorAt(state, 2, 7);
}

BENCHMARK(BM_GenerateFloorRooms);
BENCHMARK(BM_GenerateFloorPlaza);
BENCHMARK(BM_GenerateFloorDarkMaze);
BENCHMARK(BM_GenerateFloorPlainMaze);

void BM_NewGame(benchmark::State& state) {
  auto maze = std::make_unique<TMazeInfo>();
  TRandom rng(7);
  for (auto _ : state) {
    maze->NewGame(rng, false);
    benchmark::DoNotOptimize(maze->Cells[1]);
  }
}
BENCHMARK(BM_NewGame);

void BM_RecruitParty(benchmark::State& state) {
  TPlayer party;
  TRandom rng(11);
  for (auto _ : state) {
    // The same three slots are filled again each pass, so the party does not grow with the
    // iteration count.
    party.Recruit(rng, 0, 1);
    party.Recruit(rng, 1, 3);
    party.Recruit(rng, 2, 7);
    benchmark::DoNotOptimize(party.Members);
  }
}
BENCHMARK(BM_RecruitParty);

// Level-ups from 1 to 40: each rebuilds the level factor step by step, the heaviest use of the
// extended arithmetic.
void BM_LevelUpToForty(benchmark::State& state) {
  TPlayer party;
  TRandom rng(19);
  for (auto _ : state) {
    // Recruiting again puts a new member in slot 0, so experience does not pile up across passes;
    // its cost is part of the measured time.
    party.Recruit(rng, 0, 1);
    party.AddExp(rng, 0, 3900);
    benchmark::DoNotOptimize(party.Members);
  }
}
BENCHMARK(BM_LevelUpToForty);

void BM_GenerateEnemies(benchmark::State& state) {
  TNowEnemys group;
  TRandom rng(13);
  int32_t floor = 1;
  for (auto _ : state) {
    group.Generate(rng, floor);
    // Cycles through floors 1 to 100: 99 gives 100, and 100 gives 0 + 1 = 1.
    floor = floor % 100 + 1;
    benchmark::DoNotOptimize(group.HP);
  }
}
BENCHMARK(BM_GenerateEnemies);

void BM_BuildTurnOrder(benchmark::State& state) {
  TNowEnemys group;
  group.Speed = {61, 84};
  TRandom rng(17);
  for (auto _ : state) {
    group.BuildTurnOrder(rng, 50, 25, 100);
    benchmark::DoNotOptimize(group.TurnOrder);
  }
}
BENCHMARK(BM_BuildTurnOrder);

}  // namespace
}  // namespace quorvanel
