#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/maze_cell.h"
#include "view/canvas.h"
#include "view/language.h"

namespace quorvanel {

// The Y the position panel shows: counted from the floor's bottom row, where the model counts
// from its top.
constexpr int32_t ShownY(int32_t posY) {
  return FloorSize - 1 - posY;
}

// The panel's upper box: where the party is and faces, and the floor it is sent to.
struct TPositionText {
  int32_t Floor = 0;
  int32_t PosX = 0;
  int32_t PosY = 0;
  TFacing Facing = TFacing::North;
  int32_t TargetFloor = 0;
  TLanguage Language = TLanguage::Japanese;

  bool operator==(const TPositionText&) const = default;
};

// The panel's map: the current floor's cells as the map knows them, indexed [X][Y], and the
// party's place on it.
struct TFloorMap {
  std::array<std::array<TMazeCell, FloorSize>, FloorSize> Cells{};
  int32_t PosX = 0;
  int32_t PosY = 0;

  bool operator==(const TFloorMap&) const = default;
};

struct TPositionScene {
  TPositionText Text;
  TFloorMap Map;

  bool operator==(const TPositionScene&) const = default;
};

// Five rows of five full-width characters, indexed by facing; the blanks are ideographic spaces.
// clang-format off
inline constexpr std::array<std::array<std::string_view, 5>, 4> CompassRows = {{
  {"　　Ｎ　　", "　　↑　　", "Ｗ　●　Ｅ", "　　　　　", "　　Ｓ　　"},
  {"　　Ｎ　　", "　　　　　", "Ｗ　●　Ｅ", "　　↓　　", "　　Ｓ　　"},
  {"　　Ｎ　　", "　　　　　", "Ｗ　●→Ｅ", "　　　　　", "　　Ｓ　　"},
  {"　　Ｎ　　", "　　　　　", "Ｗ←●　Ｅ", "　　　　　", "　　Ｓ　　"},
}};
// clang-format on

// The upper box's four lines, top to bottom, in the scene's language: the place's heading, the
// place, the goal's heading, the floor the party is sent to.
std::array<std::string, 4> PositionTextLines(const TPositionText& scene);

// Paint the upper box (300, 0)-(600, 80) whole with its texts, the compass in it, and the map
// box (300, 80)-(600, 300) whole.
void DrawPositionText(TCanvas& canvas, const TPositionText& scene);
void DrawCompass(TCanvas& canvas, TFacing facing);
void DrawFloorMap(TCanvas& canvas, const TFloorMap& scene);
// Brings the map box from `before`, as painted, to `now`, painting only the cells that differ.
void DrawFloorMapChanges(TCanvas& canvas, const TFloorMap& before, const TFloorMap& now);

// The rows of the upper box whose texts differ between the two (the facing aside), as one band
// across the box: painting the box inside it is all that changes the others' picture.
TRect PositionTextBand(const TPositionText& scene, const TPositionText& before);

// The compass's five rows, each painted whole; none for a facing the compass has no row for.
struct TCompassShape {
  std::array<TRect, 5> Rects{};
  std::size_t Count = 0;
};
TCompassShape CompassShape(TFacing facing);
// Both boxes: the right-hand half above the status panel.
void DrawPositionPanel(TCanvas& canvas, const TPositionScene& scene);

}  // namespace quorvanel
