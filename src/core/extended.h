#pragma once

#include <bit>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string_view>

namespace quorvanel {

namespace extended_detail {

// std::bit_cast is missing from some standard libraries the game is built with (Emscripten's);
// the builtin behind it is in every compiler that does C++20.
template <class To, class From>
constexpr To BitCast(const From& from) {
  return __builtin_bit_cast(To, from);
}

// An unsigned 128-bit number in two halves; only the few operations the rounding needs.
struct TU128 {
  uint64_t Hi = 0;
  uint64_t Lo = 0;
};

constexpr TU128 Mul64(uint64_t a, uint64_t b) {
  const uint64_t aLo = a & 0xFFFFFFFFu;
  const uint64_t aHi = a >> 32;
  const uint64_t bLo = b & 0xFFFFFFFFu;
  const uint64_t bHi = b >> 32;
  const uint64_t ll = aLo * bLo;
  const uint64_t lh = aLo * bHi;
  const uint64_t hl = aHi * bLo;
  const uint64_t hh = aHi * bHi;
  const uint64_t mid = (ll >> 32) + (lh & 0xFFFFFFFFu) + (hl & 0xFFFFFFFFu);
  return {hh + (lh >> 32) + (hl >> 32) + (mid >> 32), (mid << 32) | (ll & 0xFFFFFFFFu)};
}

constexpr TU128 Add(TU128 a, TU128 b) {
  const uint64_t lo = a.Lo + b.Lo;
  return {a.Hi + b.Hi + (lo < a.Lo ? 1u : 0u), lo};
}

// a - b for a >= b.
constexpr TU128 Sub(TU128 a, TU128 b) {
  return {a.Hi - b.Hi - (a.Lo < b.Lo ? 1u : 0u), a.Lo - b.Lo};
}

constexpr TU128 ShiftRight(TU128 a, int32_t n) {
  if (n == 0) return a;
  if (n >= 128) return {};
  if (n >= 64) return {0, a.Hi >> (n - 64)};
  return {a.Hi >> n, (a.Lo >> n) | (a.Hi << (64 - n))};
}

constexpr TU128 ShiftLeft(TU128 a, int32_t n) {
  if (n == 0) return a;
  if (n >= 128) return {};
  if (n >= 64) return {a.Lo << (n - 64), 0};
  return {(a.Hi << n) | (a.Lo >> (64 - n)), a.Lo << n};
}

// Shifts right; every bit shifted out is ORed into bit 0, so that a later rounding still knows
// the value was above the kept bits (there are always guard bits between bit 0 and the rounding
// point where this is used).
constexpr TU128 ShiftRightJam(TU128 a, int32_t n) {
  if (n == 0) return a;
  if (n >= 128) return {0, (a.Hi | a.Lo) != 0 ? 1u : 0u};
  if (n >= 64) {
    const uint64_t lost = a.Lo | (n > 64 ? a.Hi << (128 - n) : 0);
    return {0, (a.Hi >> (n - 64)) | (lost != 0 ? 1u : 0u)};
  }
  const uint64_t lost = a.Lo << (64 - n);
  return {a.Hi >> n, (a.Lo >> n) | (a.Hi << (64 - n)) | (lost != 0 ? 1u : 0u)};
}

constexpr int32_t LeadingZeros(TU128 a) {
  return a.Hi != 0 ? std::countl_zero(a.Hi) : 64 + std::countl_zero(a.Lo);
}

}  // namespace extended_detail

// A number in the x87 80-bit extended format: 64-bit mantissa with an explicit leading bit,
// 15-bit exponent, every operation rounded to nearest with ties to even, subnormals kept
// gradually as the x87 does. The game's factors must give the same numbers on every target, and
// `long double` is this format only on x86, so the arithmetic is done here in integers.
class TExtended {
 public:
  // The 80-bit memory layout: the mantissa, then the sign and the biased exponent.
  struct TBits {
    uint64_t Mantissa = 0;
    uint16_t SignExponent = 0;
    friend constexpr bool operator==(const TBits&, const TBits&) = default;
  };

  static constexpr int32_t MantissaBits = 64;
  static constexpr int32_t MinExponent = -16382;
  static constexpr int32_t MaxExponent = 16383;

  constexpr TExtended() = default;
  // Integers and floats convert exactly, as they do to long double.
  constexpr TExtended(int32_t value) : TExtended(static_cast<int64_t>(value)) {}
  constexpr TExtended(int64_t value) {
    if (value == 0) return;
    const bool negative = value < 0;
    const uint64_t magnitude =
        negative ? ~static_cast<uint64_t>(value) + 1 : static_cast<uint64_t>(value);
    *this = FromMagnitude(negative, magnitude);
  }
  constexpr TExtended(float value)
      : TExtended(FromBinary(extended_detail::BitCast<uint32_t>(value), 23, 8)) {}
  // Explicit so that a plain double literal such as 1.1 cannot stand in for the extended 1.1.
  constexpr explicit TExtended(double value)
      : TExtended(FromBinary(extended_detail::BitCast<uint64_t>(value), 52, 11)) {}

  // A decimal constant ("1.1", "-0.25") rounded once to the nearest extended value, as the
  // compiler rounds the literal 1.1L. Up to 19 significant digits and 19 after the point.
  static consteval TExtended Decimal(std::string_view text) { return ParseDecimal(text); }
  // The same at run time, for tables read or built while running.
  static constexpr TExtended ParseDecimal(std::string_view text) {
    bool negative = false;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    uint64_t digits = 0;
    int32_t count = 0;
    int32_t fraction = 0;
    bool point = false;
    bool any = false;
    for (; i < text.size(); ++i) {
      const char c = text[i];
      if (c == '.' && !point) {
        point = true;
        continue;
      }
      if (c < '0' || c > '9') throw std::invalid_argument("not a decimal number");
      any = true;
      if (digits == 0 && c == '0') {
        if (point) ++fraction;
        continue;
      }
      if (++count > 19) throw std::invalid_argument("more than 19 significant digits");
      digits = digits * 10 + static_cast<uint64_t>(c - '0');
      if (point) ++fraction;
    }
    if (!any || fraction > 19) throw std::invalid_argument("not a decimal number");
    uint64_t scale = 1;
    for (int32_t k = 0; k < fraction; ++k) scale *= 10;
    // Both are exact in 64 bits, so the quotient is the one correctly rounded value.
    TExtended result = FromMagnitude(false, digits) / FromMagnitude(false, scale);
    result.Negative_ = negative;
    return result;
  }

  static constexpr TExtended Infinity(bool negative = false) {
    TExtended x;
    x.Kind_ = TKind::Infinite;
    x.Negative_ = negative;
    return x;
  }
  static constexpr TExtended NaN() {
    TExtended x;
    x.Kind_ = TKind::NaN;
    x.Negative_ = true;
    return x;
  }

  static constexpr TExtended FromBits(TBits bits) {
    TExtended x;
    x.Negative_ = (bits.SignExponent & 0x8000u) != 0;
    const int32_t biased = bits.SignExponent & 0x7FFF;
    if (biased == 0x7FFF) {
      x.Kind_ = (bits.Mantissa << 1) == 0 ? TKind::Infinite : TKind::NaN;
      return x;
    }
    if (bits.Mantissa == 0) return x;
    // Exponent 0 holds subnormals (and the pseudo-denormals, which mean the same value).
    const int32_t exponent = biased == 0 ? MinExponent : biased - 16383;
    const int32_t shift = std::countl_zero(bits.Mantissa);
    x.Kind_ = TKind::Finite;
    x.Mantissa_ = bits.Mantissa << shift;
    x.Exponent_ = exponent - shift;
    return x;
  }

  constexpr TBits Bits() const {
    const uint16_t sign = Negative_ ? 0x8000u : 0u;
    switch (Kind_) {
      case TKind::Zero:
        return {0, sign};
      case TKind::Infinite:
        return {uint64_t{1} << 63, static_cast<uint16_t>(sign | 0x7FFFu)};
      case TKind::NaN:
        return {uint64_t{3} << 62, static_cast<uint16_t>(sign | 0x7FFFu)};
      case TKind::Finite:
        break;
    }
    if (Exponent_ < MinExponent) return {Mantissa_ >> (MinExponent - Exponent_), sign};
    return {Mantissa_, static_cast<uint16_t>(sign | static_cast<uint16_t>(Exponent_ + 16383))};
  }

  constexpr bool IsNaN() const { return Kind_ == TKind::NaN; }
  constexpr bool IsInfinite() const { return Kind_ == TKind::Infinite; }

  constexpr float ToFloat() const {
    return extended_detail::BitCast<float>(static_cast<uint32_t>(ToBinary(23, 8)));
  }
  constexpr double ToDouble() const { return extended_detail::BitCast<double>(ToBinary(52, 11)); }

  // Nearest integer, halves to even, as std::nearbyint under the default rounding mode; a value
  // that does not fit (and NaN) gives INT32_MIN, the integer the x87 stores for it.
  constexpr int32_t RoundHalfEven() const {
    constexpr int32_t Invalid = std::numeric_limits<int32_t>::min();
    if (Kind_ == TKind::Zero) return 0;
    if (Kind_ != TKind::Finite || Exponent_ >= 31) return Invalid;
    if (Exponent_ < -1) return 0;
    uint64_t whole = 0;
    uint64_t rest = Mantissa_;  // the fraction bits, left-aligned
    if (Exponent_ >= 0) {
      whole = Mantissa_ >> (63 - Exponent_);
      rest = Mantissa_ << (Exponent_ + 1);
    }
    constexpr uint64_t Half = uint64_t{1} << 63;
    if (rest > Half || (rest == Half && (whole & 1) != 0)) ++whole;
    if (Negative_) return whole > 0x80000000u ? Invalid : static_cast<int32_t>(0 - whole);
    return whole > 0x7FFFFFFFu ? Invalid : static_cast<int32_t>(whole);
  }

  constexpr TExtended operator-() const {
    TExtended x = *this;
    x.Negative_ = !x.Negative_;
    return x;
  }

  friend constexpr TExtended operator+(const TExtended& a, const TExtended& b) {
    return AddSigned(a, b, b.Negative_);
  }
  friend constexpr TExtended operator-(const TExtended& a, const TExtended& b) {
    return AddSigned(a, b, !b.Negative_);
  }

  friend constexpr TExtended operator*(const TExtended& a, const TExtended& b) {
    using namespace extended_detail;
    const bool negative = a.Negative_ != b.Negative_;
    if (a.IsNaN() || b.IsNaN()) return NaN();
    if (a.IsInfinite() || b.IsInfinite()) {
      if (a.Kind_ == TKind::Zero || b.Kind_ == TKind::Zero) return NaN();
      return Infinity(negative);
    }
    if (a.Kind_ == TKind::Zero || b.Kind_ == TKind::Zero) return Zero(negative);
    TU128 product = Mul64(a.Mantissa_, b.Mantissa_);
    int32_t exponent = a.Exponent_ + b.Exponent_ + 1;
    if ((product.Hi >> 63) == 0) {
      product = ShiftLeft(product, 1);
      --exponent;
    }
    return Round(negative, exponent, product);
  }

  friend constexpr TExtended operator/(const TExtended& a, const TExtended& b) {
    using namespace extended_detail;
    const bool negative = a.Negative_ != b.Negative_;
    if (a.IsNaN() || b.IsNaN()) return NaN();
    if (a.IsInfinite()) return b.IsInfinite() ? NaN() : Infinity(negative);
    if (b.IsInfinite()) return Zero(negative);
    if (b.Kind_ == TKind::Zero) return a.Kind_ == TKind::Zero ? NaN() : Infinity(negative);
    if (a.Kind_ == TKind::Zero) return Zero(negative);
    // Long division, one quotient bit a step: the ratio of the mantissas lies in (1/2, 2), so
    // 66 bits hold the 64 kept and the rounding bit, and the remainder says whether more follow.
    // The remainder stays below twice the divisor; its 65th bit is `carry`.
    uint64_t remainder = a.Mantissa_;
    bool carry = false;
    TU128 quotient;
    for (int32_t step = 0; step < 66; ++step) {
      const bool bit = carry || remainder >= b.Mantissa_;
      if (bit) remainder -= b.Mantissa_;
      quotient = ShiftLeft(quotient, 1);
      quotient.Lo |= bit ? 1u : 0u;
      carry = (remainder >> 63) != 0;
      remainder <<= 1;
    }
    // The first bit sits at bit 65 and is worth 2^(ea - eb).
    quotient = ShiftLeft(quotient, 62);
    if (carry || remainder != 0) quotient.Lo |= 1;
    int32_t exponent = a.Exponent_ - b.Exponent_;
    if ((quotient.Hi >> 63) == 0) {
      quotient = ShiftLeft(quotient, 1);
      --exponent;
    }
    return Round(negative, exponent, quotient);
  }

  friend constexpr bool operator==(const TExtended& a, const TExtended& b) {
    return (a <=> b) == std::partial_ordering::equivalent;
  }
  friend constexpr std::partial_ordering operator<=>(const TExtended& a, const TExtended& b) {
    if (a.IsNaN() || b.IsNaN()) return std::partial_ordering::unordered;
    const int32_t signA = a.Signum();
    const int32_t signB = b.Signum();
    if (signA != signB) return signA <=> signB;
    if (signA == 0) return std::partial_ordering::equivalent;
    const std::partial_ordering magnitude = CompareMagnitude(a, b);
    return signA > 0 ? magnitude : 0 <=> magnitude;
  }

 private:
  enum class TKind : uint8_t { Zero, Finite, Infinite, NaN };

  static constexpr TExtended Zero(bool negative) {
    TExtended x;
    x.Negative_ = negative;
    return x;
  }

  static constexpr TExtended FromMagnitude(bool negative, uint64_t magnitude) {
    TExtended x;
    x.Negative_ = negative;
    if (magnitude == 0) return x;
    const int32_t shift = std::countl_zero(magnitude);
    x.Kind_ = TKind::Finite;
    x.Mantissa_ = magnitude << shift;
    x.Exponent_ = 63 - shift;
    return x;
  }

  // An IEEE binary float or double given by its bits, its fraction width and exponent width.
  static constexpr TExtended FromBinary(uint64_t bits, int32_t fractionBits, int32_t exponentBits) {
    const int32_t bias = (1 << (exponentBits - 1)) - 1;
    const bool negative = ((bits >> (fractionBits + exponentBits)) & 1) != 0;
    const int32_t biased =
        static_cast<int32_t>((bits >> fractionBits) & ((uint64_t{1} << exponentBits) - 1));
    const uint64_t fraction = bits & ((uint64_t{1} << fractionBits) - 1);
    if (biased == (1 << exponentBits) - 1) return fraction == 0 ? Infinity(negative) : NaN();
    if (biased == 0) {
      if (fraction == 0) return Zero(negative);
      TExtended x = FromMagnitude(negative, fraction);
      x.Exponent_ += 1 - bias - fractionBits;
      return x;
    }
    TExtended x = FromMagnitude(negative, fraction | (uint64_t{1} << fractionBits));
    x.Exponent_ = biased - bias;
    return x;
  }

  // Rounds to an IEEE binary format (float or double) and returns its bits.
  constexpr uint64_t ToBinary(int32_t fractionBits, int32_t exponentBits) const {
    const int32_t bias = (1 << (exponentBits - 1)) - 1;
    const uint64_t sign = uint64_t{Negative_ ? 1u : 0u} << (fractionBits + exponentBits);
    const uint64_t allOnes = (uint64_t{1} << exponentBits) - 1;
    switch (Kind_) {
      case TKind::Zero:
        return sign;
      case TKind::Infinite:
        return sign | (allOnes << fractionBits);
      case TKind::NaN:
        return sign | (allOnes << fractionBits) | (uint64_t{1} << (fractionBits - 1));
      case TKind::Finite:
        break;
    }
    const TExtended r =
        RoundTo(Negative_, Exponent_, {Mantissa_, 0}, fractionBits + 1, 1 - bias, bias);
    if (r.Kind_ == TKind::Infinite) return sign | (allOnes << fractionBits);
    if (r.Kind_ == TKind::Zero) return sign;
    const int32_t drop = 63 - fractionBits;
    if (r.Exponent_ < 1 - bias) return sign | (r.Mantissa_ >> (drop + 1 - bias - r.Exponent_));
    const uint64_t fraction = (r.Mantissa_ >> drop) & ((uint64_t{1} << fractionBits) - 1);
    return sign | (static_cast<uint64_t>(r.Exponent_ + bias) << fractionBits) | fraction;
  }

  static constexpr TExtended Round(bool negative, int32_t exponent, extended_detail::TU128 m) {
    return RoundTo(negative, exponent, m, MantissaBits, MinExponent, MaxExponent);
  }

  // Rounds m (bit 127 set, worth 2^exponent) to `precision` bits, to nearest with ties to even,
  // on the grid of a format whose normal exponents run from minExponent to maxExponent: below
  // minExponent fewer bits are kept (gradual underflow), above maxExponent it is infinite.
  static constexpr TExtended RoundTo(bool negative, int32_t exponent, extended_detail::TU128 m,
                                     int32_t precision, int32_t minExponent, int32_t maxExponent) {
    using namespace extended_detail;
    // The bits dropped below the last kept one; at least 64, so the kept part fits 64 bits.
    const int64_t below = exponent < minExponent ? int64_t{minExponent} - exponent : 0;
    const int64_t drop64 = 128 - precision + below;
    const int32_t drop = drop64 > 130 ? 130 : static_cast<int32_t>(drop64);
    uint64_t kept = 0;
    bool roundBit = false;
    bool sticky = false;
    if (drop >= 129) {
      sticky = m.Hi != 0 || m.Lo != 0;
    } else if (drop == 128) {
      roundBit = (m.Hi >> 63) != 0;
      sticky = (m.Hi << 1) != 0 || m.Lo != 0;
    } else {
      kept = ShiftRight(m, drop).Lo;
      roundBit = (ShiftRight(m, drop - 1).Lo & 1) != 0;
      const TU128 low = ShiftLeft(m, 129 - drop);
      sticky = low.Hi != 0 || low.Lo != 0;
    }
    // The weight of the last kept bit.
    int64_t quantum = int64_t{exponent} - 127 + drop64;
    if (roundBit && (sticky || (kept & 1) != 0)) {
      ++kept;
      // A carry out of 64 bits; any smaller carry is taken up by the normalising below.
      if (kept == 0) {
        kept = uint64_t{1} << 63;
        ++quantum;
      }
    }
    if (kept == 0) return Zero(negative);
    const int32_t top = 63 - std::countl_zero(kept);
    const int64_t resultExponent = quantum + top;
    if (resultExponent > maxExponent) return Infinity(negative);
    TExtended x;
    x.Kind_ = TKind::Finite;
    x.Negative_ = negative;
    x.Mantissa_ = kept << (63 - top);
    x.Exponent_ = static_cast<int32_t>(resultExponent);
    return x;
  }

  static constexpr TExtended AddSigned(const TExtended& a, const TExtended& b, bool bNegative) {
    using namespace extended_detail;
    if (a.IsNaN() || b.IsNaN()) return NaN();
    if (a.IsInfinite() || b.IsInfinite()) {
      if (a.IsInfinite() && b.IsInfinite() && a.Negative_ != bNegative) return NaN();
      return a.IsInfinite() ? a : Infinity(bNegative);
    }
    if (b.Kind_ == TKind::Zero) {
      // x + 0 is x, but -0 + +0 is +0 under rounding to nearest.
      if (a.Kind_ == TKind::Zero) return Zero(a.Negative_ && bNegative);
      return a;
    }
    if (a.Kind_ == TKind::Zero) {
      TExtended x = b;
      x.Negative_ = bNegative;
      return x;
    }
    // Larger magnitude first; bit 126 of each holds its leading bit, leaving room for a carry.
    const bool swap = CompareMagnitude(a, b) == std::partial_ordering::less;
    const TExtended& big = swap ? b : a;
    const TExtended& small = swap ? a : b;
    const bool bigNegative = swap ? bNegative : a.Negative_;
    const bool smallNegative = swap ? a.Negative_ : bNegative;
    const TU128 x = {big.Mantissa_ >> 1, big.Mantissa_ << 63};
    const int64_t gap = int64_t{big.Exponent_} - small.Exponent_;
    const TU128 y = ShiftRightJam({small.Mantissa_ >> 1, small.Mantissa_ << 63},
                                  gap > 130 ? 130 : static_cast<int32_t>(gap));
    TU128 sum = bigNegative == smallNegative ? Add(x, y) : Sub(x, y);
    if (sum.Hi == 0 && sum.Lo == 0) return Zero(false);
    const int32_t shift = LeadingZeros(sum);
    sum = ShiftLeft(sum, shift);
    return Round(bigNegative, big.Exponent_ + 1 - shift, sum);
  }

  static constexpr std::partial_ordering CompareMagnitude(const TExtended& a, const TExtended& b) {
    const auto rank = [](const TExtended& x) {
      return x.Kind_ == TKind::Zero ? 0 : x.Kind_ == TKind::Finite ? 1 : 2;
    };
    if (rank(a) != rank(b) || rank(a) != 1) return rank(a) <=> rank(b);
    if (a.Exponent_ != b.Exponent_) return a.Exponent_ <=> b.Exponent_;
    return a.Mantissa_ <=> b.Mantissa_;
  }

  constexpr int32_t Signum() const {
    if (Kind_ == TKind::Zero) return 0;
    return Negative_ ? -1 : 1;
  }

  // value = Mantissa_ * 2^(Exponent_ - 63), Mantissa_'s top bit set, for Finite; kept
  // normalised even below the smallest normal exponent, whose values are rounded to the
  // subnormal grid.
  uint64_t Mantissa_ = 0;
  int32_t Exponent_ = 0;
  TKind Kind_ = TKind::Zero;
  bool Negative_ = false;
};

}  // namespace quorvanel
