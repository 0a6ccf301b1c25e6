#ifndef DDSLAYER_FILTER_FILTERLITERALS_H
#define DDSLAYER_FILTER_FILTERLITERALS_H

// Literals of filter expressions and of their parameters: numbers, strings,
// and the check that a member meets a value of its own kind.
#include "FilterNodes.h"

#include <string>

namespace OpenDDS {
namespace DCPS {

/// An integer (decimal or 0x hexadecimal, with an optional sign) as a 64-bit
/// integer, or a decimal floating-point number as a double; false otherwise.
bool parse_number(const std::string& text, Value& value);

/// The value of a parameter's text: a quoted string, a number, or else the
/// bare text as a string.
Value parse_parameter(const std::string& text);

/// Throws FilterError when `value` (described as `what`) is a string and the
/// member of `constant` a number, or the other way round.
void check_literal_kind(const FilterExpression::Constant& constant, const Value& value, const std::string& what);

} // namespace DCPS
} // namespace OpenDDS

#endif
