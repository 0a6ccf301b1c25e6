#include "dds/DCPS/JsonValueReader.h"

#include <locale.h>
#include <stdlib.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>
#include <type_traits>

namespace OpenDDS {
namespace DCPS {

bool JsonNumber::Int64(int64_t i) {
  if (i >= 0) {
    return Uint64(static_cast<uint64_t>(i));
  }
  kind = INTEGER;
  negative = true;
  negative_value = i;
  return true;
}

bool JsonNumber::Uint64(uint64_t u) {
  kind = INTEGER;
  negative = false;
  magnitude = u;
  return true;
}

bool JsonNumber::Double(double d) {
  kind = REAL;
  real = d;
  return true;
}

namespace {

// The nearest double of a number beyond the doubles' normal range: zero
// when it is too small for any, refused when too large. The C library
// converts exactly, from a NUL-terminated copy; the C locale keeps the
// decimal point a point.
bool out_of_range_double(const char* str, const char* end, double& value) {
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  const std::string text(str, end);
  value = strtod_l(text.c_str(), nullptr, c_locale);
  return !std::isinf(value);
}

// Byte by byte: numbers are short.
bool is_integer(const char* str, const char* end) {
  for (; str != end; ++str) {
    if (*str == '.' || *str == 'e' || *str == 'E') {
      return false;
    }
  }
  return true;
}

}  // namespace

// The text is a number RapidJSON has checked, where it stands in the input.
// from_chars converts exactly and whatever the locale.
bool JsonNumber::RawNumber(const char* str, rapidjson::SizeType length, bool) {
  const char* const end = str + length;
  if (is_integer(str, end)) {
    // Integers beyond 64 bits go on as doubles, as RapidJSON gives them.
    if (str[0] == '-') {
      int64_t i = 0;
      if (std::from_chars(str, end, i).ec == std::errc()) {
        return Int64(i);
      }
    } else {
      uint64_t u = 0;
      if (std::from_chars(str, end, u).ec == std::errc()) {
        return Uint64(u);
      }
    }
  }
  double d = 0;
  const std::errc ec = std::from_chars(str, end, d).ec;
  if (ec == std::errc::result_out_of_range) {
    return out_of_range_double(str, end, d) && Double(d);
  }
  return ec == std::errc() && Double(d);
}

bool JsonScalar::Bool(bool b) {
  kind = BOOLEAN;
  boolean = b;
  return true;
}

bool JsonScalar::String(const char* str, rapidjson::SizeType length, bool) {
  if (length != 1) {
    return false;
  }
  kind = CHAR;
  character = str[0];
  return true;
}

namespace {

template <typename T>
bool to_integer(const JsonNumber& number, T& value) {
  if (number.kind != JsonNumber::INTEGER) {
    return false;
  }
  if (number.negative) {
    if constexpr (std::is_signed<T>::value) {
      if (number.negative_value < std::numeric_limits<T>::min()) {
        return false;
      }
      value = static_cast<T>(number.negative_value);
      return true;
    } else {
      return false;
    }
  }
  if (number.magnitude > static_cast<uint64_t>(std::numeric_limits<T>::max())) {
    return false;
  }
  value = static_cast<T>(number.magnitude);
  return true;
}

// A double holds the nearest double of the text; a float is rounded from
// it, and refused when it rounds to infinity. An integer converts straight
// to the member's type, rounded once.
template <typename T>
bool to_real(const JsonNumber& number, T& value) {
  if (number.kind == JsonNumber::INTEGER) {
    value =
        number.negative ? static_cast<T>(number.negative_value) : static_cast<T>(number.magnitude);
    return true;
  }
  if constexpr (std::is_same<T, float>::value) {
    // FLT_MAX and half a unit in its last place: at or beyond it a double
    // rounds to infinity as a float.
    constexpr double float_overflow = 0x1.ffffffp127;
    if (!(std::fabs(number.real) < float_overflow)) {
      return false;
    }
  }
  value = static_cast<T>(number.real);
  return true;
}

}  // namespace

bool from_json_number(const JsonNumber& number, uint8_t& value) {
  return to_integer(number, value);
}
bool from_json_number(const JsonNumber& number, int16_t& value) {
  return to_integer(number, value);
}
bool from_json_number(const JsonNumber& number, uint16_t& value) {
  return to_integer(number, value);
}
bool from_json_number(const JsonNumber& number, int32_t& value) {
  return to_integer(number, value);
}
bool from_json_number(const JsonNumber& number, uint32_t& value) {
  return to_integer(number, value);
}
bool from_json_number(const JsonNumber& number, int64_t& value) {
  return to_integer(number, value);
}
bool from_json_number(const JsonNumber& number, uint64_t& value) {
  return to_integer(number, value);
}
bool from_json_number(const JsonNumber& number, float& value) {
  return to_real(number, value);
}
bool from_json_number(const JsonNumber& number, double& value) {
  return to_real(number, value);
}

}  // namespace DCPS
}  // namespace OpenDDS
