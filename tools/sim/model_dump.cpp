#include "model_dump.h"

#include <cstdio>
#include <string>

namespace quorvanel {

namespace {

std::string ColorText(TColor color) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(color & 0xFFFFFF));
  return text;
}

template <typename T, std::size_t N>
void NumberArray(TJsonWriter& json, std::string_view key, const std::array<T, N>& values) {
  json.Key(key).BeginArray();
  for (const T& v : values) json.Value(v);
  json.EndArray();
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
  NumberArray(json, "Generated", maze.Generated);
  json.Key("DestX").Value(maze.DestX);
  json.Key("DestY").Value(maze.DestY);
  json.Key("FloorEncounters").Value(maze.FloorEncounters);
  json.Key("cells").BeginArray();
  for (int32_t floor = 0; floor <= DeepestFloor; ++floor) {
    if (floor > 0 && maze.Generated[static_cast<std::size_t>(floor)] != 1) {
      json.Null();
      continue;
    }
    json.BeginArray();
    for (int32_t x = 0; x < FloorSize; ++x) {
      json.BeginArray();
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

void DumpEnemies(TJsonWriter& json, const TNowEnemys& enemies) {
  json.BeginObject();
  NumberArray(json, "Kind", enemies.Kind);
  NumberArray(json, "Level", enemies.Level);
  NumberArray(json, "HP", enemies.HP);
  NumberArray(json, "MaxHP", enemies.MaxHP);
  NumberArray(json, "Attack", enemies.Attack);
  NumberArray(json, "Defence", enemies.Defence);
  NumberArray(json, "Speed", enemies.Speed);
  json.Key("Name").BeginArray();
  for (const std::string& name : enemies.Name) json.Value(name);
  json.EndArray();
  NumberArray(json, "State", enemies.State);
  NumberArray(json, "PartyCommand", enemies.PartyCommand);
  NumberArray(json, "HitMark", enemies.HitMark);
  json.Key("TurnOrder").BeginArray();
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
