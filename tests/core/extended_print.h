#pragma once

#include <cstdio>
#include <ostream>

#include "core/extended.h"

namespace quorvanel {

// gtest prints these through ADL: the 80-bit pattern and the nearest double.
inline void PrintTo(const TExtended::TBits& bits, std::ostream* out) {
  char text[32];
  std::snprintf(text, sizeof text, "%04X:%016llX", static_cast<unsigned>(bits.SignExponent),
                static_cast<unsigned long long>(bits.Mantissa));
  *out << text;
}

inline void PrintTo(const TExtended& value, std::ostream* out) {
  PrintTo(value.Bits(), out);
  *out << " (" << value.ToDouble() << ")";
}

}  // namespace quorvanel
