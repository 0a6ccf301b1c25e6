#include "dds/DCPS/Value.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace OpenDDS {
namespace DCPS {

Value::Value(bool b, bool conversion_preferred)
  : type_(VAL_BOOL), b_(b), conversion_preferred_(conversion_preferred) {}
Value::Value(int i, bool conversion_preferred)
  : type_(VAL_INT), i_(i), conversion_preferred_(conversion_preferred) {}
Value::Value(long l, bool conversion_preferred)
  : type_(VAL_I64), l_(l), conversion_preferred_(conversion_preferred) {}
Value::Value(long long l, bool conversion_preferred)
  : type_(VAL_I64), l_(l), conversion_preferred_(conversion_preferred) {}
Value::Value(double f, bool conversion_preferred)
  : type_(VAL_FLOAT), f_(f), conversion_preferred_(conversion_preferred) {}
Value::Value(const char* s, bool conversion_preferred)
  : type_(VAL_STRING), l_(0), s_(s), conversion_preferred_(conversion_preferred) {}
Value::Value(const std::string& s, bool conversion_preferred)
  : type_(VAL_STRING), l_(0), s_(s), conversion_preferred_(conversion_preferred) {}

namespace {

[[noreturn]] void cannot_convert(const std::string& text, const char* kind)
{
  throw std::runtime_error("Value \"" + text + "\" cannot be converted to " + kind);
}

int64_t parse_integer(const std::string& text, int64_t low, int64_t high, const char* kind)
{
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  const long long parsed = std::strtoll(begin, &end, 10);
  if (end == begin || *end != '\0' || errno == ERANGE || parsed < low || parsed > high) {
    cannot_convert(text, kind);
  }
  return parsed;
}

double parse_double(const std::string& text)
{
  const char* begin = text.c_str();
  char* end = nullptr;
  const double parsed = std::strtod(begin, &end);
  if (end == begin || *end != '\0') {
    cannot_convert(text, "a floating-point number");
  }
  return parsed;
}

bool parse_bool(const std::string& text)
{
  if (text == "true" || text == "TRUE") {
    return true;
  }
  if (text == "false" || text == "FALSE") {
    return false;
  }
  cannot_convert(text, "a boolean");
}

} // namespace

void Value::convert(Type to)
{
  if (to == type_) {
    return;
  }
  if (type_ == VAL_STRING) {
    switch (to) {
    case VAL_BOOL: b_ = parse_bool(s_); break;
    case VAL_INT: i_ = static_cast<int>(parse_integer(s_, INT32_MIN, INT32_MAX, "an integer")); break;
    case VAL_I64: l_ = parse_integer(s_, INT64_MIN, INT64_MAX, "a 64-bit integer"); break;
    case VAL_FLOAT: f_ = parse_double(s_); break;
    case VAL_STRING: break;
    }
    s_.clear();
    type_ = to;
    return;
  }

  // A number: take it at its widest, then narrow it to the kind asked for.
  int64_t integer = 0;
  double floating = 0;
  switch (type_) {
  case VAL_BOOL: integer = b_; floating = b_; break;
  case VAL_INT: integer = i_; floating = i_; break;
  case VAL_I64: integer = l_; floating = static_cast<double>(l_); break;
  case VAL_FLOAT:
    // Outside this range (or NaN) the conversion to an integer is undefined.
    if (to != VAL_BOOL && to != VAL_STRING && !(f_ > -9.2233720368547758e18 && f_ < 9.2233720368547758e18)) {
      cannot_convert(std::to_string(f_), "an integer");
    }
    integer = static_cast<int64_t>(f_);
    floating = f_;
    break;
  case VAL_STRING: break;
  }
  switch (to) {
  case VAL_BOOL: b_ = type_ == VAL_FLOAT ? floating != 0 : integer != 0; break;
  case VAL_INT: i_ = static_cast<int>(integer); break;
  case VAL_I64: l_ = integer; break;
  case VAL_FLOAT: f_ = floating; break;
  case VAL_STRING: {
    std::ostringstream text;
    if (type_ == VAL_FLOAT) {
      text.precision(17);
      text << floating;
    } else if (type_ == VAL_BOOL) {
      text << (b_ ? "true" : "false");
    } else {
      text << integer;
    }
    s_ = text.str();
    break;
  }
  }
  type_ = to;
}

void Value::widen(Value& a, Value& b)
{
  if (a.type_ == b.type_) {
    return;
  }
  if (a.type_ == VAL_STRING) {
    a.convert(b.type_);
  } else if (b.type_ == VAL_STRING) {
    b.convert(a.type_);
  } else if (a.type_ < b.type_) {
    a.convert(b.type_);
  } else {
    b.convert(a.type_);
  }
}

bool Value::operator==(const Value& other) const
{
  if (type_ != other.type_) {
    Value a = *this;
    Value b = other;
    widen(a, b);
    return a == b;
  }
  switch (type_) {
  case VAL_BOOL: return b_ == other.b_;
  case VAL_INT: return i_ == other.i_;
  case VAL_I64: return l_ == other.l_;
  case VAL_FLOAT: return f_ == other.f_;
  case VAL_STRING: return s_ == other.s_;
  }
  return false;
}

bool Value::operator<(const Value& other) const
{
  if (type_ != other.type_) {
    Value a = *this;
    Value b = other;
    widen(a, b);
    return a < b;
  }
  switch (type_) {
  case VAL_BOOL: return b_ < other.b_;
  case VAL_INT: return i_ < other.i_;
  case VAL_I64: return l_ < other.l_;
  case VAL_FLOAT: return f_ < other.f_;
  case VAL_STRING: return s_ < other.s_;
  }
  return false;
}

} // namespace DCPS
} // namespace OpenDDS
