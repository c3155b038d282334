#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/asset_kinds.h"
#include "core/field_list.h"
#include "core/random.h"
#include "party/player.h"

namespace quorvanel {

// Enemy kinds.
inline constexpr int32_t KindThug = 0;
inline constexpr int32_t KindForeigner = 1;
inline constexpr int32_t KindTerrorist = 2;
inline constexpr int32_t KindRevolutionary = 3;

// Actors of the turn order: 0..2 are worker slots, these two the enemy slots.
inline constexpr int32_t ActorEnemy0 = 3;
inline constexpr int32_t ActorEnemy1 = 4;

struct TTurnEntry {
  int32_t Actor = 0;
  int32_t Initiative = 0;
};

// One member of a group choice; a null name leaves the slot absent.
struct TGroupSlot {
  const char* Name;
  int32_t Kind;
};

// One possible group: slot 0 and slot 1.
struct TGroupChoice {
  TGroupSlot First;
  TGroupSlot Second;
};

// The groups of a floor, by floor mod 10 taken in pairs (1-2, 3-4, 5-6, 7-8, 9-0); the group
// draw is Random(Count).
struct TGroupRow {
  int32_t Count;
  std::array<TGroupChoice, 3> Choices;
};

inline constexpr std::array<TGroupRow, 5> GroupTable = {{
    {2,
     {{{{"暴漢", KindThug}, {nullptr, 0}},
       {{"暴漢A", KindThug}, {"暴漢B", KindThug}},
       {{nullptr, 0}, {nullptr, 0}}}}},
    {2,
     {{{{"暴漢A", KindThug}, {"暴漢B", KindThug}},
       {{"暴漢", KindThug}, {"外人", KindForeigner}},
       {{nullptr, 0}, {nullptr, 0}}}}},
    {3,
     {{{{"テロリスト", KindTerrorist}, {nullptr, 0}},
       {{"暴漢", KindThug}, {"テロリスト", KindTerrorist}},
       {{"テロリストA", KindTerrorist}, {"テロリストB", KindTerrorist}}}}},
    {3,
     {{{{"革命家", KindRevolutionary}, {nullptr, 0}},
       {{"テロリスト", KindTerrorist}, {"外人", KindForeigner}},
       {{"革命家", KindRevolutionary}, {"外人", KindForeigner}}}}},
    {3,
     {{{{"革命家A", KindRevolutionary}, {"革命家B", KindRevolutionary}},
       {{"革命家", KindRevolutionary}, {"テロリスト", KindTerrorist}},
       {{"テロリストA", KindTerrorist}, {"テロリストB", KindTerrorist}}}}},
}};

// The row of GroupTable for a floor: m = floor mod 10, rows 1-2, 3-4, ..., 9-0.
constexpr std::size_t GroupRowOf(int32_t floor) {
  const int32_t m = ((floor % 10) + 10) % 10;
  return static_cast<std::size_t>(m == 0 ? 4 : (m - 1) / 2);
}

// An enemy's single-precision strength factor: 0.8, times 1.2 per band of ten floors begun,
// times 1.1 per level above 1.
float StrengthFactor(int32_t floor, int32_t level);

// The enemy group of the current battle, with the party's commands and the round's turn order.
// Enemy slots are 0 and 1.
class TNowEnemys {
 public:
  // A new group for the floor: one group draw, then per used slot the level draw and four
  // stat rolls. Absent slots, HitMark, PartyCommand and TurnOrder are left as they were.
  void Generate(TRandom& rng, int32_t floor);

  // Both slots absent or defeated.
  bool AllDown() const;
  // Fighting (active or shocked) and below full HP.
  bool IsWounded(int32_t slot) const;
  // The only wounded slot, the lower-HP one of two (slot 1 on a tie), or -1.
  int32_t PickHealTarget() const;
  // No clamp: a defeated enemy keeps its negative HP.
  void Damage(int32_t slot, int32_t amount);
  // Initiative draws for actors 0..4 in order, then sorted highest first, ties in actor order.
  void BuildTurnOrder(TRandom& rng, int32_t s0, int32_t s1, int32_t s2);
  THitMark HitMarkOf(int32_t slot) const;
  void ClearHitMarks();
  // Enemy1..Enemy4 by Kind (an unknown kind as Enemy1), or their "a" pictures for the other set.
  std::array<TPicture, 2> Pictures(bool plain) const;

  std::array<int32_t, 2> Kind{};
  std::array<int32_t, 2> Level{};
  std::array<int32_t, 2> HP{};
  std::array<int32_t, 2> MaxHP{};
  std::array<int32_t, 2> Attack{};
  std::array<int32_t, 2> Defence{};
  std::array<int32_t, 2> Speed{};
  std::array<std::string, 2> Name;
  std::array<TEnemyState, 2> State{};
  std::array<uint8_t, 3> PartyCommand{};
  std::array<THitMark, 2> HitMark{};
  std::array<TTurnEntry, 5> TurnOrder{};
};

// The turn entry's fields.
template <RecordOrConst<TTurnEntry> TEntry, typename TVisit>
constexpr void ForEachField(TEntry& e, TVisit&& visit) {
  visit("Actor", e.Actor);
  visit("Initiative", e.Initiative);
}

// The enemy group's fields, once, in order.
template <RecordOrConst<TNowEnemys> TEnemies, typename TVisit>
constexpr void ForEachField(TEnemies& e, TVisit&& visit) {
  visit("Kind", e.Kind);
  visit("Level", e.Level);
  visit("HP", e.HP);
  visit("MaxHP", e.MaxHP);
  visit("Attack", e.Attack);
  visit("Defence", e.Defence);
  visit("Speed", e.Speed);
  visit("Name", e.Name);
  visit("State", e.State);
  visit("PartyCommand", e.PartyCommand);
  visit("HitMark", e.HitMark);
  visit("TurnOrder", e.TurnOrder);
}

}  // namespace quorvanel
