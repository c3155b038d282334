#pragma once

#include <cstdint>

#include "rules/world.h"

namespace quorvanel {

// The battle's screen step (party/battle.cpp).
void BattleStep(TWorld& world);

// One worker's and one enemy's turn in a battle round (party/party_actions.cpp,
// party/enemy_actions.cpp).
void PartyAct(TWorld& world, int32_t slot);
void EnemyAct(TWorld& world, int32_t slot);

}  // namespace quorvanel
