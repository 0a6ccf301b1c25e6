// The filter language on Position_EGI through its generated reflection: what
// each operator selects, the ORDER BY chain, and every refusal with its text.
#include "dds/DCPS/FilterExpression.h"

#include "FaceMessageTypeSupportImpl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace OpenDDS::DCPS;

namespace {

const MetaStruct& egi_meta()
{
  return getMetaStruct<Messenger::Position_EGI>();
}

Messenger::Position_EGI egi_sample()
{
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

DDS::StringSeq to_seq(const std::vector<std::string>& texts)
{
  DDS::StringSeq seq;
  seq.length(static_cast<CORBA::ULong>(texts.size()));
  for (CORBA::ULong i = 0; i < seq.length(); ++i) {
    seq[i] = texts[i].c_str();
  }
  return seq;
}

std::unique_ptr<Filter> compile(const std::string& text, const std::vector<std::string>& parameters,
                                FilterExpression::Form form = FilterExpression::FILTER)
{
  auto expression = std::make_shared<const FilterExpression>(egi_meta(), text, form);
  return std::unique_ptr<Filter>(new Filter(expression, to_seq(parameters)));
}

struct MatchCase {
  const char* expression;
  std::vector<std::string> parameters;
  bool matches;
};

TEST(FilterExpression, EachOperatorSelectsAsItSays)
{
  const Messenger::Position_EGI sample = egi_sample();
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
    EXPECT_EQ(compile(c.expression, c.parameters)->matches(&sample), c.matches);
  }
}

struct RefusalCase {
  const char* expression;
  std::vector<std::string> parameters;
  FilterExpression::Form form;
  const char* message;
};

TEST(FilterExpression, RefusesMalformedExpressionsAndParametersWithTheirMessage)
{
  const auto F = FilterExpression::FILTER;
  const auto Q = FilterExpression::QUERY;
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
    {"pos.lat > %0", {"north"}, F, "parameter %0 ('north') at offset 10 is a string, but 'pos.lat' is a number"},
    {"1 = 2", {}, F, "a comparison needs a member at offset 2"},
    {"speed BETWEEN 1", {}, F, "expected AND of BETWEEN at offset 15, found the end"},
    {"speed BETWEEN timestamp AND 2", {}, F,
     "a range of BETWEEN takes literals or parameters, not the member 'timestamp' at offset 14"},
    {"speed > 'abc", {}, F, "unterminated string at offset 8"},
    {"speed > 1 AND", {}, F, "expected a member, a literal or a parameter at offset 13, found the end"},
    {"speed > 1 speed < 2", {}, F, "unexpected 'speed' at offset 10"},
    {"speed > 1 ORDER BY speed", {}, F, "ORDER BY at offset 10 belongs to a query, not a content filter"},
    {"ORDER BY pos", {}, Q, "unknown member 'pos' at offset 9 in ORDER BY"},
    {"speed > 1 ORDER speed", {}, Q, "ORDER at offset 10 must be followed by BY"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.expression);
    std::string message;
    try {
      compile(c.expression, c.parameters, c.form);
    } catch (const FilterError& e) {
      message = e.what();
    }
    EXPECT_EQ(message, c.message);
  }
}

TEST(FilterExpression, OrderByChainsMembersFirstToLast)
{
  const FilterExpression query(egi_meta(), "speed > 0 ORDER BY pos.alt, timestamp", FilterExpression::QUERY);
  ASSERT_TRUE(query.order());
  std::vector<Messenger::Position_EGI> samples(4, egi_sample());
  const int alts[] = {300, 100, 300, 100};
  const int64_t stamps[] = {1, 9, 0, 2};
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i].pos.alt = alts[i];
    samples[i].timestamp = stamps[i];
  }
  std::sort(samples.begin(), samples.end(), [&](const Messenger::Position_EGI& a, const Messenger::Position_EGI& b) {
    return query.order()->less(&a, &b);
  });
  std::vector<int64_t> order;
  for (const auto& s : samples) {
    order.push_back(s.timestamp);
  }
  EXPECT_EQ(order, (std::vector<int64_t>{2, 9, 0, 1}));
  EXPECT_FALSE(FilterExpression(egi_meta(), "speed > 0", FilterExpression::QUERY).order());
}

} // namespace
