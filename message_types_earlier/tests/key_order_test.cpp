// The key order of the fully keyed position types and of Message: leaf by
// leaf, where NaN and signed zeros never decide.
#include "earlier_samples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

template <typename T, typename Less>
void expect_order(const T& a, const T& b, bool a_first, bool b_first, const std::string& what) {
  const Less less;
  EXPECT_EQ(less(a, b), a_first) << what;
  EXPECT_EQ(less(b, a), b_first) << what;
}

struct EgiCase {
  const char* what;
  std::function<void(Messenger::Position_EGI&)> change_a;
  std::function<void(Messenger::Position_EGI&)> change_b;
  bool a_first;
  bool b_first;  // both false: one instance
};

}  // namespace

TEST(EarlierKeyOrder, PositionEgiLeafByLeaf) {
  using E = Messenger::Position_EGI;
  const EgiCase cases[] = {
      {"equal in every leaf", [](E&) {}, [](E&) {}, false, false},
      {"speed alone differs", [](E& s) { s.speed = 1; }, [](E& s) { s.speed = 2; }, true, false},
      {"pos.lat decides before speed",
       [](E& s) {
         s.pos.lat = 1;
         s.speed = 9;
       },
       [](E& s) {
         s.pos.lat = 2;
         s.speed = 1;
       },
       true, false},
      {"NaN lat does not decide, lon does",
       [](E& s) {
         s.pos.lat = kNaN;
         s.pos.lon = 1;
       },
       [](E& s) {
         s.pos.lat = 5;
         s.pos.lon = 2;
       },
       true, false},
      {"differing only in a NaN leaf is one instance", [](E& s) { s.pos.lat = kNaN; },
       [](E& s) { s.pos.lat = 5; }, false, false},
      {"+0.0 and -0.0 speed are one instance", [](E& s) { s.speed = 0.0; },
       [](E& s) { s.speed = -0.0; }, false, false},
      {"pitch compares signed", [](E& s) { s.att.pitch = -1; }, [](E& s) { s.att.pitch = 0; }, true,
       false},
      {"alt compares signed", [](E& s) { s.pos.alt = -5; }, [](E& s) { s.pos.alt = 3; }, true,
       false},
      {"heading is a float leaf", [](E& s) { s.att.heading = 0.25f; },
       [](E& s) { s.att.heading = 0.5f; }, true, false},
  };
  for (const EgiCase& c : cases) {
    E a = egi_sample();
    E b = egi_sample();
    c.change_a(a);
    c.change_b(b);
    expect_order<E, Messenger::Position_EGI_OpenDDS_KeyLessThan>(a, b, c.a_first, c.b_first,
                                                                 c.what);
  }
}

TEST(EarlierKeyOrder, PositionGpsReachesTheNedVectors) {
  Messenger::Position_GPS a = gps_sample();
  Messenger::Position_GPS b = gps_sample();
  expect_order<Messenger::Position_GPS, Messenger::Position_GPS_OpenDDS_KeyLessThan>(
      a, b, false, false, "equal");
  a.acc_NED.Z = -1;
  expect_order<Messenger::Position_GPS, Messenger::Position_GPS_OpenDDS_KeyLessThan>(
      a, b, true, false, "last leaf");
  b.speed_NED.X = 1;
  expect_order<Messenger::Position_GPS, Messenger::Position_GPS_OpenDDS_KeyLessThan>(
      a, b, false, true, "speed_NED before acc_NED");
}

TEST(EarlierKeyOrder, MessageBySignedId) {
  expect_order<Messenger::Message, Messenger::Message_OpenDDS_KeyLessThan>(
      Messenger::Message{-1}, Messenger::Message{0}, true, false, "-1 before 0");
  expect_order<Messenger::Message, Messenger::Message_OpenDDS_KeyLessThan>(
      Messenger::Message{4}, Messenger::Message{4}, false, false, "same id");
}
