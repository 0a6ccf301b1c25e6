// Equality, key order, defaults and class allocation of the structs.
#include "samples.h"

#include <ace/CDR_Stream.h>
#include <ace/Malloc_Allocator.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <new>

using Messenger::Position_EGI;

namespace {

const double nan_value = std::numeric_limits<double>::quiet_NaN();

struct MemberChange {
  const char* member;
  // Takes a double for members of either floating type, so one loop can serve them all.
  std::function<void(Position_EGI&, double)> set;  // stores the value in that member
};

// Picks members at different depths: direct, first and later ones in nested structs, and the only
// float. The values used, 0.0, -0.0, 0.25 and NaN, survive the cast to float.
const MemberChange floating_members[] = {
    {"pos.lat", [](Position_EGI& s, double v) { s.pos.lat = v; }},
    {"pos.lon", [](Position_EGI& s, double v) { s.pos.lon = v; }},
    {"att.heading", [](Position_EGI& s, double v) { s.att.heading = static_cast<float>(v); }},
    {"speed", [](Position_EGI& s, double v) { s.speed = v; }},
    {"speed_NED.Y", [](Position_EGI& s, double v) { s.speed_NED.Y = v; }},
    {"acc_NED.Z", [](Position_EGI& s, double v) { s.acc_NED.Z = v; }},
};

}  // namespace

TEST(StructEquality, NaNInAnyFloatingMemberMakesASampleUnequalToItself) {
  for (const MemberChange& m : floating_members) {
    Position_EGI sample = egi_sample();
    m.set(sample, nan_value);
    // A bytewise comparison or a shortcut for equal addresses would report equality here.
    EXPECT_FALSE(sample == sample) << m.member;
  }
}

TEST(StructEquality, SignedZerosAreEqualAndEveryMemberCounts) {
  for (const MemberChange& m : floating_members) {
    Position_EGI plus = egi_sample(), minus = egi_sample(), other = egi_sample();
    m.set(plus, 0.0);
    m.set(minus, -0.0);
    // No floating member of the sample is 0.25 or zero beforehand, so each set is a real change.
    m.set(other, 0.25);
    EXPECT_TRUE(plus == minus) << m.member;
    EXPECT_FALSE(plus == other) << m.member;
  }
  Position_EGI a = egi_sample(), b = egi_sample();
  b.att.yaw = 4;
  EXPECT_FALSE(a == b);
  EXPECT_TRUE(a.att != b.att);
  // Starts again from an equal copy, so that each check rests on one changed member.
  b = a;
  b.pos.alt = 0;
  EXPECT_FALSE(a == b);
  b = a;
  b.timestamp = 0;
  EXPECT_FALSE(a == b);
}

TEST(KeyOrder, TimestampAloneOrdersInstancesAsSignedIntegers) {
  Messenger::Monitor_OpenDDS_KeyLessThan less;
  // As unsigned numbers -1 would be the largest and the order would turn round.
  const Messenger::Monitor early{1, -1}, late{0, 0};
  EXPECT_TRUE(less(early, late));
  EXPECT_FALSE(less(late, early));

  const Messenger::Monitor a{1, 42}, b{2, 42};
  // Neither is less than the other, which is how an ordered container recognises one key; code
  // plays no part.
  EXPECT_FALSE(less(a, b));
  EXPECT_FALSE(less(b, a)) << "same timestamp: the same instance";
  EXPECT_FALSE(a == b) << "but not the same sample";

  Messenger::Position_EGI_OpenDDS_KeyLessThan egi_less;
  Position_EGI x = egi_sample(), y = egi_sample();
  // A smaller latitude must not order the samples while their timestamps are equal.
  y.pos.lat = -100;
  EXPECT_FALSE(egi_less(x, y));
  EXPECT_FALSE(egi_less(y, x));
  y.timestamp = std::numeric_limits<int64_t>::min();
  EXPECT_TRUE(egi_less(y, x));
  Messenger::Position_GPS_OpenDDS_KeyLessThan gps_less;
  EXPECT_TRUE(
      gps_less(Messenger::Position_GPS{{}, {}, 0, 1}, Messenger::Position_GPS{{}, {}, 0, 2}));
}

TEST(StructDefaults, SetDefaultZeroesEveryMember) {
  Position_EGI sample = egi_sample();
  OpenDDS::DCPS::set_default(sample);
  EXPECT_EQ(sample, Position_EGI{});
  Messenger::Monitor monitor = monitor_sample();
  OpenDDS::DCPS::set_default(monitor);
  EXPECT_EQ(monitor, Messenger::Monitor{});
}

TEST(StructAllocation, SinglesAndArraysComeFromTheAceAllocator) {
  std::unique_ptr<Messenger::pos_t> pos(new Messenger::pos_t());
  EXPECT_EQ(pos->alt, 0);
  // The trailing parentheses zero the elements; without them they would be uninitialised.
  std::unique_ptr<Messenger::Monitor[]> monitors(new Messenger::Monitor[3]());
  EXPECT_EQ(monitors[2].timestamp, 0);
}

namespace {

// An ACE allocator that has no memory, to see class allocation fail.
class EmptyAllocator : public ACE_New_Allocator {
 public:
  // The null return has to be turned into std::bad_alloc by the operator new of the structs.
  void* malloc(size_t) override { return nullptr; }
};

}  // namespace

TEST(StructAllocation, ExhaustedAllocatorThrowsBadAlloc) {
  EmptyAllocator empty;
  // Replaces the allocator for the whole process and returns the former one.
  ACE_Allocator* const previous = ACE_Allocator::instance(&empty);
  // The delete only runs if nothing is thrown, so an unexpected success does not leak.
  EXPECT_THROW(delete new Messenger::att_t(), std::bad_alloc);
  EXPECT_THROW(delete new Position_EGI(), std::bad_alloc);
  EXPECT_THROW(delete[] new Messenger::Position_GPS[2], std::bad_alloc);
  // Must be reached, as empty is a local object and the global pointer would outlive it.
  // EXPECT_THROW, unlike an assert, continues after a failure.
  ACE_Allocator::instance(previous);
}

TEST(AceCdr, OperatorsWriteNothingAndSucceed) {
  ACE_OutputCDR out;
  EXPECT_TRUE(out << egi_sample());
  EXPECT_EQ(out.total_length(), 0u);
  ACE_InputCDR in(out);
  // Filled beforehand, so an extraction that wrote anything would show.
  Position_EGI value = egi_sample();
  EXPECT_TRUE(in >> value);
  EXPECT_EQ(value, egi_sample());
}
