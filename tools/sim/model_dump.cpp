/*
 * Writes the maze, the workers and the enemies as JSON through a writer the caller supplies. Each
 * public function emits exactly one complete value, an object or an array, so the caller can put
 * it after a key or inside an array of its own. The model is only read, and nothing is kept
 * between calls.
 */
#include "model_dump.h"

#include <cstdio>
#include <string>

namespace quorvanel {

namespace {

// The mask keeps the low 24 bits, so the text is seven characters and its terminator just fills
// the buffer; with a higher byte set, snprintf would cut off the last digits. 255 gives "#0000FF".
std::string ColorText(TColor color) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(color & 0xFFFFFF));
  return text;
}

void DumpCell(TJsonWriter& json, const TMazeCell& cell) {
  json.BeginObject();
  json.Key("WallN").Value(cell.WallN);
  json.Key("WallS").Value(cell.WallS);
  json.Key("WallE").Value(cell.WallE);
  json.Key("WallW").Value(cell.WallW);
  json.Key("Dark").Value(cell.Dark);
  json.Key("Feature").Value(cell.Feature);
  json.Key("Seen").Value(cell.Seen);
  json.Key("Mapped").Value(cell.Mapped);
  json.EndObject();
}

}  // namespace

void DumpMaze(TJsonWriter& json, const TMazeInfo& maze) {
  json.BeginObject();
  json.Key("PosX").Value(maze.PosX);
  json.Key("PosY").Value(maze.PosY);
  json.Key("Floor").Value(maze.Floor);
  json.Key("Facing").Value(maze.Facing);
  json.Key("NewFacing").Value(maze.NewFacing);
  json.Key("LineColor").Value(ColorText(maze.LineColor));
  json.Key("WallColor").Value(ColorText(maze.WallColor));
  json.Key("DoorColor").Value(ColorText(maze.DoorColor));
  json.Key("DoorLineColor").Value(ColorText(maze.DoorLineColor));
  json.Key("FloorColor").Value(ColorText(maze.FloorColor));
  json.Key("CeilingColor").Value(ColorText(maze.CeilingColor));
  json.Key("HoleColor").Value(ColorText(maze.HoleColor));
  json.Key("HoleLineColor").Value(ColorText(maze.HoleLineColor));
  json.Key("GoalColor").Value(ColorText(maze.GoalColor));
  json.Key("GoalLineColor").Value(ColorText(maze.GoalLineColor));
  json.Key("Generated").Values(maze.Generated);
  json.Key("DestX").Value(maze.DestX);
  json.Key("DestY").Value(maze.DestY);
  json.Key("FloorEncounters").Value(maze.FloorEncounters);
  json.Key("cells").BeginArray();
  // The bound is inclusive, so "cells" has DeepestFloor + 1 entries and its index is the floor
  // number.
  for (int32_t floor = 0; floor <= DeepestFloor; ++floor) {
    // Floor 0 is written whatever its Generated entry says. Any other floor not marked 1 becomes
    // null instead of being left out, which keeps later floors at their own index: with only 1 and
    // 3 generated, entry 2 is null and entry 3 is still floor 3.
    if (floor > 0 && maze.Generated[static_cast<std::size_t>(floor)] != 1) {
      json.Null();
      continue;
    }
    json.BeginArray();
    for (int32_t x = 0; x < FloorSize; ++x) {
      json.BeginArray();
      // The inner array runs over y, so a reader addresses a cell as cells[floor][x][y].
      for (int32_t y = 0; y < FloorSize; ++y) DumpCell(json, maze.CellAt(floor, x, y));
      json.EndArray();
    }
    json.EndArray();
  }
  json.EndArray();
  json.EndObject();
}

void DumpWorkers(TJsonWriter& json, const TPlayer& workers) {
  json.BeginArray();
  for (const THuman& worker : workers.Members) {
    json.BeginObject();
    json.Key("Name").Value(worker.Name);
    json.Key("ClassNo").Value(worker.ClassNo);
    json.Key("Level").Value(worker.Level);
    json.Key("Exp").Value(worker.Exp);
    json.Key("HP").Value(worker.HP);
    json.Key("MaxHP").Value(worker.MaxHP);
    json.Key("Attack").Value(worker.Attack);
    json.Key("Defence").Value(worker.Defence);
    json.Key("Speed").Value(worker.Speed);
    json.Key("Status").Value(worker.Status);
    json.Key("HitMark").Value(worker.HitMark);
    json.EndObject();
  }
  json.EndArray();
}

// Unlike DumpWorkers, this writes one array per field, so a reader gathers an enemy by taking the
// same index from Kind, HP, Name and so on.
void DumpEnemies(TJsonWriter& json, const TNowEnemys& enemies) {
  json.BeginObject();
  json.Key("Kind").Values(enemies.Kind);
  json.Key("Level").Values(enemies.Level);
  json.Key("HP").Values(enemies.HP);
  json.Key("MaxHP").Values(enemies.MaxHP);
  json.Key("Attack").Values(enemies.Attack);
  json.Key("Defence").Values(enemies.Defence);
  json.Key("Speed").Values(enemies.Speed);
  json.Key("Name").Values(enemies.Name);
  json.Key("State").Values(enemies.State);
  json.Key("PartyCommand").Values(enemies.PartyCommand);
  json.Key("HitMark").Values(enemies.HitMark);
  json.Key("TurnOrder").BeginArray();
  // Entries go out in stored order, unsorted, each Actor beside its Initiative.
  for (const TTurnEntry& entry : enemies.TurnOrder) {
    json.BeginObject();
    json.Key("Actor").Value(entry.Actor);
    json.Key("Initiative").Value(entry.Initiative);
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
}

}  // namespace quorvanel
