#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "core/c_macros_off.h"

namespace quorvanel {

// The number behind a kind, as the records store it and the dumps show it.
template <typename TEnum>
requires std::is_enum_v<TEnum>
constexpr std::underlying_type_t<TEnum> ToInt(TEnum value) {
  return static_cast<std::underlying_type_t<TEnum>>(value);
}

// A kind used to index a table laid out in the kind's own order.
template <typename TEnum>
requires std::is_enum_v<TEnum>
constexpr std::size_t IndexOf(TEnum value) {
  return static_cast<std::size_t>(value);
}

// What lies on one side of a cell. Both cells that share a side hold the same kind.
enum class TSide : uint8_t { Open = 0, Wall = 1, Door = 2 };

// What a cell holds besides its sides.
enum class TFeature : uint8_t { None = 0, Arrival = 1, StairsDown = 2, SearchSpot = 3, Goal = 4 };

// Where the party faces; the side field numbered by a facing is the side ahead.
enum class TFacing : uint8_t { North = 0, South = 1, East = 2, West = 3 };

// An enemy slot's state: a slot fights while active or shocked.
enum class TEnemyState : uint8_t { Absent = 0, Active = 1, Shocked = 2, Defeated = 3 };

// What hit a worker or an enemy since the panels last showed it: one frame's highlight.
enum class THitMark : uint8_t { None = 0, Hit = 1, Shocked = 2 };

// The corridor view's colours a floor was built with: the model keeps only the choice, the view
// keeps the colours. None until the first floor is built; a new game starts on the rooms'.
enum class TColourScheme : uint8_t { Rooms = 0, DarkMaze = 1, PlainMaze = 2, Plaza = 3, None = 4 };

}  // namespace quorvanel

#include "core/c_macros_restore.h"
