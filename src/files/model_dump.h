#pragma once

#include "dungeon/maze_info.h"
#include "files/json_writer.h"
#include "party/enemies.h"
#include "party/player.h"
#include "rules/game_state.h"

namespace quorvanel {

// Each writes exactly one JSON value.

// An object with every field of the dungeon under its own name, colours as "#RRGGBB".
// "cells" is indexed by floor 0..100: floor 0 (the seed that places floor 1's arrival) always,
// and every floor whose Generated flag is 1, as [X][Y] arrays of cell objects for X, Y 0..9;
// null for a floor not built in this game.
void DumpMaze(TJsonWriter& json, const TMazeInfo& maze);

// An array of the three worker records with every field.
void DumpWorkers(TJsonWriter& json, const TPlayer& workers);

// An object with every field of the enemy group; TurnOrder as [{Actor, Initiative}].
void DumpEnemies(TJsonWriter& json, const TNowEnemys& enemies);

// Every game-state variable as members of the object being written, except the message lines.
void DumpState(TJsonWriter& json, const TGameState& state);

}  // namespace quorvanel
