/*
 * Builds the enemy group for a floor and keeps its state through the battle. Generate picks a
 * group from the floor's row, then rolls level and stats for each used slot, scaled by
 * StrengthFactor. Damage later turns slots to Defeated until AllDown holds. BuildTurnOrder joins
 * the workers' speeds, passed in by the caller, with the group's own and ranks all five actors.
 */
#include "party/enemies.h"

#include <algorithm>
#include <utility>

#include "core/asset_ids.h"
#include "core/numeric.h"
#include "party/player.h"
#include "party/stat_roll.h"

namespace quorvanel {

namespace {

// By kind: the plain picture, the other set's.
constexpr std::array<std::array<TPicture, 2>, 4> PictureTable = {{
    {TPicture::Enemy1, TPicture::Enemy1a},
    {TPicture::Enemy2, TPicture::Enemy2a},
    {TPicture::Enemy3, TPicture::Enemy3a},
    {TPicture::Enemy4, TPicture::Enemy4a},
}};

bool Fighting(TEnemyState state) {
  return state == TEnemyState::Active || state == TEnemyState::Shocked;
}

}  // namespace

float StrengthFactor(int32_t floor, int32_t level) {
  // Floors 1 to 10 count as one band and floor 11 starts the second: floor 11 at level 3 gives 0.8
  // * 1.2 * 1.2 * 1.1 * 1.1, about 1.39.
  const float banded = GrowFactor(K0_8.ToFloat(), K1_2, (floor - 1) / 10 + 1);
  return GrowFactor(banded, K1_1, level - 1);
}

void TNowEnemys::Generate(TRandom& rng, int32_t floor) {
  State[0] = TEnemyState::Active;
  State[1] = TEnemyState::Absent;
  // A group of one leaves slot 1 with this kind, not the last battle's, and Pictures still looks
  // up both slots.
  Kind[0] = Kind[1] = KindForeigner;

  const TGroupRow& row = GroupTable[GroupRowOf(floor)];
  const TGroupChoice& choice = row.Choices[static_cast<std::size_t>(rng.Random(row.Count))];
  Name[0] = choice.First.Name;
  Kind[0] = choice.First.Kind;
  if (choice.Second.Name != nullptr) {
    Name[1] = choice.Second.Name;
    Kind[1] = choice.Second.Kind;
    State[1] = TEnemyState::Active;
  }

  for (std::size_t e = 0; e < 2; ++e) {
    if (State[e] != TEnemyState::Active) continue;
    // The floor of 1 keeps the level - 1 growth steps in StrengthFactor from going negative.
    Level[e] = std::max(1, floor + rng.RandomRange(-1, 2));
    const float factor = StrengthFactor(floor, Level[e]);
    HP[e] = MaxHP[e] = ScaleRound(StatRoll(rng, 95), factor);
    Attack[e] = ScaleRound(StatRoll(rng, 100), factor);
    Defence[e] = ScaleRound(StatRoll(rng, 100), factor);
    Speed[e] = ScaleRound(StatRoll(rng, 80), factor);
  }
}

bool TNowEnemys::AllDown() const {
  // A shocked enemy still counts as fighting, so stunning the whole group does not end the battle.
  return !Fighting(State[0]) && !Fighting(State[1]);
}

bool TNowEnemys::IsWounded(int32_t slot) const {
  const auto e = static_cast<std::size_t>(slot);
  return Fighting(State[e]) && HP[e] < MaxHP[e];
}

int32_t TNowEnemys::PickHealTarget() const {
  const bool first = IsWounded(0);
  const bool second = IsWounded(1);
  if (first && second) return HP[0] < HP[1] ? 0 : 1;
  if (first) return 0;
  if (second) return 1;
  return -1;
}

void TNowEnemys::Damage(int32_t slot, int32_t amount) {
  const auto e = static_cast<std::size_t>(slot);
  HP[e] -= amount;
  if (HP[e] < 1) State[e] = TEnemyState::Defeated;
  HitMark[e] = THitMark::Hit;
}

void TNowEnemys::BuildTurnOrder(TRandom& rng, int32_t s0, int32_t s1, int32_t s2) {
  // The position here becomes the actor number, so workers must come first and the enemies at
  // ActorEnemy0 and ActorEnemy1.
  const std::array<int32_t, 5> speeds = {s0, s1, s2, Speed[0], Speed[1]};
  for (std::size_t actor = 0; actor < TurnOrder.size(); ++actor) {
    // The product is taken in 64 bits so that very high levels cannot wrap it.
    const int64_t scaled = static_cast<int64_t>(rng.Random(20) + 100) * speeds[actor];
    TurnOrder[actor].Actor = static_cast<int32_t>(actor);
    // Initiative is 100 to 119 percent of speed: speed 50 with a draw of 5 gives 5250 / 100 =
    // 52.5, which rounds to the even 52.
    TurnOrder[actor].Initiative = RoundHalfEven(TExtended(scaled) / 100);
  }
  // Five bubble passes, swapping only on a strict "smaller", keep equal initiatives in actor
  // order.
  for (int32_t pass = 0; pass < 5; ++pass) {
    for (std::size_t i = 0; i + 1 < TurnOrder.size(); ++i) {
      if (TurnOrder[i].Initiative < TurnOrder[i + 1].Initiative) {
        std::swap(TurnOrder[i], TurnOrder[i + 1]);
      }
    }
  }
}

THitMark TNowEnemys::HitMarkOf(int32_t slot) const {
  return HitMark[static_cast<std::size_t>(slot)];
}

void TNowEnemys::ClearHitMarks() {
  HitMark.fill(THitMark::None);
}

std::array<TPicture, 2> TNowEnemys::Pictures(bool plain) const {
  std::array<TPicture, 2> pictures{};
  for (std::size_t e = 0; e < 2; ++e) {
    const bool known = Kind[e] >= 0 && Kind[e] < static_cast<int32_t>(PictureTable.size());
    pictures[e] = PictureTable[known ? static_cast<std::size_t>(Kind[e]) : 0][plain ? 0 : 1];
  }
  return pictures;
}

}  // namespace quorvanel
