// Truncation toward zero of computed coordinates and angles. Values that come
// from the links may be anything (NaN, 1e300), and converting those to an
// integer is undefined; here they saturate instead.
#ifndef TRUNCATION_H
#define TRUNCATION_H

#include <cmath>
#include <cstdint>

// Far outside any screen, yet small enough for the painter's arithmetic.
constexpr std::int32_t PIXEL_LIMIT = 1 << 20;

// value truncated toward zero, limited to [-limit, limit]; NaN gives 0.
inline std::int32_t truncate_within(double value, std::int32_t limit) {
  if (std::isnan(value)) return 0;
  if (value >= limit) return limit;
  if (value <= -limit) return -limit;
  return static_cast<std::int32_t>(value);
}

inline std::int32_t truncate_to_pixel(double value) {
  return truncate_within(value, PIXEL_LIMIT);
}

#endif
