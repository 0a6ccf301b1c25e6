#include "FilterLiterals.h"

#include <cerrno>
#include <cstdlib>

namespace OpenDDS {
namespace DCPS {

bool parse_number(const std::string& text, Value& value)
{
  if (text.empty()) {
    return false;
  }
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  const long long integer = std::strtoll(begin, &end, 0);
  if (*end == '\0' && errno == 0) {
    value = Value(integer);
    return true;
  }
  // strtod also reads "inf", "nan" and hexadecimal floats: none is a literal here.
  if (text.find_first_of("xXiInN") != std::string::npos) {
    return false;
  }
  errno = 0;
  const double real = std::strtod(begin, &end);
  if (*end == '\0' && errno == 0) {
    value = Value(real);
    return true;
  }
  return false;
}

Value parse_parameter(const std::string& text)
{
  if (text.size() >= 2 && text.front() == '\'' && text.back() == '\'') {
    return Value(text.substr(1, text.size() - 2));
  }
  Value number(0);
  return parse_number(text, number) ? number : Value(text);
}

void check_literal_kind(const FilterExpression::Constant& constant, const Value& value, const std::string& what)
{
  const bool text = is_text(value.type());
  if (text != is_text(constant.member_kind)) {
    throw FilterError(what + " at offset " + std::to_string(constant.offset) + " is a "
                      + (text ? "string" : "number") + ", but '" + constant.member + "' is a "
                      + (text ? "number" : "string"));
  }
}

} // namespace DCPS
} // namespace OpenDDS
