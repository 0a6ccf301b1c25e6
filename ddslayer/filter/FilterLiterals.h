#ifndef DDSLAYER_FILTER_FILTERLITERALS_H
#define DDSLAYER_FILTER_FILTERLITERALS_H

// Literals of filter expressions and of their parameters: numbers, strings,
// and the check that a member meets a value of its own kind.
#include "FilterNodes.h"

#include <string>

namespace OpenDDS {
namespace DCPS {

enum class NumberText { NUMBER, OUT_OF_RANGE, MALFORMED };

/// Reads a number of the filter language into `value`, each with an
/// optional sign: an integer, decimal (leading zeros included) or 0x
/// hexadecimal, as a 64-bit integer, or from 2^63 to 2^64 - 1 as an
/// unsigned one; a decimal number with a fraction or an exponent, or a
/// decimal integer beyond 64 bits, as the nearest double (subnormal or
/// zero when that small). OUT_OF_RANGE: a hexadecimal integer beyond 64
/// bits, or a number beyond the largest double.
NumberText parse_number(const std::string& text, Value& value);

/// The value of a parameter's text: a quoted string, a number, or else the
/// bare text as a string; false for a number out of range.
bool parse_parameter(const std::string& text, Value& value);

/// Throws FilterError when `value` (described as `what`) is a string and the
/// member of `constant` a number, or the other way round.
void check_literal_kind(const FilterExpression::Constant& constant, const Value& value,
                        const std::string& what);

}  // namespace DCPS
}  // namespace OpenDDS

#endif
