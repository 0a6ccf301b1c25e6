// Members read with typed loads: each found where the compiler put it, and
// filters reading them deciding every sample as the reflection decides it,
// over every member kind, NaN, both zeros and the extremes of each kind.
#include "DirectMember.h"
#include "dds/DCPS/FilterExpression.h"

#include "FaceMessageTypeSupportImpl.h"
#include "sampleTypeSupportImpl.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace OpenDDS::DCPS;

namespace {

// `offset` counts from the start of the whole sample, also for nested members, and is not compared
// when `type` is NONE.
struct LayoutCase {
  const MetaStruct& meta;
  const char* member;
  DirectType type;
  std::size_t offset;
};

TEST(FilterDirectMember, FindsEachNumericMemberWhereTheCompilerPutIt) {
  const MetaStruct& every = getMetaStruct<Sample::Everything>();
  const MetaStruct& egi = getMetaStruct<Messenger::Position_EGI>();
  const MetaStruct& leaf = getMetaStruct<Sample::Deeper::Leaf>();
  typedef Sample::Everything E;
  typedef Messenger::Position_EGI P;
  // A nested member lies at the offset of its enclosing member plus its own offset within that.
  // Taking the expected numbers from offsetof keeps the table right on any platform, whatever
  // padding the compiler inserts.
  const LayoutCase cases[] = {
      {every, "byte_value", DirectType::UINT8, offsetof(E, byte_value)},
      {every, "s16", DirectType::INT16, offsetof(E, s16)},
      {every, "u16", DirectType::UINT16, offsetof(E, u16)},
      {every, "s32", DirectType::INT32, offsetof(E, s32)},
      {every, "u32", DirectType::UINT32, offsetof(E, u32)},
      {every, "s64", DirectType::INT64, offsetof(E, s64)},
      {every, "u64", DirectType::UINT64, offsetof(E, u64)},
      {every, "f32", DirectType::FLOAT32, offsetof(E, f32)},
      {every, "f64", DirectType::FLOAT64, offsetof(E, f64)},
      {every, "b", DirectType::FLOAT64, offsetof(E, b)},  // the last member
      {every, "inner.o", DirectType::UINT8, offsetof(E, inner) + offsetof(Sample::Inner, o)},
      {every, "key_inner.o", DirectType::UINT8,
       offsetof(E, key_inner) + offsetof(Sample::Inner, o)},
      {egi, "pos.lat", DirectType::FLOAT64, offsetof(P, pos) + offsetof(Messenger::pos_t, lat)},
      {egi, "pos.alt", DirectType::INT32, offsetof(P, pos) + offsetof(Messenger::pos_t, alt)},
      {egi, "att.roll", DirectType::INT16, offsetof(P, att) + offsetof(Messenger::att_t, roll)},
      {egi, "att.heading", DirectType::FLOAT32,
       offsetof(P, att) + offsetof(Messenger::att_t, heading)},
      {egi, "acc_NED.Z", DirectType::FLOAT64, offsetof(P, acc_NED) + offsetof(Messenger::acc_t, Z)},
      {egi, "timestamp", DirectType::INT64, offsetof(P, timestamp)},
      {leaf, "n", DirectType::UINT32, offsetof(Sample::Deeper::Leaf, n)},
      // Read by name: text, bool, and a member whose enclosing one ends the sample.
      {every, "letter", DirectType::NONE, 0},
      {every, "flag", DirectType::NONE, 0},
      {every, "inner.b", DirectType::NONE, 0},
      {leaf, "in.o", DirectType::NONE, 0},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.member);
    // The member is looked up by its dotted path. Failing to find a typed form is an ordinary
    // answer, DirectType::NONE, and the caller has to check for it before using the offset.
    const DirectMember found = find_direct_member(c.meta, c.member);
    EXPECT_EQ(found.type, c.type);
    if (c.type != DirectType::NONE) {
      EXPECT_EQ(found.offset, c.offset);
    }
  }
}

// Elements exist only once the length is set, and each assignment copies its text.
DDS::StringSeq to_seq(const std::vector<std::string>& texts) {
  DDS::StringSeq seq;
  seq.length(static_cast<CORBA::ULong>(texts.size()));
  for (CORBA::ULong i = 0; i < seq.length(); ++i) {
    seq[i] = texts[i].c_str();
  }
  return seq;
}

// `direct` describes the whole expression: one comparison without a typed form makes it false, as
// in "flag = 1 OR s16 = -1", where the second comparison could be read directly.
struct AgreementCase {
  const char* expression;
  std::vector<std::string> parameters;
  bool direct;  // every comparison has a typed form
};

/// Every sample decided the same by the filter as by the reflection alone.
template <typename T>
void expect_agreement(const AgreementCase& c, const std::vector<T>& samples) {
  SCOPED_TRACE(c.expression);
  // Both ways of deciding share this one parsed expression, so a difference between them can only
  // come from how members are read and compared.
  const auto expression = std::make_shared<const FilterExpression>(getMetaStruct<T>(), c.expression,
                                                                   FilterExpression::FILTER);
  // The reflection takes its parameters as converted values, while the Filter below receives the
  // same texts and converts them itself.
  const std::vector<Value> constants = expression->constants_for(c.parameters);
  const Filter filter(expression, to_seq(c.parameters));
  // Without this check a filter that quietly fell back to the reflection would agree with it on
  // every sample and prove nothing about the typed loads.
  EXPECT_EQ(filter.reads_members_directly(), c.direct);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    SCOPED_TRACE("sample " + std::to_string(i));
    // The expected answer is computed and not written down, so the test establishes agreement
    // between the two ways, not which samples ought to match.
    EXPECT_EQ(filter.matches(&samples[i]), expression->matches(&samples[i], constants));
  }
}

// lowest() and not min(), because for floating-point types min() is the smallest positive normal
// number. For integers the two are the same.
template <typename N>
struct Edge {
  static N low() { return std::numeric_limits<N>::lowest(); }
  static N high() { return std::numeric_limits<N>::max(); }
};

std::vector<Sample::Everything> everything_samples() {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Sample 0 stays as it was value-initialised, and so does any member not assigned below. The
  // vector never grows afterwards, which keeps the references to its elements valid.
  std::vector<Sample::Everything> samples(4);
  Sample::Everything& low = samples[1];
  low.byte_value = 0;
  // s16 and i16 are equal in this sample and the next but differ in the last, -1 against 1, so
  // "s16 = i16" meets both outcomes.
  low.s16 = low.i16 = Edge<int16_t>::low();
  low.s32 = Edge<int32_t>::low();
  low.s64 = Edge<int64_t>::low();
  // Negative zero equals positive zero in a comparison although its sign bit is set. A comparison
  // of raw bits would get "f32 = 0" wrong here.
  low.f32 = -0.0f;
  low.f64 = -inf;
  // NaN is neither less than, equal to nor greater than any number, so "a > b" must not hold for
  // this sample. The next one puts the NaN on the other side.
  low.a = nan;
  low.b = -0.0;
  Sample::Everything& high = samples[2];
  high.byte_value = high.inner.o = high.key_inner.o = Edge<uint8_t>::high();
  high.s16 = high.i16 = Edge<int16_t>::high();
  high.u16 = Edge<uint16_t>::high();
  high.s32 = Edge<int32_t>::high();
  high.u32 = Edge<uint32_t>::high();
  high.s64 = Edge<int64_t>::high();
  high.u64 = Edge<uint64_t>::high();
  high.f32 = Edge<float>::high();
  high.f64 = Edge<double>::high();
  high.a = inf;
  high.b = nan;
  Sample::Everything& odd = samples[3];
  // The unsigned members get values with just the top bit set. Loaded as signed they would turn
  // negative: 128 would become -128 and fail "byte_value > 127".
  odd.byte_value = 128;
  odd.s16 = -1;
  odd.i16 = 1;
  odd.u16 = 0x8000;
  odd.s32 = -1;
  odd.u32 = 0x80000000u;
  odd.s64 = -1;
  odd.u64 = 0x8000000000000000u;
  odd.f32 = std::numeric_limits<float>::quiet_NaN();
  odd.f64 = nan;
  // Zeros of opposite sign side by side: "a = 0 AND b = 0" should hold for them while "a > b"
  // should not.
  odd.a = 0.0;
  odd.b = -0.0;
  return samples;
}

TEST(FilterDirectMember, DecidesAsTheReflectionForEveryKindAndEdge) {
  // Constants sit at or next to the limits of each kind, so an error of one or a wrapped bound
  // changes a decision: "s16 < -32767" holds for -32768 alone. A constant outside the kind, as in
  // "byte_value <> 300", must not be cut down to fit. The rows marked false include a fraction
  // against an integer, two members of different kinds and an integer that no double holds
  // exactly.
  const AgreementCase cases[] = {
      {"byte_value > 127", {}, true},
      {"byte_value = 255 OR inner.o = 255", {}, true},
      {"key_inner.o BETWEEN 1 AND 255", {}, true},
      {"s16 < -32767", {}, true},
      {"s16 >= %0", {"-32768"}, true},
      {"s16 = i16", {}, true},
      {"u16 = 65535", {}, true},
      {"u16 < 0x8000", {}, true},
      {"s32 <= -2147483648", {}, true},
      {"2147483646 < s32", {}, true},
      {"u32 > 4294967294", {}, true},
      {"u32 <> 0", {}, true},
      {"s64 = -9223372036854775808", {}, true},
      {"s64 > %0", {"9223372036854775806"}, true},
      {"u64 > 9223372036854775807", {}, true},
      {"u64 = 18446744073709551615 OR u64 = 0x8000000000000000", {}, true},
      {"u64 NOT BETWEEN 1 AND 9223372036854775807", {}, true},
      {"f32 > 0", {}, true},
      {"f32 = 0", {}, true},
      {"f32 <> f32", {}, true},
      {"f32 >= 3.4028234663852886e38", {}, true},
      {"f64 < -1e308", {}, true},
      {"f64 >= %0", {"-0.0"}, true},
      {"f64 BETWEEN -1 AND 1", {}, true},
      {"f64 NOT BETWEEN -1 AND 1", {}, true},
      {"a > b", {}, true},
      {"a = 0 AND b = 0", {}, true},
      {"NOT (u16 > 10 OR s64 < 0) AND f64 = f64", {}, true},
      {"(s16 < 0 OR u32 > 1) AND NOT (f32 < 1 AND a >= 0)", {}, true},
      // Ranges that hold for nothing or for everything of a kind.
      {"s64 > 9223372036854775807 OR s64 < -9223372036854775808", {}, true},
      {"s32 <= 2147483647 AND u16 >= 0", {}, true},
      {"a > 1.7976931348623157e308 OR f64 < -1.7976931348623157e308", {}, true},
      {"s16 BETWEEN 5 AND -5", {}, true},
      {"s16 NOT BETWEEN 5 AND -5", {}, true},
      {"byte_value <> 300", {}, true},
      // More comparisons than are decided together, walked one by one.
      {"s16 < 0 OR u16 > 1 OR s32 = -1 OR u32 > 5 OR s64 <> 0 OR u64 = 0 OR f32 <> 0 OR f64 >= 1",
       {},
       true},
      {"NOT (byte_value < 1 OR s16 > 0) AND u16 >= 0 AND s32 < 0 AND u32 > 0 AND s64 < 0 AND a >= "
       "0",
       {},
       true},
      // Without a typed form, compared through the reflection beside typed steps.
      {"s32 > 2.5", {}, false},
      {"s16 < s32", {}, false},
      {"u64 < 18446744073709551616", {}, false},
      {"s64 > 9.2233720368547748e18 OR f64 = 9007199254740993", {}, false},
      {"flag = 1 OR s16 = -1", {}, false},
      {"letter = 'x' OR f64 <> 0", {}, false},
      {"inner.b = 0 AND s64 < 0", {}, false},
  };
  // One set of samples serves all cases, so each expression meets the default, lowest, highest and
  // odd values in turn.
  const std::vector<Sample::Everything> samples = everything_samples();
  for (const AgreementCase& c : cases) {
    expect_agreement(c, samples);
  }
}

TEST(FilterDirectMember, DecidesAsTheReflectionOnPositions) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<Messenger::Position_EGI> samples(3);
  // Altitude 3000 and speed 300 lie exactly on the upper bounds used in the first case. Latitude
  // 45.5 is above its parameter 45.0, so all three comparisons of that case hold only if the
  // bounds are included.
  samples[1].pos = {45.5, -0.0, 3000};
  samples[1].att = {-32768, 32767, 0, -0.0f};
  samples[1].speed = 300;
  samples[1].timestamp = Edge<int64_t>::low();
  // Latitude and longitude are both NaN, which tests comparing two members when neither is a
  // number.
  samples[2].pos = {nan, nan, Edge<int32_t>::high()};
  samples[2].att.heading = std::numeric_limits<float>::quiet_NaN();
  samples[2].speed = nan;
  samples[2].timestamp = Edge<int64_t>::high();
  // The members here mostly lie in nested structs, so a typed load also depends on the sum of the
  // offsets. Two cases compare one member with another of the same kind instead of with a
  // constant.
  const AgreementCase cases[] = {
      {"pos.lat > %0 AND pos.alt <= 3000 AND speed BETWEEN 100 AND 300", {"45.0"}, true},
      {"pos.lat <> pos.lon OR speed NOT BETWEEN 100 AND 300", {}, true},
      {"att.heading >= 0 AND att.pitch < att.roll", {}, true},
      {"timestamp < 0 OR acc_NED.Z = speed_NED.X", {}, true},
  };
  for (const AgreementCase& c : cases) {
    expect_agreement(c, samples);
  }
}

}  // namespace
