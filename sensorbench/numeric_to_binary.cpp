#include "numeric_to_binary.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

namespace {

template <typename T>
using BitsOf = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;

// Rounds to float; a value beyond float's range becomes an infinity of its
// sign instead of an undefined conversion.
float toFloat(double value) {
  constexpr float INF = std::numeric_limits<float>::infinity();
  if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) {
    return std::signbit(value) ? -INF : INF;
  }
  return static_cast<float>(value);
}

}  // namespace

template <typename T>
std::string numericToBinary(T value, int n) {
  static_assert(std::is_floating_point_v<T>, "floating-point values only");
  using Bits = BitsOf<T>;
  static_assert(sizeof(Bits) == sizeof(T), "pattern width matches the type");
  constexpr int WIDTH = static_cast<int>(sizeof(T) * 8);

  Bits bits;
  std::memcpy(&bits, &value, sizeof bits);
  const int count = std::clamp(n, 0, WIDTH);
  std::string text(static_cast<std::size_t>(count), '0');
  for (int i = 0; i < count; ++i) {
    if ((bits >> (WIDTH - 1 - i)) & 1U) text[static_cast<std::size_t>(i)] = '1';
  }
  return text;
}

template std::string numericToBinary<float>(float value, int n);
template std::string numericToBinary<double>(double value, int n);

double wholeUnits(double value) {
  return std::trunc(value) + 0.0;
}

std::string encodeField(const frame_layout::Field& field, double quantity) {
  const double scaled = quantity * field.scale;
  if (field.ieee_width == 64) return numericToBinary(scaled, field.length);
  return numericToBinary(toFloat(scaled), field.length);
}
