#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace quorvanel {

struct TTurnEntry {
  int32_t Actor = 0;
  int32_t Initiative = 0;
};

// The enemy group of the current battle, with the party's commands and the round's turn order.
class TNowEnemys {
 public:
  std::array<int32_t, 2> Kind{};
  std::array<int32_t, 2> Level{};
  std::array<int32_t, 2> HP{};
  std::array<int32_t, 2> MaxHP{};
  std::array<int32_t, 2> Attack{};
  std::array<int32_t, 2> Defence{};
  std::array<int32_t, 2> Speed{};
  std::array<std::string, 2> Name;
  std::array<uint8_t, 2> State{};
  std::array<uint8_t, 3> PartyCommand{};
  std::array<uint8_t, 2> HitMark{};
  std::array<TTurnEntry, 5> TurnOrder{};
};

}  // namespace quorvanel
