#pragma once

#include <cstdint>

#include "rules/world.h"

namespace quorvanel {

// The floors' screen steps: each runs once in a frame whose screen is its own, changes the
// world and draws nothing. Walking's says whether the party stands in the corridor at its end.
bool WalkStep(TWorld& world);    // dungeon/walk.cpp
void PromptStep(TWorld& world);  // dungeon/prompt.cpp
void CampStep(TWorld& world);    // dungeon/camp.cpp

// Walking's rolls, 1..6 and 1..50.
int32_t RollDie(TWorld& world);
int32_t RollEncounter(TWorld& world);

// The camp's abilities, also used by search outcomes and the battle.
void CampHeal(TWorld& world);
void UseDynamite(TWorld& world);
void StartWarp(TWorld& world);

// Search outcomes 9 and 10 (dungeon/prompt.cpp).
void TrainingBonus(TWorld& world);
void FloorEvent(TWorld& world);

}  // namespace quorvanel
