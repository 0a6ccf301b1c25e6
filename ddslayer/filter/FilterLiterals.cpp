#include "FilterLiterals.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace OpenDDS {
namespace DCPS {

namespace {

bool is_digit(char c) {
  return std::isdigit(static_cast<unsigned char>(c));
}

bool is_hex_digit(char c) {
  return std::isxdigit(static_cast<unsigned char>(c));
}

/// Whether `text` is not empty and every character is in the class.
bool all_of_class(const char* text, bool (*in_class)(char)) {
  if (*text == '\0') {
    return false;
  }
  for (; *text; ++text) {
    if (!in_class(*text)) {
      return false;
    }
  }
  return true;
}

/// Digits, an optional '.' and digits, at least one digit in all, then an
/// optional exponent: e or E, an optional sign and digits.
bool is_decimal_real(const char* text) {
  std::size_t digits = 0;
  for (; is_digit(*text); ++text) ++digits;
  if (*text == '.') {
    for (++text; is_digit(*text); ++text) ++digits;
  }
  if (digits == 0) {
    return false;
  }
  if (*text == 'e' || *text == 'E') {
    ++text;
    if (*text == '+' || *text == '-') ++text;
    return all_of_class(text, is_digit);
  }
  return *text == '\0';
}

/// The integer of sign `negative` and magnitude `magnitude`: 64-bit signed
/// where it fits, else unsigned when positive; false when neither holds it.
bool to_integer(bool negative, std::uint64_t magnitude, Value& value) {
  constexpr std::uint64_t int64_max = std::numeric_limits<std::int64_t>::max();
  if (negative) {
    if (magnitude > int64_max + 1) {
      return false;
    }
    // The negation in unsigned arithmetic gives INT64_MIN its bits.
    value = Value(static_cast<long long>(0 - magnitude));
  } else if (magnitude > int64_max) {
    value = Value(static_cast<unsigned long long>(magnitude));
  } else {
    value = Value(static_cast<long long>(magnitude));
  }
  return true;
}

/// The magnitude in `base` of `digits`, which are all digits of that base;
/// false beyond 64 bits.
bool magnitude(const char* digits, int base, std::uint64_t& out) {
  errno = 0;
  out = std::strtoull(digits, nullptr, base);
  return errno != ERANGE;
}

}  // namespace

NumberText parse_number(const std::string& text, Value& value) {
  const char* p = text.c_str();
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') {
    ++p;
  }
  std::uint64_t n = 0;
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    if (!all_of_class(p + 2, is_hex_digit)) {
      return NumberText::MALFORMED;
    }
    return magnitude(p + 2, 16, n) && to_integer(negative, n, value) ? NumberText::NUMBER
                                                                     : NumberText::OUT_OF_RANGE;
  }
  if (all_of_class(p, is_digit) && magnitude(p, 10, n) && to_integer(negative, n, value)) {
    return NumberText::NUMBER;
  }
  // A decimal integer beyond 64 bits is a real number like any other.
  if (!is_decimal_real(p)) {
    return NumberText::MALFORMED;
  }
  // ERANGE also marks a result in the subnormal range or rounded to zero,
  // which is the nearest double all the same.
  const double real = std::strtod(text.c_str(), nullptr);
  if (std::isinf(real)) {
    return NumberText::OUT_OF_RANGE;
  }
  value = Value(real);
  return NumberText::NUMBER;
}

bool parse_parameter(const std::string& text, Value& value) {
  if (text.size() >= 2 && text.front() == '\'' && text.back() == '\'') {
    value = Value(text.substr(1, text.size() - 2));
    return true;
  }
  // Space around a number is no part of it, as in an expression.
  const std::size_t begin = text.find_first_not_of(" \t\n\r\f\v");
  const std::size_t end = text.find_last_not_of(" \t\n\r\f\v");
  const std::string number =
      begin == std::string::npos ? std::string() : text.substr(begin, end - begin + 1);
  switch (parse_number(number, value)) {
    case NumberText::NUMBER:
      return true;
    case NumberText::OUT_OF_RANGE:
      return false;
    case NumberText::MALFORMED:
      break;
  }
  value = Value(text);
  return true;
}

void check_literal_kind(const FilterExpression::Constant& constant, const Value& value,
                        const std::string& what) {
  const bool text = is_text(value.type());
  if (text != is_text(constant.member_kind)) {
    throw FilterError(what + " at offset " + std::to_string(constant.offset) + " is a " +
                      (text ? "string" : "number") + ", but '" + constant.member + "' is a " +
                      (text ? "number" : "string"));
  }
}

}  // namespace DCPS
}  // namespace OpenDDS
