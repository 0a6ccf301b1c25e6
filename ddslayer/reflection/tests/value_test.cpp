// Filter values: kinds, conversions, widening and the comparisons across kinds.
#include "dds/DCPS/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

using OpenDDS::DCPS::Value;

// The literal's suffix picks the constructor overload. long and long long are both stored as
// VAL_I64, and their unsigned forms as VAL_UI64, so the platform's spelling of int64_t makes no
// difference to the kind.
TEST(ReflectionValue, ConstructorsGiveTheirKinds) {
  EXPECT_EQ(Value(true).type(), Value::VAL_BOOL);
  EXPECT_EQ(Value(-5).type(), Value::VAL_INT);
  EXPECT_EQ(Value(-5L).type(), Value::VAL_I64);
  EXPECT_EQ(Value(-5LL).type(), Value::VAL_I64);
  EXPECT_EQ(Value(5UL).type(), Value::VAL_UI64);
  EXPECT_EQ(Value(5ULL).as_uint64(), 5u);
  EXPECT_EQ(Value(1.5).type(), Value::VAL_FLOAT);
  EXPECT_EQ(Value("abc").type(), Value::VAL_STRING);
  EXPECT_STREQ(Value(std::string("abc")).as_string(), "abc");
  // 2^40 does not fit in 32 bits, so storing it through the int member would lose it.
  EXPECT_EQ(Value(int64_t(1) << 40).as_int64(), int64_t(1) << 40);
  EXPECT_FALSE(Value(1.5).conversion_preferred());
  EXPECT_TRUE(Value("7", true).conversion_preferred());
}

// Each row gives a on the left and b on the right. Since != and >= are defined as the negations of
// == and <, two expected flags settle all four operators.
TEST(ReflectionValue, ComparisonsAcrossKindsAreExact) {
  struct Case {
    Value a, b;
    bool equal, less;
  };
  // This is 2^40 + 1, whose low 32 bits are 1. Cast to int it becomes 1, so a comparison that
  // narrowed the 64-bit side would wrongly find the two equal.
  const int64_t big = (int64_t(1) << 40) + 1;
  const Case cases[] = {
      {Value(3), Value(3L), true, false},
      {Value(3), Value(3.5), false, true},  // 3.5 is not truncated to 3
      {Value(-1), Value(big), false, true},
      {Value(big), Value(static_cast<int>(big)), false, false},  // no narrowing of the 64-bit side
      {Value(true), Value(1), true, false},
      {Value(2.5), Value("2.5"), true, false},  // text takes the number's kind
      {Value("10"), Value(9), false, false},    // compared as numbers, not as text
      {Value("10"), Value("9"), false, true},   // two texts compare as text
      {Value(std::nan("")), Value(std::nan("")), false, false},
      {Value(0.0), Value(-0.0), true, false},
      {Value(-1), Value(~0UL), false, true},  // a negative number is below every unsigned one
      {Value(~0UL), Value(-1L), false, false},
      {Value(5UL), Value(5), true, false},
      {Value(~0UL), Value("18446744073709551615"), true, false},
      // An integer and a double compare exactly, beyond 2^53 and at 2^63 and 2^64.
      {Value(9007199254740993L), Value(9007199254740992.0), false, false},
      {Value(9007199254740992.0), Value(9007199254740993L), false, true},
      {Value(std::numeric_limits<int64_t>::max()), Value(9223372036854775808.0), false, true},
      {Value(std::numeric_limits<int64_t>::min()), Value(-9223372036854775808.0), true, false},
      {Value(-9223372036854777856.0), Value(std::numeric_limits<int64_t>::min()), false, true},
      {Value(~0UL), Value(18446744073709551616.0), false, true},
      {Value(1UL << 63), Value(9223372036854775808.0), true, false},
      {Value(0UL), Value(-0.5), false, false},
      {Value(-3), Value(-2.5), false, true},
      {Value(-2.5), Value(-2), false, true},
      {Value(7L), Value(std::nan("")), false, false},
      {Value(std::nan("")), Value(7UL), false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a == c.b, c.equal);
    EXPECT_EQ(c.a != c.b, !c.equal);
    EXPECT_EQ(c.a < c.b, c.less);
    EXPECT_EQ(c.a >= c.b, !c.less);
  }
  // Both operators go through < with the operands swapped: 4 > 3.5 is evaluated as 3.5 < 4, and 3L
  // <= 3 as !(3 < 3L).
  EXPECT_TRUE(Value(4) > Value(3.5));
  EXPECT_TRUE(Value(3L) <= Value(3));
}

// One value is carried from kind to kind, each step starting from the last one's result. The text
// made from the double -7.0 has to be "-7" for the following conversion to int to accept it.
TEST(ReflectionValue, ConvertBetweenEveryPairOfKinds) {
  Value v(-7);
  v.convert(Value::VAL_I64);
  EXPECT_EQ(v.as_int64(), -7);
  v.convert(Value::VAL_FLOAT);
  EXPECT_EQ(v.as_double(), -7.0);
  v.convert(Value::VAL_STRING);
  EXPECT_STREQ(v.as_string(), "-7");
  v.convert(Value::VAL_INT);
  EXPECT_EQ(v.as_int(), -7);
  v.convert(Value::VAL_BOOL);
  EXPECT_TRUE(v.as_bool());

  // Conversion to an integer drops the fraction as a C++ cast does, so 2.75 gives 2 and not 3.
  Value f(2.75);
  f.convert(Value::VAL_INT);
  EXPECT_EQ(f.as_int(), 2);
  Value text("0.1");
  text.convert(Value::VAL_FLOAT);
  EXPECT_EQ(text.as_double(), 0.1);
  Value back(0.1);
  back.convert(Value::VAL_STRING);
  back.convert(Value::VAL_FLOAT);
  EXPECT_EQ(back.as_double(), 0.1);  // the text keeps every digit
  // Upper-case text is accepted for a bool as well, while "yes" is refused in the next test.
  Value yes("TRUE");
  yes.convert(Value::VAL_BOOL);
  EXPECT_TRUE(yes.as_bool());
}

// The rows cover trailing characters, empty text, values outside the target's range, a sign or
// fraction the target cannot hold, and NaN or infinity.
TEST(ReflectionValue, RefusedConversionsThrowAndKeepTheValue) {
  struct Case {
    Value value;
    Value::Type to;
  };
  const Case cases[] = {
      {Value("12x"), Value::VAL_INT},
      {Value(""), Value::VAL_I64},
      {Value("3000000000"), Value::VAL_INT},  // beyond 32 bits
      {Value("99999999999999999999"), Value::VAL_I64},
      {Value("1.5"), Value::VAL_I64},
      {Value("-1"), Value::VAL_UI64},
      {Value(-1.0), Value::VAL_UI64},
      {Value("abc"), Value::VAL_FLOAT},
      {Value("yes"), Value::VAL_BOOL},
      {Value(std::nan("")), Value::VAL_INT},
      {Value(1e300), Value::VAL_I64},
      {Value(-std::numeric_limits<double>::infinity()), Value::VAL_INT},
  };
  // The loop takes a copy because convert changes the value in place and the table is const.
  for (Case c : cases) {
    const Value::Type before = c.value.type();
    EXPECT_THROW(c.value.convert(c.to), std::runtime_error);
    EXPECT_EQ(c.value.type(), before);
  }
  // Comparing text with a number widens the text to the number's kind first, so "x" makes the
  // comparison itself throw.
  EXPECT_THROW((void)(Value("x") == Value(1)), std::runtime_error);

  // No 64-bit integer kind holds both -2 and 2^64 - 1, so widen turns both into doubles, and the
  // larger one rounds to 2^64.
  Value negative(-2);
  Value unsigned_max(~0UL);
  Value::widen(negative, unsigned_max);
  EXPECT_EQ(negative.type(), Value::VAL_FLOAT);
  EXPECT_EQ(unsigned_max.type(), Value::VAL_FLOAT);
}

// The destructor deletes the text, so two values sharing one buffer would free it twice. Every
// copy here must outlive changes to its source.
TEST(ReflectionValue, CopiesOwnTheirText) {
  Value text("left");
  Value copy = text;
  Value moved = std::move(copy);
  Value assigned(1);
  assigned = moved;
  // Replacing the source with a number releases its text, and the copies made earlier must still
  // read "left".
  text = Value(2.5);
  EXPECT_STREQ(moved.as_string(), "left");
  EXPECT_STREQ(assigned.as_string(), "left");
  EXPECT_EQ(text.as_double(), 2.5);
  // Converting to the kind the value already has must keep its text.
  assigned.convert(Value::VAL_STRING);
  moved = assigned;
  // Assignment takes its argument by value, so the text is copied before the old buffer is let go.
  moved = moved;
  EXPECT_STREQ(moved.as_string(), "left");
}
