#pragma once

#include <cstddef>
#include <type_traits>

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

}  // namespace quorvanel
