#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace quorvanel {

// One hired worker.
struct THuman {
  std::string Name;
  int32_t ClassNo = 0;
  int32_t Level = 0;
  int32_t Exp = 0;
  int32_t HP = 0;
  int32_t MaxHP = 0;
  int32_t Attack = 0;
  int32_t Defence = 0;
  int32_t Speed = 0;
  uint8_t Status = 0;
  uint8_t HitMark = 0;
};

// The party of three and the class-name table.
class TPlayer {
 public:
  TPlayer();

  // Every slot: class 0 and an empty name; nothing else changes.
  void ClearParty();

  std::array<THuman, 3> Members;
  std::array<std::string, 16> ClassNames;
};

}  // namespace quorvanel
