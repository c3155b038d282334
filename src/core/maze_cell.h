#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <type_traits>

#include "core/c_macros_off.h"
#include "core/field_list.h"
#include "core/kinds.h"

namespace quorvanel {

inline constexpr std::array<TFacing, 4> AllFacings = {TFacing::North, TFacing::South, TFacing::East,
                                                      TFacing::West};

// A floor is FloorSize x FloorSize cells.
inline constexpr int32_t FloorSize = 10;

// One cell of a floor as the dungeon keeps it and the view and the map show it.
struct TMazeCell {
  TSide WallN = TSide::Open;
  TSide WallS = TSide::Open;
  TSide WallE = TSide::Open;
  TSide WallW = TSide::Open;
  uint8_t Dark = 0;
  TFeature Feature = TFeature::None;
  uint8_t Seen = 0;
  uint8_t Mapped = 0;

  // Eight one-byte fields and no padding: equal cells are equal words. The frames compare a
  // floor's hundred cells every tick.
  bool operator==(const TMazeCell& other) const {
    return std::bit_cast<uint64_t>(*this) == std::bit_cast<uint64_t>(other);
  }
};
static_assert(sizeof(TMazeCell) == 8, "a cell is eight bytes, as the record is");
static_assert(std::has_unique_object_representations_v<TMazeCell>);

// The cell's fields in record order, for the dump and for tests that walk the record.
template <RecordOrConst<TMazeCell> TCell, typename TVisit>
constexpr void ForEachField(TCell& cell, TVisit&& visit) {
  visit("WallN", cell.WallN);
  visit("WallS", cell.WallS);
  visit("WallE", cell.WallE);
  visit("WallW", cell.WallW);
  visit("Dark", cell.Dark);
  visit("Feature", cell.Feature);
  visit("Seen", cell.Seen);
  visit("Mapped", cell.Mapped);
}

// The side field of a cell toward a facing (WallN, WallS, WallE, WallW), writable when the
// cell is.
template <typename TCell>
constexpr auto& SideRef(TCell& cell, TFacing facing) {
  switch (facing) {
    case TFacing::North:
      return cell.WallN;
    case TFacing::South:
      return cell.WallS;
    case TFacing::East:
      return cell.WallE;
    default:
      return cell.WallW;
  }
}

constexpr TSide SideOf(const TMazeCell& cell, TFacing facing) {
  return SideRef(cell, facing);
}

}  // namespace quorvanel

#include "core/c_macros_restore.h"
