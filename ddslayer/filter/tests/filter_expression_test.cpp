// The filter language on Position_EGI through its generated reflection: what
// each operator selects, how numbers are read and compared, nesting and long
// chains, the ORDER BY chain and the query order, and every refusal with its
// text.
#include "dds/DCPS/FilterExpression.h"

#include "FaceMessageTypeSupportImpl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace OpenDDS::DCPS;

namespace {

const MetaStruct& egi_meta() {
  return getMetaStruct<Messenger::Position_EGI>();
}

// The braces zero every member not set below. The fractions chosen, such as 45.5, -73.25 and 90.5,
// are exact in binary for float and double alike, so tests for equality on them are reliable.
Messenger::Position_EGI egi_sample() {
  Messenger::Position_EGI s{};
  s.pos.lat = 45.5;
  s.pos.lon = -73.25;
  s.pos.alt = 1200;
  s.att.pitch = -5;
  s.att.heading = 90.5f;
  s.speed = 250.0;
  s.timestamp = 42;
  return s;
}

DDS::StringSeq to_seq(const std::vector<std::string>& texts) {
  DDS::StringSeq seq;
  seq.length(static_cast<CORBA::ULong>(texts.size()));
  for (CORBA::ULong i = 0; i < seq.length(); ++i) {
    seq[i] = texts[i].c_str();
  }
  return seq;
}

// Both steps can throw FilterError. The text is parsed first without its parameters, so a fault in
// a parameter value can only surface when the Filter is built. The Filter shares ownership of the
// expression, which therefore outlives this function.
std::unique_ptr<Filter> compile(const std::string& text, const std::vector<std::string>& parameters,
                                FilterExpression::Form form = FilterExpression::FILTER) {
  auto expression = std::make_shared<const FilterExpression>(egi_meta(), text, form);
  return std::unique_ptr<Filter>(new Filter(expression, to_seq(parameters)));
}

struct MatchCase {
  const char* expression;
  std::vector<std::string> parameters;
  bool matches;
};

TEST(FilterExpression, EachOperatorSelectsAsItSays) {
  const Messenger::Position_EGI sample = egi_sample();
  // The placeholder number picks the parameter, not its place in the text: BETWEEN %1 AND %0 with
  // {"43", "42"} is the range 42 to 43 and contains timestamp 42. An integer is compared with a
  // fraction as it stands, so altitude 1200 does not equal 1200.5. Keywords are also accepted in
  // lower case.
  const MatchCase cases[] = {
      {"", {}, true},
      {"pos.alt = 1200", {}, true},
      {"pos.alt <> 1200", {}, false},
      {"pos.lat < 45.6", {}, true},
      {"pos.lat <= 45.5", {}, true},
      {"pos.lat > 45.5", {}, false},
      {"pos.lat >= 45.5", {}, true},
      {"pos.alt = 1200.5", {}, false},
      {"1300 > pos.alt", {}, true},
      {"pos.lat > pos.lon", {}, true},
      {"att.heading = 90.5", {}, true},
      {"att.pitch = -5", {}, true},
      {"timestamp = 0x2A", {}, true},
      {"speed BETWEEN 200 AND 300", {}, true},
      {"speed BETWEEN 250.5 AND 300", {}, false},
      {"speed NOT BETWEEN 200 AND 300", {}, false},
      {"timestamp BETWEEN %0 AND %1", {"40", "41"}, false},
      {"timestamp BETWEEN %1 AND %0", {"43", "42"}, true},
      {"pos.alt > %0", {"1199.5"}, true},
      {"pos.alt > %0", {"1200"}, false},
      {"att.pitch < 0 AND NOT (speed > 300 OR timestamp = 7)", {}, true},
      {"pos.alt = 1 or speed < 0 or timestamp = 42", {}, true},
      {"(pos.alt = 1 OR speed > 0) AND timestamp < 42", {}, false},
  };
  for (const MatchCase& c : cases) {
    SCOPED_TRACE(c.expression);
    // matches takes an untyped address, so the sample must be of the type whose reflection the
    // expression was compiled with.
    EXPECT_EQ(compile(c.expression, c.parameters)->matches(&sample), c.matches);
  }
}

// `message` is the entire text of the FilterError, and `form` tells whether the expression is
// parsed as a content filter or as a query.
struct RefusalCase {
  const char* expression;
  std::vector<std::string> parameters;
  FilterExpression::Form form;
  const char* message;
};

TEST(FilterExpression, RefusesMalformedExpressionsAndParametersWithTheirMessage) {
  const auto F = FilterExpression::FILTER;
  const auto Q = FilterExpression::QUERY;
  // Offsets count from 0 and point into the expression even when a parameter's value is at fault:
  // 'north' is reported at offset 10, where %0 stands. Something missing at the end is reported at
  // the length of the text, 15 for "speed BETWEEN 1". The same characters can fail differently by
  // source: 0x1p3 is a malformed number in the expression but a string when given as a parameter.
  const RefusalCase cases[] = {
      {"(pos.alt = 1", {}, F, "missing ')' for the '(' at offset 0"},
      {"((pos.alt = 1) AND speed > 0", {}, F, "missing ')' for the '(' at offset 0"},
      {"pos.alt = 1)", {}, F, "')' at offset 11 closes nothing"},
      {"pos.alt == 1", {}, F, "unknown operator '==' at offset 8"},
      {"pos.alt != 1", {}, F, "unknown operator '!=' at offset 8"},
      {"pos.alt LIKE 1", {}, F, "unknown operator 'LIKE' at offset 8"},
      {"speed # 1", {}, F, "unexpected character '#' at offset 6"},
      {"pos.height = 1", {}, F, "unknown member 'pos.height' at offset 0"},
      {"pos = 1", {}, F, "unknown member 'pos' at offset 0"},
      {"speed > 1 AND pos. = 2", {}, F, "malformed member name 'pos.' at offset 14"},
      {"pos.lat > %2", {"1"}, F, "parameter %2 at offset 10 is past the 1 parameters given"},
      {"pos.lat > %0", {}, F, "parameter %0 at offset 10 is past the 0 parameters given"},
      {"speed > %100", {}, F, "parameter '%100' at offset 8 is not one of %0 to %99"},
      {"pos.lat = 'north'", {}, F, "'north' at offset 10 is a string, but 'pos.lat' is a number"},
      {"pos.lat > %0",
       {"north"},
       F,
       "parameter %0 ('north') at offset 10 is a string, but 'pos.lat' is a number"},
      {"1 = 2", {}, F, "a comparison needs a member at offset 2"},
      {"speed BETWEEN 1", {}, F, "expected AND of BETWEEN at offset 15, found the end"},
      {"speed BETWEEN timestamp AND 2",
       {},
       F,
       "a range of BETWEEN takes literals or parameters, not the member 'timestamp' at offset 14"},
      {"speed > 'abc", {}, F, "unterminated string at offset 8"},
      {"speed > 1 AND",
       {},
       F,
       "expected a member, a literal or a parameter at offset 13, found the end"},
      {"speed > 1 speed < 2", {}, F, "unexpected 'speed' at offset 10"},
      {"speed > 1 ORDER BY speed",
       {},
       F,
       "ORDER BY at offset 10 belongs to a query, not a content filter"},
      {"ORDER BY pos", {}, Q, "unknown member 'pos' at offset 9 in ORDER BY"},
      {"speed > 1 ORDER speed", {}, Q, "ORDER at offset 10 must be followed by BY"},
      {"speed > 1e309", {}, F, "number '1e309' at offset 8 is out of range"},
      {"speed > -1e400", {}, F, "number '-1e400' at offset 8 is out of range"},
      {"timestamp = 0x10000000000000000",
       {},
       F,
       "number '0x10000000000000000' at offset 12 is out of range"},
      {"timestamp = -0x8000000000000001",
       {},
       F,
       "number '-0x8000000000000001' at offset 12 is out of range"},
      {"speed > %0", {"1e309"}, F, "parameter %0 ('1e309') at offset 8 is a number out of range"},
      {"speed > 1.5.2", {}, F, "malformed number '1.5.2' at offset 8"},
      {"speed > 0x", {}, F, "malformed number '0x' at offset 8"},
      {"speed > 0x1p3", {}, F, "malformed number '0x1p3' at offset 8"},
      {"speed > 1e", {}, F, "malformed number '1e' at offset 8"},
      {"speed > 12abc", {}, F, "malformed number '12abc' at offset 8"},
      {"speed > -", {}, F, "malformed number '-' at offset 8"},
      {"speed > %0",
       {"0x1p3"},
       F,
       "parameter %0 ('0x1p3') at offset 8 is a string, but 'speed' is a number"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.expression);
    // Stays empty if nothing is thrown, so an expression accepted by mistake fails the comparison
    // below.
    std::string message;
    try {
      compile(c.expression, c.parameters, c.form);
    } catch (const FilterError& e) {
      message = e.what();
    }
    EXPECT_EQ(message, c.message);
  }
}

TEST(FilterExpression, OrderByChainsMembersFirstToLast) {
  const FilterExpression query(egi_meta(), "speed > 0 ORDER BY pos.alt, timestamp",
                               FilterExpression::QUERY);
  ASSERT_TRUE(query.order());
  std::vector<Messenger::Position_EGI> samples(4, egi_sample());
  // As pairs of altitude and timestamp the samples are 300/1, 100/9, 300/0 and 100/2. Altitude
  // puts the two of 100 first, and the timestamp then decides within each pair, which gives 2, 9,
  // 0, 1.
  const int alts[] = {300, 100, 300, 100};
  const int64_t stamps[] = {1, 9, 0, 2};
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i].pos.alt = alts[i];
    samples[i].timestamp = stamps[i];
  }
  // std::sort needs a strict weak ordering, so less has to answer false for samples that are equal
  // in every listed member.
  std::sort(samples.begin(), samples.end(),
            [&](const Messenger::Position_EGI& a, const Messenger::Position_EGI& b) {
              return query.order()->less(&a, &b);
            });
  std::vector<int64_t> order;
  for (const auto& s : samples) {
    order.push_back(s.timestamp);
  }
  EXPECT_EQ(order, (std::vector<int64_t>{2, 9, 0, 1}));
  // Without an ORDER BY there is no order object, so order() must be tested before less is called
  // on it.
  EXPECT_FALSE(FilterExpression(egi_meta(), "speed > 0", FilterExpression::QUERY).order());
}

/// Members at the edges of exact comparison: 2^53, INT64_MAX, subnormals.
Messenger::Position_EGI edge_sample() {
  Messenger::Position_EGI s{};
  s.pos.lat = std::numeric_limits<double>::denorm_min();
  s.pos.lon = 1e-310;
  s.pos.alt = 10;
  // From here on doubles are two apart, so 2^53 + 1 cannot be held and would round to this very
  // value.
  s.speed = 9007199254740992.0;  // 2^53
  // As a double this would round up to 2^63, so a comparison that converts it first would wrongly
  // find it equal to 9.2233720368547758e18.
  s.timestamp = std::numeric_limits<int64_t>::max();
  return s;
}

TEST(FilterExpression, NumbersAreReadAsWrittenAndComparedExactly) {
  const Messenger::Position_EGI sample = edge_sample();
  // A leading zero does not mean octal, so 010 is ten. The integer 9007199254740993 must be
  // neither equal to the speed nor rounded to it, although conversion to double would make the two
  // the same. The constant 9.2233720368547748e18 is the nearest double below 2^63 and is still
  // less than the timestamp.
  const MatchCase cases[] = {
      // Decimal, whatever the leading zeros; 0x hexadecimal; either with a sign.
      {"pos.alt = 010", {}, true},
      {"pos.alt = %0", {"010"}, true},
      {"pos.alt = %0", {" 10\t"}, true},
      {"pos.alt > 09 AND pos.alt < 011", {}, true},
      {"pos.alt = +0010.0", {}, true},
      {"pos.alt = 0x0A AND pos.alt = 0XA", {}, true},
      {"pos.alt > -0x0A", {}, true},
      // Subnormal doubles, and one that rounds to zero.
      {"pos.lat = 4.9e-324", {}, true},
      {"pos.lat = %0", {"4.9e-324"}, true},
      {"pos.lon = 1e-310 AND pos.lon = %0", {"1e-310"}, true},
      {"pos.lat > 1e-400", {}, true},
      // 2^63 is one number however it is written; each form compares exactly.
      {"timestamp < 9223372036854775808", {}, true},
      {"timestamp < 0x8000000000000000", {}, true},
      {"timestamp < 9.2233720368547758e18", {}, true},
      {"timestamp = 9.2233720368547758e18", {}, false},
      {"timestamp < %0", {"9223372036854775808"}, true},
      {"timestamp = 0x7FFFFFFFFFFFFFFF", {}, true},
      {"timestamp > 9.2233720368547748e18", {}, true},
      {"timestamp BETWEEN 9.2233720368547748e18 AND 18446744073709551616", {}, true},
      {"pos.alt > -0x8000000000000000 AND pos.alt < 0xFFFFFFFFFFFFFFFF", {}, true},
      {"pos.alt < 18446744073709551616", {}, true},
      // An integer against a double holding 2^53.
      {"speed = 9007199254740993", {}, false},
      {"speed < 9007199254740993", {}, true},
      {"speed = %0", {"9007199254740993"}, false},
      {"speed = 9007199254740992", {}, true},
      {"9007199254740993 > speed", {}, true},
      {"speed >= 9007199254740991 AND speed <= 9007199254740992", {}, true},
  };
  for (const MatchCase& c : cases) {
    SCOPED_TRACE(c.expression);
    const std::unique_ptr<Filter> filter = compile(c.expression, c.parameters);
    EXPECT_EQ(filter->matches(&sample), c.matches);
    // The same question is put to the expression directly, with constants converted from the same
    // texts, so that the filter and the reflection behind it must both give the exact answer.
    const std::vector<Value> constants = filter->expression().constants_for(c.parameters);
    EXPECT_EQ(filter->expression().matches(&sample, constants), c.matches);
  }
}

std::string repeated(const std::string& piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) {
    text += piece;
  }
  return text;
}

TEST(FilterExpression, NestingIsBoundedAndLongChainsAreNot) {
  const Messenger::Position_EGI sample = egi_sample();
  // The messages and offsets further down are written for a bound of 100 and have to change along
  // with the constant.
  const std::size_t bound = MAX_FILTER_NESTING;
  // Up to the bound, any mix of NOT and parentheses.
  EXPECT_TRUE(
      compile(repeated("(", bound) + "speed > 1" + repeated(")", bound), {})->matches(&sample));
  // Ninety-nine negations are an odd number and turn the true "speed > 1" into false.
  EXPECT_FALSE(compile(repeated("NOT ", bound - 1) + "speed > 1", {})->matches(&sample));
  // Each "NOT (" uses two levels, so fifty of them reach the bound exactly. An even number of
  // negations leaves the comparison true.
  EXPECT_TRUE(compile(repeated("NOT (", bound / 2) + "speed > 1" + repeated(")", bound / 2), {})
                  ->matches(&sample));

  struct Deep {
    std::string text;
    const char* message;
  };
  // The offset is that of the first token past level 100. The 101st "(" is at 100, and the 101st
  // "not ", four characters each, at 400. With "NOT (" fifty repetitions of five characters use up
  // all levels, so the next NOT at 250 is refused. The texts with 100000 levels must be refused at
  // the same place, before the depth can exhaust the stack.
  const Deep deep[] = {
      {repeated("(", bound + 1) + "speed > 1" + repeated(")", bound + 1),
       "'(' at offset 100 nests NOT and parentheses deeper than 100 levels"},
      {repeated("not ", bound + 1) + "speed > 1",
       "'not' at offset 400 nests NOT and parentheses deeper than 100 levels"},
      {repeated("NOT (", bound),
       "'NOT' at offset 250 nests NOT and parentheses deeper than 100 levels"},
      {repeated("(", 100000), "'(' at offset 100 nests NOT and parentheses deeper than 100 levels"},
      {repeated("NOT ", 100000) + "speed > 1",
       "'NOT' at offset 400 nests NOT and parentheses deeper than 100 levels"},
  };
  for (const Deep& d : deep) {
    // Only the start of the text goes into the trace, as some of these run to hundreds of
    // thousands of characters.
    SCOPED_TRACE(d.text.substr(0, 20));
    std::string message;
    try {
      compile(d.text, {});
    } catch (const FilterError& e) {
      message = e.what();
    }
    EXPECT_EQ(message, d.message);
  }

  // Chains of any length, each decided by its last term; and a chain inside
  // another, where the inner one's last term leads on to the outer one.
  const std::string many_true = repeated("speed > 1 AND ", 20000);
  // With speed 250 each "speed < 1" is false and each "speed > 1" in the other chain is true, so
  // no term settles its chain early and evaluation has to reach the last one.
  const std::string many_false = repeated("speed < 1 OR ", 20000);
  EXPECT_TRUE(compile(many_true + "timestamp = 42", {})->matches(&sample));
  EXPECT_FALSE(compile(many_true + "timestamp = 41", {})->matches(&sample));
  EXPECT_TRUE(compile(many_false + "timestamp = 42", {})->matches(&sample));
  EXPECT_FALSE(compile(many_false + "timestamp = 41", {})->matches(&sample));
  // The inner chain becomes true only at its last term, altitude 1200, and must then continue with
  // the outer AND, where latitude 45.5 is above 45. The next case negates that second group, so
  // the same path ends in false.
  EXPECT_TRUE(compile("(" + many_false + "pos.alt = 1200) AND (pos.lat > 45 OR speed < 0)", {})
                  ->matches(&sample));
  EXPECT_FALSE(compile("(" + many_false + "pos.alt = 1200) AND NOT (pos.lat > 45 OR speed < 0)", {})
                   ->matches(&sample));
}

TEST(FilterExpression, QueryOrderPutsNaNAfterEveryNumber) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const FilterExpression query(egi_meta(), "ORDER BY speed, pos.alt", FilterExpression::QUERY);
  struct Row {
    double speed;
    int32_t alt;
  };
  // Timestamps give the arrival order; NaN meets every kind of neighbour.
  const Row rows[] = {{3, 0},    {nan, 2}, {1, 0},   {nan, 1}, {-inf, 0}, {inf, 0},
                      {-0.0, 1}, {0.0, 0}, {nan, 1}, {1, -1},  {nan, 0}};
  std::vector<Messenger::Position_EGI> samples(sizeof rows / sizeof rows[0], egi_sample());
  // These addresses point into `samples`, which must not be resized while they are in use.
  std::vector<const void*> pointers;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i].speed = rows[i].speed;
    samples[i].pos.alt = rows[i].alt;
    samples[i].timestamp = static_cast<int64_t>(i);
    pointers.push_back(&samples[i]);
  }
  // These are positions in `rows`. Minus infinity leads, then the two zeros count as equal and
  // their altitude puts 7 before 6. The NaN rows follow infinity and are ordered by altitude as
  // well: 10, then 3 and 8, then 1. Rows 3 and 8 tie in both members and keep their arrival order.
  const std::vector<std::size_t> expected = {4, 7, 6, 9, 2, 0, 5, 10, 3, 8, 1};
  EXPECT_EQ(query.sorted_positions(pointers), expected);

  // Many NaNs among many numbers: sorted, and no sample lost or repeated.
  std::vector<Messenger::Position_EGI> many(500, egi_sample());
  pointers.clear();
  for (std::size_t i = 0; i < many.size(); ++i) {
    // Every third speed is NaN. The others are scattered over 0 to 100, 41 for i = 1 and 82 for i
    // = 2, and repeat often enough for the altitude to matter.
    many[i].speed = i % 3 == 0 ? nan : static_cast<double>((i * 7919) % 101);
    many[i].pos.alt = static_cast<int32_t>(i % 5);
    pointers.push_back(&many[i]);
  }
  const std::vector<std::size_t> order = query.sorted_positions(pointers);
  std::vector<std::size_t> seen = order;
  // Once sorted, the positions must read 0, 1, 2 and so on. A position that occurs twice puts a
  // wrong value in the place after it.
  std::sort(seen.begin(), seen.end());
  for (std::size_t i = 0; i < seen.size(); ++i) {
    ASSERT_EQ(seen[i], i);
  }
  // Checking neighbours is enough, because an order that holds between each pair in turn holds
  // across the whole list.
  for (std::size_t i = 1; i < order.size(); ++i) {
    const Messenger::Position_EGI& a = many[order[i - 1]];
    const Messenger::Position_EGI& b = many[order[i]];
    if (std::isnan(a.speed) || std::isnan(b.speed)) {
      // If either of the two is NaN, the later one has to be. A number followed by NaN is right,
      // and NaN followed by a number would mean the NaN came too early.
      ASSERT_TRUE(std::isnan(b.speed)) << i;
      // Two NaNs count as equal in speed, so the second member of the ORDER BY decides between
      // them.
      ASSERT_TRUE(!std::isnan(a.speed) || a.pos.alt <= b.pos.alt) << i;
    } else {
      ASSERT_TRUE(a.speed < b.speed || (a.speed == b.speed && a.pos.alt <= b.pos.alt)) << i;
    }
  }
}

}  // namespace
