#include "party/player.h"

namespace quorvanel {

namespace {
constexpr std::array<const char*, 8> ClassNameTable = {"",           "剣客", "ガンナー", "回復術士",
                                                       "ショッカー", "発破", "転移術士", "シーフ"};
}  // namespace

TPlayer::TPlayer() {
  for (std::size_t i = 0; i < ClassNameTable.size(); ++i) ClassNames[i] = ClassNameTable[i];
}

void TPlayer::ClearParty() {
  for (THuman& member : Members) {
    member.ClassNo = 0;
    member.Name = ClassNames[0];
  }
}

}  // namespace quorvanel
