#pragma once
// The precision helpers of the unit's arithmetic: truncations that saturate instead of overflowing.
#include <cmath>
#include <cstdint>
#include <limits>

// Truncation toward zero into the int32 range; values beyond it give its ends, NaN gives 0.
inline int32_t saturateToInt32(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

// An int32 product or sum taken in 64 bits and held to the int32 range.
inline int32_t saturatedProduct(int32_t a, int32_t b) {
  return saturateToInt32(static_cast<double>(static_cast<int64_t>(a) * b));
}
inline int32_t saturatedSum(int32_t a, int32_t b) {
  return saturateToInt32(static_cast<double>(static_cast<int64_t>(a) + b));
}
