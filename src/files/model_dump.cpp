#include "files/model_dump.h"

#include <array>
#include <cstdio>
#include <string>
#include <type_traits>

#include "core/kinds.h"
#include "view/corridor_palette.h"

namespace quorvanel {

namespace {

std::string ColorText(TColor color) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(color & 0xFFFFFF));
  return text;
}

template <typename T>
struct TIsArray : std::false_type {};
template <typename T, std::size_t N>
struct TIsArray<std::array<T, N>> : std::true_type {};

// Writes one value of a field list: numbers, flags and texts as themselves, kinds as their
// numbers, arrays element by element, and records as objects of their own field lists.
void WriteValue(TJsonWriter& json, const auto& value);

struct TFieldWriter {
  TJsonWriter& Json;
  void operator()(std::string_view name, const auto& value) const {
    Json.Key(name);
    WriteValue(Json, value);
  }
};

void WriteValue(TJsonWriter& json, const auto& value) {
  using T = std::remove_cvref_t<decltype(value)>;
  if constexpr (std::is_enum_v<T>) {
    json.Value(ToInt(value));
  } else if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T>) {
    json.Value(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    json.Value(std::string_view(value));
  } else if constexpr (TIsArray<T>::value) {
    json.BeginArray();
    for (const auto& element : value) WriteValue(json, element);
    json.EndArray();
  } else {
    json.BeginObject();
    ForEachField(value, TFieldWriter{json});
    json.EndObject();
  }
}

using TCells = decltype(TMazeInfo::Cells);

// The dungeon's list with its two records of its own: the colour scheme is shown as the ten
// colours it stands for, directly under the maze as "#RRGGBB", and the cells are "cells" with
// null for floors not built.
struct TMazeFieldWriter {
  TJsonWriter& Json;
  const TMazeInfo& Maze;

  void operator()(std::string_view name, const auto& value) const {
    using T = std::remove_cvref_t<decltype(value)>;
    if constexpr (std::is_same_v<T, TColourScheme>) {
      ForEachField(PaletteOf(value), [this](std::string_view colourName, TColor colour) {
        Json.Key(colourName).Value(ColorText(colour));
      });
    } else if constexpr (std::is_same_v<T, TCells>) {
      Json.Key("cells").BeginArray();
      for (int32_t floor = 0; floor <= DeepestFloor; ++floor) {
        // Floor 0 (the seed of floor 1's arrival) always; the others once built.
        if (floor > 0 && Maze.Generated[static_cast<std::size_t>(floor)] != 1) {
          Json.Null();
          continue;
        }
        Json.BeginArray();
        for (int32_t x = 0; x < FloorSize; ++x) {
          Json.BeginArray();
          for (int32_t y = 0; y < FloorSize; ++y) WriteValue(Json, Maze.CellAt(floor, x, y));
          Json.EndArray();
        }
        Json.EndArray();
      }
      Json.EndArray();
    } else {
      TFieldWriter{Json}(name, value);
    }
  }
};

}  // namespace

void DumpMaze(TJsonWriter& json, const TMazeInfo& maze) {
  json.BeginObject();
  ForEachField(maze, TMazeFieldWriter{json, maze});
  json.EndObject();
}

void DumpWorkers(TJsonWriter& json, const TPlayer& workers) {
  WriteValue(json, workers.Members);
}

void DumpEnemies(TJsonWriter& json, const TNowEnemys& enemies) {
  WriteValue(json, enemies);
}

void DumpState(TJsonWriter& json, const TGameState& state) {
  ForEachField(state, [&json](std::string_view name, const auto& value) {
    // The message lines stand at the top of the dump, as "messageLines".
    if (name == "MessageLines") return;
    TFieldWriter{json}(name, value);
  });
}

}  // namespace quorvanel
