/*
 * Supplies the random factor that scales a blow and the checked lookup from command code to word.
 */
#include "party/battle_rules.h"

#include <array>
#include <string_view>

#include "core/numeric.h"

namespace quorvanel {

namespace {

// Indexed by command code; 0 and 6 name nothing.
constexpr std::array<std::string_view, 8> CommandWords = {
    "", "攻撃", "防御", "ワープ", "ショック", "ダイナマイト", "", "回復"};

}  // namespace

float HitVariance(TRandom& rng) {
  return (TExtended(rng.Random(2)) * K0_1 + K0_9).ToFloat();
}

std::string CommandName(int32_t code) {
  // Codes outside 0..7 would index past the table, so they give an empty string.
  if (code < 0 || code >= static_cast<int32_t>(CommandWords.size())) return "";
  return std::string(CommandWords[static_cast<std::size_t>(code)]);
}

}  // namespace quorvanel
