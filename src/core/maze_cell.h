#pragma once

#include <array>
#include <cstdint>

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

  // The frames compare a floor's hundred cells every tick: the eight bytes as one word, which
  // the compiler loads whole, rather than field after field.
  constexpr bool operator==(const TMazeCell& other) const { return Word() == other.Word(); }

 private:
  constexpr uint64_t Word() const {
    return uint64_t{static_cast<uint8_t>(WallN)} | uint64_t{static_cast<uint8_t>(WallS)} << 8 |
           uint64_t{static_cast<uint8_t>(WallE)} << 16 |
           uint64_t{static_cast<uint8_t>(WallW)} << 24 | uint64_t{Dark} << 32 |
           uint64_t{static_cast<uint8_t>(Feature)} << 40 | uint64_t{Seen} << 48 |
           uint64_t{Mapped} << 56;
  }
};
static_assert(sizeof(TMazeCell) == 8, "a cell is eight bytes, as the record is");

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
