// The JSON encoding of the structs through JsonValueWriter and JsonValueReader.
#include "json_text.h"
#include "samples.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

using namespace OpenDDS::DCPS;

namespace {

// Serves both as the exact text the writer must produce and as input for the reader, so member
// order, the missing spaces and forms such as 11.0 against 1 all matter. Every number in it is
// non-zero, which lets a read into a zeroed struct expose a member that was missed.
const char* const egi_json =
    R"({"pos":{"lat":1.5,"lon":-2.25,"alt":-7},"att":{"pitch":1,"roll":-2,"yaw":3,"heading":0.5},)"
    R"("speed":10.125,"speed_NED":{"X":11.0,"Y":12.0,"Z":13.0},"acc_NED":{"X":21.0,"Y":22.0,"Z":23.0},)"
    R"("timestamp":72623859790382856})";

}  // namespace

TEST(JsonWriter, TextsOfEveryForm) {
  const Messenger::Monitor monitor{2, 42};
  EXPECT_EQ(to_json(monitor), R"({"code":2,"timestamp":42})");
  // The wrapper type alone selects what is written: code drops out and the key, timestamp,
  // remains.
  EXPECT_EQ(to_json(KeyOnly<const Messenger::Monitor>(monitor)), R"({"timestamp":42})");
  EXPECT_EQ(to_json(NestedKeyOnly<const Messenger::Monitor>(monitor)), R"({"timestamp":42})");
  EXPECT_EQ(to_json(egi_sample()), egi_json);
  EXPECT_EQ(to_json(KeyOnly<const Messenger::Position_GPS>(gps_sample())),
            R"({"timestamp":72623859790382856})");
  EXPECT_EQ(
      to_json(gps_sample()),
      R"({"pos":{"lat":1.5,"lon":-2.25,"alt":-7},"att":{"pitch":1,"roll":-2,"yaw":3,"heading":0.5},)"
      R"("speed":10.125,"timestamp":72623859790382856})");
  // For att_t the nested key-only form must give the same text as the plain struct, unlike Monitor
  // above, where it leaves a member out.
  const Messenger::att_t att = egi_sample().att;
  EXPECT_EQ(to_json(NestedKeyOnly<const Messenger::att_t>(att)), to_json(att));
}

TEST(JsonWriter, RefusesNaNAndInfinity) {
  // JSON has no number for these three values, so the write has to report failure through ok, both
  // for a double member and for a float one.
  for (double bad :
       {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity()}) {
    Messenger::Position_EGI sample = egi_sample();
    sample.acc_NED.Y = bad;
    bool ok = true;
    to_json(sample, &ok);
    EXPECT_FALSE(ok);
    // Starts again from a good sample, so that the second failure can come only from heading. The
    // cast to float keeps NaN and the infinities as they are.
    sample = egi_sample();
    sample.att.heading = static_cast<float>(bad);
    to_json(sample, &ok);
    EXPECT_FALSE(ok);
  }
}

TEST(JsonReader, RoundTripAndMembersInAnyOrder) {
  Messenger::Position_EGI egi{};
  ASSERT_TRUE(from_json(egi_json, egi));
  EXPECT_EQ(egi, egi_sample());

  Messenger::Monitor a{}, b{};
  ASSERT_TRUE(from_json(R"({"timestamp":42,"code":2})", a));
  ASSERT_TRUE(from_json(R"( { "code" : 2 , "timestamp" : 42 } )", b));
  EXPECT_EQ(a, (Messenger::Monitor{2, 42}));
  EXPECT_EQ(a, b);
}

// Doubles whose shortest text reads back one unit in the last place off
// unless the reader converts it exactly, and the largest float, whose widened
// double prints as 3.4028234663852887e38.
TEST(JsonReader, NumbersReadBackExactly) {
  const double hard_doubles[] = {
      9.0 / 7, 0.1 + 0.2, -172.43127776997827, -153.20698557437999, 104.47399113092115, 1e-300 / 3,
  };
  for (double value : hard_doubles) {
    Messenger::Position_EGI egi = egi_sample();
    // Each value goes through once as it is and once negated, and heading takes the float path in
    // the same text.
    egi.pos.lat = value;
    egi.acc_NED.Z = -value;
    egi.att.heading = FLT_MAX;
    const std::string text = to_json(egi);
    Messenger::Position_EGI back{};
    ASSERT_TRUE(from_json(text, back)) << text;
    EXPECT_EQ(back, egi) << text;
  }

  struct HeadingCase {
    const char* number;
    bool accepted;
    float heading;
  };
  // The limit lies halfway between FLT_MAX, which is 2^128 - 2^104, and 2^128, at 2^128 - 2^103.
  // Text below it rounds down to FLT_MAX; the tie goes to the even neighbour, which is infinity,
  // and is refused. Near 2^60 floats are 2^37 apart, so 2^60 + 2^36 is a tie and the extra 1 tips
  // it up to 2^60 + 2^37. A double cannot hold that 1, so converting through it would lose the
  // tip.
  const HeadingCase headings[] = {
      {"3.4028235e38", true, FLT_MAX},                        // the largest float's shortest text
      {"-3.40282356e38", true, -FLT_MAX},                     // beyond FLT_MAX, still rounds to it
      {"3.4028236e38", false, 0},                             // rounds to infinity
      {"340282356779733661637539395458142568448", false, 0},  // exactly halfway to infinity
      {"1152921573326323713", true,
       0x1.000002p60f},  // 2^60 + 2^36 + 1 rounds once: through a double to 2^60
      {"1e-50", true, 0.0f},
  };
  for (const HeadingCase& c : headings) {
    // Heading starts at zero, the value the refused cases list, so those cases also check that a
    // refused number is not stored.
    Messenger::att_t att{};
    EXPECT_EQ(from_json(std::string(R"({"heading":)") + c.number + "}", att), c.accepted)
        << c.number;
    EXPECT_EQ(att.heading, c.heading) << c.number;
  }

  struct LatCase {
    const char* number;
    bool accepted;
    double lat;
  };
  // The smallest positive double is about 4.94e-324. Text under half of it, such as 2e-324, rounds
  // to zero with its sign kept, while 4.9e-324 rounds up to it. Numbers that are too small are
  // therefore accepted, and numbers that are too large are refused.
  const LatCase lats[] = {
      {"0e308", true, 0.0},  // a zero stays zero whatever its exponent
      {"-0.0e-300", true, -0.0},
      {"1e-400", true, 0.0},  // too small for any double: the nearest is zero
      {"-2e-324", true, -0.0},
      {"4.9e-324", true, std::numeric_limits<double>::denorm_min()},
      {"1.7976931348623157e308", true, std::numeric_limits<double>::max()},
      {"1e400", false, 1},  // beyond the doubles
      {"-1e400", false, 1},
      {"18446744073709551616", true, 18446744073709551616.0},  // 2^64: beyond uint64, a double
  };
  for (const LatCase& c : lats) {
    // Starting from 1 tells a stored zero from a member never written, and it is the value a
    // refused number must leave behind.
    Messenger::pos_t pos{1, 1, 1};
    EXPECT_EQ(from_json(std::string(R"({"lat":)") + c.number + "}", pos), c.accepted) << c.number;
    EXPECT_EQ(pos.lat, c.lat) << c.number;
    // The sign needs its own check because -0.0 == 0.0 holds.
    EXPECT_EQ(std::signbit(pos.lat), std::signbit(c.lat)) << c.number;
  }
}

// A zero keeps its sign and stays zero whatever its exponent.
TEST(JsonReader, ZeroWithAnyExponentIsZero) {
  for (const char* zero : {"0e308", "0.0e-308", "-0e308", "0E+300", "-0.000e-300"}) {
    Messenger::pos_t pos{1, 1, 1};
    ASSERT_TRUE(from_json(std::string(R"({"lat":)") + zero + "}", pos)) << zero;
    EXPECT_EQ(pos.lat, 0.0) << zero;
    EXPECT_EQ(std::signbit(pos.lat), zero[0] == '-') << zero;
  }
}

// A text holds one sample; white space may follow it, nothing else.
TEST(JsonReader, OnlyWhiteSpaceMayFollowTheSample) {
  struct TrailCase {
    const char* text;
    bool accepted;
  };
  const TrailCase cases[] = {
      {R"({"code":2,"timestamp":42} trailing)", false},
      {R"({"code":2,"timestamp":42}})", false},
      {R"({"code":2,"timestamp":42}{})", false},
      {R"({"code":2,"timestamp":42},)", false},
      {R"({"code":2,"timestamp":42}0)", false},
      {"{\"code\":2,\"timestamp\":42} \t\r\n", true},
  };
  for (const TrailCase& c : cases) {
    Messenger::Monitor monitor{};
    EXPECT_EQ(from_json(c.text, monitor), c.accepted) << c.text;
    // The sample is already stored when the trailing text is met, so a false result does not mean
    // an untouched struct.
    EXPECT_EQ(monitor, (Messenger::Monitor{2, 42}))
        << "the members before the fault are read: " << c.text;
  }
}

TEST(JsonReader, RepeatedAbsentAndUnknownMembers) {
  Messenger::Monitor monitor{7, 8};
  ASSERT_TRUE(from_json("{}", monitor));
  EXPECT_EQ(monitor, (Messenger::Monitor{7, 8})) << "absent members keep their values";
  ASSERT_TRUE(from_json(R"({"code":1,"code":3})", monitor));
  EXPECT_EQ(monitor.code, 3) << "the last occurrence wins";

  Messenger::Position_GPS gps{};
  // The second pos carries only lon, so lat 1 and alt 5 must survive from the first; clearing the
  // struct on each occurrence would give {0, 2, 0}.
  ASSERT_TRUE(from_json(R"({"pos":{"lat":1,"alt":5},"pos":{"lon":2}})", gps));
  EXPECT_EQ(gps.pos, (Messenger::pos_t{1, 2, 5}))
      << "a repeated nested struct reads into the same member";

  ASSERT_TRUE(from_json(R"({"Lat":9,"LAT":9,"lat":4})", gps.pos));
  EXPECT_EQ(gps.pos.lat, 4) << "names match exactly";

  // Unknown values of every JSON kind are skipped whole. The code inside more belongs to the
  // skipped object and must not replace the outer 5.
  const char* const with_unknowns[] = {
      R"({"extra":[1,{"a":[]},"x"],"code":5,"more":{"code":6},"timestamp":9})",
      R"({"code":5,"timestamp":9,"trailing":{"deep":[[[]]]}})",
      R"({"x":null,"y":true,"code":5,"z":"s","timestamp":9,"w":1.5e3})",
  };
  for (const char* text : with_unknowns) {
    Messenger::Monitor m{};
    EXPECT_TRUE(from_json(text, m)) << text;
    EXPECT_EQ(m, (Messenger::Monitor{5, 9})) << text;
  }
}

TEST(JsonReader, KeyOnlyFormsReadTheKeyAlone) {
  Messenger::Position_EGI sample{};
  // The wrapper is a temporary, yet the key lands in sample. The other members are present in the
  // text but stay zero.
  ASSERT_TRUE(from_json(egi_json, KeyOnly<Messenger::Position_EGI>(sample)));
  EXPECT_EQ(sample.timestamp, egi_sample().timestamp);
  EXPECT_EQ(sample.pos, (Messenger::pos_t{0, 0, 0}));
  Messenger::Monitor monitor{};
  ASSERT_TRUE(
      from_json(R"({"code":3,"timestamp":-4})", NestedKeyOnly<Messenger::Monitor>(monitor)));
  EXPECT_EQ(monitor, (Messenger::Monitor{0, -4}));
  Messenger::pos_t pos{};
  ASSERT_TRUE(from_json(R"({"alt":3,"lat":0.5})", NestedKeyOnly<Messenger::pos_t>(pos)));
  EXPECT_EQ(pos, (Messenger::pos_t{0.5, 0, 3}));
}

TEST(JsonReader, WrongKindsAndBrokenTextsFail) {
  // An integer member takes only integer text, so 2.0 and 1e2 fail although their values are
  // whole. The range cases lie one step outside the type: 2147483648 is 2^31 and
  // 9223372036854775808 is 2^63. The rest have the wrong kind of value or break the grammar.
  const char* const monitor_texts[] = {
      R"({"code":"2"})",
      R"({"code":null})",
      R"({"code":true})",
      R"({"code":{}})",
      R"({"code":[2]})",
      R"({"code":2.0})",
      R"({"code":2.5})",
      R"({"code":1e2})",
      R"({"code":2147483648})",
      R"({"code":-2147483649})",
      R"({"timestamp":9223372036854775808})",
      R"({"timestamp":1.0})",
      R"([{"code":2}])",
      R"("code")",
      "42",
      "",
      "   ",
      R"({"code":2)",
      R"({"code":2,)",
      R"({"code":2,})",
      R"({"code":2 "timestamp":3})",
      R"({code:2})",
      R"({"code":NaN})",
      R"({"code":Infinity})",
      R"({"code":-})",
      R"({"code":0x10})",
      R"({"code":01})",
      "{\"code\":2,\"x\":\"\\u12\"}",
      R"({"x":[1,2})",
  };
  for (const char* text : monitor_texts) {
    Messenger::Monitor monitor{};
    EXPECT_FALSE(from_json(text, monitor)) << text;
  }

  // The limits follow the member's own type: -32769 is one below the 16-bit minimum, and 1e39
  // would fit a double but not the float heading. The last text closes pos but not the outer
  // object.
  const char* const egi_texts[] = {
      R"({"pos":1})",
      R"({"pos":null})",
      R"({"pos":[1,2,3]})",
      R"({"att":{"pitch":40000}})",
      R"({"att":{"roll":-32769}})",
      R"({"att":{"heading":1e39}})",
      R"({"pos":{"lat":1e400}})",
      R"({"speed":"fast"})",
      R"({"pos":{"lat":1})",
  };
  for (const char* text : egi_texts) {
    Messenger::Position_EGI egi{};
    EXPECT_FALSE(from_json(text, egi)) << text;
  }
}

// The reader meets the text's punctuation as it reads: every place where a
// comma, colon or brace belongs, around known and unknown members alike.
TEST(JsonReader, PunctuationIsCheckedBetweenEveryMember) {
  const Messenger::Position_GPS expected{{0, 0, 0}, {0, 0, 0, 0}, 1.5, 7};
  // The same sample without any white space and with it around the punctuation, including inside
  // empty objects and arrays. An empty pos is valid and leaves its members at zero.
  const char* const good_texts[] = {
      R"({"pos":{},"speed":1.5,"timestamp":7})",
      " {\n\"pos\" : { } ,\t\"x\" : [ ] , \"speed\" :1.5 ,\"timestamp\":7 , \"y\":{ } }\n",
  };
  for (const char* text : good_texts) {
    Messenger::Position_GPS gps{};
    EXPECT_TRUE(from_json(text, gps)) << text;
    EXPECT_EQ(gps, expected) << text;
  }
  const char* const bad_texts[] = {
      R"({,"speed":1.5})",
      R"({"speed":1.5,,"timestamp":7})",
      R"({"pos":{},})",
      R"({"pos":{,}})",
      R"({"speed" 1.5})",
      R"({"speed"::1.5})",
      R"({"x":1 "speed":1.5})",
      R"({"x":1,})",
      R"({"x":1:2})",
      R"({"pos":{"lat":1}"speed":1.5})",
      R"({"speed":1.5]})",
      R"({"x":[1}})",
      R"({1:2})",
  };
  for (const char* text : bad_texts) {
    Messenger::Position_GPS gps{};
    EXPECT_FALSE(from_json(text, gps)) << text;
  }
}

TEST(JsonReader, AFailedReadKeepsWhatWasReadBefore) {
  Messenger::Monitor monitor{};
  EXPECT_FALSE(from_json(R"({"code":6,"timestamp":"late"})", monitor));
  EXPECT_EQ(monitor, (Messenger::Monitor{6, 0}));
  // Reads into the same monitor, so 8 and 3 replace the earlier 6 and 0 before the missing brace
  // is noticed at the end of the text.
  EXPECT_FALSE(from_json(R"({"code":8,"timestamp":3)", monitor)) << "an object that is not closed";
  EXPECT_EQ(monitor, (Messenger::Monitor{8, 3}));
}

TEST(JsonReader, DeeplyNestedInputIsRefusedWithoutExhaustingTheStack) {
  // The 200000 arrays sit under an unknown name, so they go through the skipping path, where one
  // call per bracket could exhaust the stack. The balanced text is accepted; only the one whose
  // brackets are never closed fails.
  const std::string deep = R"({"x":)" + std::string(200000, '[') + std::string(200000, ']') + "}";
  Messenger::Monitor monitor{1, 2};
  EXPECT_TRUE(from_json(deep, monitor));
  EXPECT_FALSE(from_json(R"({"x":)" + std::string(200000, '['), monitor));
}

TEST(JsonReader, TruncatedTextsFailAtEveryLength) {
  const std::string full = egi_json;
  // Stops one short of the full length, since the whole text is valid. Every shorter prefix lacks
  // at least the outer closing brace, and length 0 gives the empty text.
  for (size_t length = 0; length < full.size(); ++length) {
    Messenger::Position_EGI egi{};
    EXPECT_FALSE(from_json(full.substr(0, length), egi)) << full.substr(0, length);
  }
}

TEST(JsonReader, OversizedUnknownMembersArePassedOver) {
  // About a million characters, used both as an unknown name and as its string value, ahead of the
  // members that must still be read.
  const std::string long_name(1 << 20, 'n');
  const std::string text =
      R"({")" + long_name + R"(":")" + long_name + R"(","code":1,"timestamp":2})";
  Messenger::Monitor monitor{};
  ASSERT_TRUE(from_json(text, monitor));
  EXPECT_EQ(monitor, (Messenger::Monitor{1, 2}));
  const std::string with_nul = std::string(R"({"code":1,"code\u0000x":5})");
  ASSERT_TRUE(from_json(with_nul, monitor));
  EXPECT_EQ(monitor.code, 1) << "a name with a NUL inside is not the name before the NUL";
}
