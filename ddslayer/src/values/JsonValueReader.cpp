#include "dds/DCPS/JsonValueReader.h"

#include <locale.h>
#include <stdlib.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

namespace OpenDDS {
namespace DCPS {

JsonTokens::JsonTokens()
{
  // Room for a struct of a few dozen members without growing.
  tokens_.reserve(64);
  text_.reserve(256);
}

JsonTokens::Token& JsonTokens::add(Kind kind)
{
  tokens_.push_back(Token());
  tokens_.back().kind = kind;
  return tokens_.back();
}

void JsonTokens::add_text(Kind kind, const char* str, size_t length)
{
  Token& token = add(kind);
  token.text_begin = text_.size();
  token.text_size = length;
  text_.append(str, length);
  text_.push_back('\0');
}

bool JsonTokens::Bool(bool b)
{
  add(BOOLEAN).boolean = b;
  return true;
}

bool JsonTokens::Int64(int64_t i)
{
  if (i >= 0) {
    return Uint64(static_cast<uint64_t>(i));
  }
  Token& token = add(INTEGER);
  token.negative = true;
  token.negative_value = i;
  return true;
}

bool JsonTokens::Uint64(uint64_t u)
{
  add(INTEGER).magnitude = u;
  return true;
}

bool JsonTokens::Double(double d)
{
  add(DOUBLE).real = d;
  return true;
}

// RapidJSON's own conversions are either not exact (its default) or, with
// full precision, wrong for a zero with a large exponent ("0e308" gives
// 1.9e289). The C library's conversion in the C locale is exact; the text
// is a number RapidJSON has checked, NUL-terminated.
bool JsonTokens::RawNumber(const char* str, rapidjson::SizeType, bool)
{
  if (std::strpbrk(str, ".eE") == nullptr) {
    // Integers beyond 64 bits go on as doubles, as RapidJSON gives them.
    errno = 0;
    if (str[0] == '-') {
      const long long value = std::strtoll(str, nullptr, 10);
      if (errno == 0) {
        return Int64(value);
      }
    } else {
      const unsigned long long value = std::strtoull(str, nullptr, 10);
      if (errno == 0) {
        return Uint64(value);
      }
    }
  }
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  const double value = strtod_l(str, nullptr, c_locale);
  // A number beyond the doubles is refused, as RapidJSON refuses it.
  return !std::isinf(value) && Double(value);
}

bool JsonTokenReader::take(JsonTokens::Kind kind)
{
  if (peek().kind != kind) {
    return false;
  }
  ++next_;
  return true;
}

bool JsonTokenReader::skip_value()
{
  size_t depth = 0;
  do {
    switch (peek().kind) {
    case JsonTokens::START_OBJECT:
    case JsonTokens::START_ARRAY:
      ++depth;
      break;
    case JsonTokens::END_OBJECT:
    case JsonTokens::END_ARRAY:
      if (depth == 0) {
        return false;
      }
      --depth;
      break;
    case JsonTokens::END_OF_TEXT:
    case JsonTokens::ERROR:
      return false;
    case JsonTokens::KEY:
      if (depth == 0) {
        return false;
      }
      break;
    default:
      break;
    }
    ++next_;
  } while (depth != 0);
  return true;
}

bool JsonTokenReader::begin_struct(Extensibility)
{
  if (!take(JsonTokens::START_OBJECT)) {
    return false;
  }
  ++depth_;
  return true;
}

bool JsonTokenReader::members_remaining()
{
  return peek().kind == JsonTokens::KEY;
}

bool JsonTokenReader::begin_struct_member(XTypes::MemberId& member_id, const MemberHelper& helper)
{
  while (peek().kind == JsonTokens::KEY) {
    const JsonTokens::Token& key = peek();
    const char* const name = tokens_.text(key);
    ++next_;
    // A name with a NUL inside matches no member, not the part before the NUL.
    if (std::strlen(name) == key.text_size && helper.get_value(member_id, name)) {
      return true;
    }
    if (!skip_value()) {
      return false;
    }
    if (peek().kind != JsonTokens::KEY) {
      member_id = unknown_member_id;
      return true;
    }
  }
  return false;
}

bool JsonTokenReader::end_struct_member()
{
  return true;
}

bool JsonTokenReader::end_struct()
{
  if (!take(JsonTokens::END_OBJECT)) {
    return false;
  }
  // The outermost object ends the text.
  return --depth_ != 0 || peek().kind == JsonTokens::END_OF_TEXT;
}

template <typename T>
bool JsonTokenReader::read_integer(T& value)
{
  const JsonTokens::Token& token = peek();
  if (token.kind != JsonTokens::INTEGER) {
    return false;
  }
  if (token.negative) {
    if constexpr (std::is_signed<T>::value) {
      if (token.negative_value < std::numeric_limits<T>::min()) {
        return false;
      }
      value = static_cast<T>(token.negative_value);
    } else {
      return false;
    }
  } else {
    if (token.magnitude > static_cast<uint64_t>(std::numeric_limits<T>::max())) {
      return false;
    }
    value = static_cast<T>(token.magnitude);
  }
  ++next_;
  return true;
}

namespace {

// Converts a number to a floating-point member: false when it rounds to
// infinity there. A float is rounded from the double, which holds the
// nearest double of the text.
template <typename T>
bool to_real(double real, T& value)
{
  if constexpr (std::is_same<T, float>::value) {
    // FLT_MAX and half a unit in its last place: at or beyond it a double
    // rounds to infinity as a float.
    constexpr double float_overflow = 0x1.ffffffp127;
    if (!(std::fabs(real) < float_overflow)) {
      return false;
    }
  }
  value = static_cast<T>(real);
  return true;
}

} // namespace

template <typename T>
bool JsonTokenReader::read_real(T& value)
{
  const JsonTokens::Token& token = peek();
  bool converted = false;
  if (token.kind == JsonTokens::DOUBLE) {
    converted = to_real(token.real, value);
  } else if (token.kind == JsonTokens::INTEGER) {
    // Straight from the integer, rounded once.
    value = token.negative ? static_cast<T>(token.negative_value) : static_cast<T>(token.magnitude);
    converted = true;
  }
  if (!converted) {
    return false;
  }
  ++next_;
  return true;
}

bool JsonTokenReader::read_boolean(bool& value)
{
  if (peek().kind != JsonTokens::BOOLEAN) {
    return false;
  }
  value = peek().boolean;
  ++next_;
  return true;
}

bool JsonTokenReader::read_char8(char& value)
{
  const JsonTokens::Token& token = peek();
  if (token.kind != JsonTokens::STRING || token.text_size != 1) {
    return false;
  }
  value = tokens_.text(token)[0];
  ++next_;
  return true;
}

bool JsonTokenReader::read_byte(uint8_t& value) { return read_integer(value); }
bool JsonTokenReader::read_int16(int16_t& value) { return read_integer(value); }
bool JsonTokenReader::read_uint16(uint16_t& value) { return read_integer(value); }
bool JsonTokenReader::read_int32(int32_t& value) { return read_integer(value); }
bool JsonTokenReader::read_uint32(uint32_t& value) { return read_integer(value); }
bool JsonTokenReader::read_int64(int64_t& value) { return read_integer(value); }
bool JsonTokenReader::read_uint64(uint64_t& value) { return read_integer(value); }
bool JsonTokenReader::read_float32(float& value) { return read_real(value); }
bool JsonTokenReader::read_float64(double& value) { return read_real(value); }

} // namespace DCPS
} // namespace OpenDDS
