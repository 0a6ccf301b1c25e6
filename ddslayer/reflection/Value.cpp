#include "dds/DCPS/Value.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace OpenDDS {
namespace DCPS {

Value::Value(const char* s, bool conversion_preferred)
    : type_(VAL_STRING), s_(nullptr), conversion_preferred_(conversion_preferred) {
  set_string(s);
}

Value::Value(const std::string& s, bool conversion_preferred)
    : Value(s.c_str(), conversion_preferred) {}

// The union is copied as bytes: whichever member is active, all of it moves.
Value::Value(const Value& other)
    : type_(other.type_), conversion_preferred_(other.conversion_preferred_) {
  std::memcpy(&l_, &other.l_, sizeof l_);
  if (type_ == VAL_STRING) {
    s_ = nullptr;
    set_string(other.s_);
  }
}

Value::Value(Value&& other) noexcept
    : type_(other.type_), conversion_preferred_(other.conversion_preferred_) {
  std::memcpy(&l_, &other.l_, sizeof l_);
  if (type_ == VAL_STRING) {
    other.type_ = VAL_INT;  // the text is ours now
  }
}

Value& Value::operator=(Value other) noexcept {
  swap(other);
  return *this;
}

void Value::swap(Value& other) noexcept {
  std::swap(type_, other.type_);
  unsigned char bytes[sizeof l_];
  std::memcpy(bytes, &l_, sizeof l_);
  std::memcpy(&l_, &other.l_, sizeof l_);
  std::memcpy(&other.l_, bytes, sizeof l_);
  std::swap(conversion_preferred_, other.conversion_preferred_);
}

void Value::set_string(const char* text) {
  const size_t length = std::strlen(text);
  char* copy = new char[length + 1];
  std::memcpy(copy, text, length + 1);
  s_ = copy;
}

namespace {

[[noreturn]] void cannot_convert(const std::string& text, const char* kind) {
  throw std::runtime_error("Value \"" + text + "\" cannot be converted to " + kind);
}

int64_t parse_integer(const std::string& text, int64_t low, int64_t high, const char* kind) {
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  const long long parsed = std::strtoll(begin, &end, 10);
  if (end == begin || *end != '\0' || errno == ERANGE || parsed < low || parsed > high) {
    cannot_convert(text, kind);
  }
  return parsed;
}

uint64_t parse_unsigned(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  const unsigned long long parsed = std::strtoull(begin, &end, 10);
  if (end == begin || *end != '\0' || errno == ERANGE || text.find('-') != std::string::npos) {
    cannot_convert(text, "an unsigned 64-bit integer");
  }
  return parsed;
}

double parse_double(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  const double parsed = std::strtod(begin, &end);
  if (end == begin || *end != '\0') {
    cannot_convert(text, "a floating-point number");
  }
  return parsed;
}

bool parse_bool(const std::string& text) {
  if (text == "true" || text == "TRUE") {
    return true;
  }
  if (text == "false" || text == "FALSE") {
    return false;
  }
  cannot_convert(text, "a boolean");
}

}  // namespace

void Value::convert(Type to) {
  if (to == type_) {
    return;
  }
  if (type_ == VAL_STRING) {
    Value number(0);
    switch (to) {
      case VAL_BOOL:
        number = Value(parse_bool(s_));
        break;
      case VAL_INT:
        number = Value(static_cast<int>(parse_integer(s_, INT32_MIN, INT32_MAX, "an integer")));
        break;
      case VAL_I64:
        number =
            Value(static_cast<long>(parse_integer(s_, INT64_MIN, INT64_MAX, "a 64-bit integer")));
        break;
      case VAL_UI64:
        number = Value(static_cast<unsigned long>(parse_unsigned(s_)));
        break;
      case VAL_FLOAT:
        number = Value(parse_double(s_));
        break;
      case VAL_STRING:
        break;
    }
    number.conversion_preferred_ = conversion_preferred_;
    swap(number);
    return;
  }

  // A number: held as a signed or an unsigned integer, or a double.
  if (type_ == VAL_FLOAT && to != VAL_BOOL && to != VAL_STRING) {
    // Outside this range (or NaN) the conversion to an integer is undefined.
    const double low = to == VAL_UI64 ? -1.0 : -9.2233720368547758e18;
    const double high = to == VAL_UI64 ? 1.8446744073709552e19 : 9.2233720368547758e18;
    if (!(f_ > low && f_ < high)) {
      cannot_convert(std::to_string(f_), "an integer");
    }
  }
  int64_t integer = 0;
  uint64_t unsigned_integer = 0;
  double floating = 0;
  switch (type_) {
    case VAL_BOOL:
      integer = b_;
      unsigned_integer = b_;
      floating = b_;
      break;
    case VAL_INT:
      integer = i_;
      unsigned_integer = static_cast<uint64_t>(i_);
      floating = i_;
      break;
    case VAL_I64:
      integer = l_;
      unsigned_integer = static_cast<uint64_t>(l_);
      floating = static_cast<double>(l_);
      break;
    case VAL_UI64:
      integer = static_cast<int64_t>(u_);
      unsigned_integer = u_;
      floating = static_cast<double>(u_);
      break;
    case VAL_FLOAT:
      if (to == VAL_UI64) {
        unsigned_integer = static_cast<uint64_t>(f_);
      } else if (to != VAL_BOOL && to != VAL_STRING) {
        integer = static_cast<int64_t>(f_);
      }
      floating = f_;
      break;
    case VAL_STRING:
      break;
  }
  switch (to) {
    case VAL_BOOL:
      b_ = type_ == VAL_FLOAT ? floating != 0 : unsigned_integer != 0;
      break;
    case VAL_INT:
      i_ = static_cast<int>(integer);
      break;
    case VAL_I64:
      l_ = integer;
      break;
    case VAL_UI64:
      u_ = unsigned_integer;
      break;
    case VAL_FLOAT:
      f_ = floating;
      break;
    case VAL_STRING: {
      std::ostringstream text;
      if (type_ == VAL_FLOAT) {
        text.precision(17);
        text << floating;
      } else if (type_ == VAL_BOOL) {
        text << (b_ ? "true" : "false");
      } else if (type_ == VAL_UI64) {
        text << unsigned_integer;
      } else {
        text << integer;
      }
      set_string(text.str().c_str());
      break;
    }
  }
  type_ = to;
}

namespace {

/// Whether a is a negative signed integer met by an unsigned one, which no
/// common kind holds both of.
bool negative_against_unsigned(const Value& a, const Value& b) {
  return b.type() == Value::VAL_UI64 && ((a.type() == Value::VAL_INT && a.as_int() < 0) ||
                                         (a.type() == Value::VAL_I64 && a.as_int64() < 0));
}

bool is_integer(const Value& v) {
  return v.type() == Value::VAL_INT || v.type() == Value::VAL_I64 || v.type() == Value::VAL_UI64;
}

enum class Order { LESS, EQUAL, GREATER, UNORDERED };

template <typename I>
Order order_of(I a, I b) {
  return a < b ? Order::LESS : b < a ? Order::GREATER : Order::EQUAL;
}

/// The order of integer `i` against `d` without rounding either: a double
/// at or beyond 2^63 (2^64 unsigned) is beyond every integer, and within
/// that range its whole part is held exactly by the integer type.
template <typename I>
Order exact_order(I i, double d) {
  const double limit = std::is_signed<I>::value ? 9223372036854775808.0 : 18446744073709551616.0;
  const double low = std::is_signed<I>::value ? -limit : 0.0;
  if (std::isnan(d)) {
    return Order::UNORDERED;
  }
  if (d >= limit) {
    return Order::LESS;
  }
  if (d < low) {
    return Order::GREATER;
  }
  const double whole = std::trunc(d);
  const Order by_whole = order_of(i, static_cast<I>(whole));
  return by_whole != Order::EQUAL ? by_whole : order_of(whole, d);
}

Order exact_order(const Value& integer, double d) {
  switch (integer.type()) {
    case Value::VAL_INT:
      return exact_order<int64_t>(integer.as_int(), d);
    case Value::VAL_I64:
      return exact_order<int64_t>(integer.as_int64(), d);
    default:
      return exact_order<uint64_t>(integer.as_uint64(), d);
  }
}

/// The order of `a` against `b` when one is an integer and the other a
/// double.
Order mixed_order(const Value& a, const Value& b) {
  if (is_integer(a)) {
    return exact_order(a, b.as_double());
  }
  switch (exact_order(b, a.as_double())) {
    case Order::LESS:
      return Order::GREATER;
    case Order::GREATER:
      return Order::LESS;
    case Order::EQUAL:
      return Order::EQUAL;
    case Order::UNORDERED:
      break;
  }
  return Order::UNORDERED;
}

bool integer_meets_double(const Value& a, const Value& b) {
  return (is_integer(a) && b.type() == Value::VAL_FLOAT) ||
         (a.type() == Value::VAL_FLOAT && is_integer(b));
}

}  // namespace

void Value::widen(Value& a, Value& b) {
  if (a.type_ == b.type_) {
    return;
  }
  if (a.type_ == VAL_STRING) {
    a.convert(b.type_);
  } else if (b.type_ == VAL_STRING) {
    b.convert(a.type_);
  } else if (negative_against_unsigned(a, b) || negative_against_unsigned(b, a)) {
    // No integer kind holds both: their order survives as doubles.
    a.convert(VAL_FLOAT);
    b.convert(VAL_FLOAT);
  } else if (a.type_ < b.type_) {
    a.convert(b.type_);
  } else {
    b.convert(a.type_);
  }
}

bool Value::operator==(const Value& other) const {
  if (negative_against_unsigned(*this, other) || negative_against_unsigned(other, *this)) {
    return false;
  }
  if (integer_meets_double(*this, other)) {
    return mixed_order(*this, other) == Order::EQUAL;
  }
  if (type_ != other.type_) {
    Value a = *this;
    Value b = other;
    widen(a, b);
    return a == b;
  }
  switch (type_) {
    case VAL_BOOL:
      return b_ == other.b_;
    case VAL_INT:
      return i_ == other.i_;
    case VAL_I64:
      return l_ == other.l_;
    case VAL_UI64:
      return u_ == other.u_;
    case VAL_FLOAT:
      return f_ == other.f_;
    case VAL_STRING:
      return std::strcmp(s_, other.s_) == 0;
  }
  return false;
}

bool Value::operator<(const Value& other) const {
  if (negative_against_unsigned(*this, other)) {
    return true;
  }
  if (negative_against_unsigned(other, *this)) {
    return false;
  }
  if (integer_meets_double(*this, other)) {
    return mixed_order(*this, other) == Order::LESS;
  }
  if (type_ != other.type_) {
    Value a = *this;
    Value b = other;
    widen(a, b);
    return a < b;
  }
  switch (type_) {
    case VAL_BOOL:
      return b_ < other.b_;
    case VAL_INT:
      return i_ < other.i_;
    case VAL_I64:
      return l_ < other.l_;
    case VAL_UI64:
      return u_ < other.u_;
    case VAL_FLOAT:
      return f_ < other.f_;
    case VAL_STRING:
      return std::strcmp(s_, other.s_) < 0;
  }
  return false;
}

}  // namespace DCPS
}  // namespace OpenDDS
