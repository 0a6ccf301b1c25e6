// Bit-pattern text of floating-point values, the encoding of the sensor
// frames.
#ifndef SENSORBENCH_NUMERIC_TO_BINARY_H
#define SENSORBENCH_NUMERIC_TO_BINARY_H

#include <string>

#include "frame_layout.h"

// The IEEE-754 pattern of value as '0'/'1' characters, most significant bit
// (the sign) first, cut after the first min(n, width) characters; n of 0 or
// less gives an empty text. Instances exist for float and double.
template <typename T>
std::string numericToBinary(T value, int n);

extern template std::string numericToBinary<float>(float value, int n);
extern template std::string numericToBinary<double>(double value, int n);

// value truncated toward zero to a whole number, as the speed fields carry
// it (-0.5 gives +0, like an integer would).
double wholeUnits(double value);

// One frame field: quantity * field.scale, rounded to the field's IEEE width,
// as numericToBinary text of field.length characters.
std::string encodeField(const frame_layout::Field& field, double quantity);

#endif
