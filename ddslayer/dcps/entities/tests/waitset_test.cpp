// Wait sets and guard conditions on Cyclone's own.
#include "dds/DCPS/Service_Participant.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// A wait with no trigger must run out its timeout and leave the sequence empty, while a guard set
// from another thread must end a ten-second wait early.
TEST(DcpsWaitSet, TimesOutWithNothingTriggeredAndWakesOnAGuard) {
  DDS::WaitSet_var waitset = new DDS::WaitSet;
  DDS::GuardCondition_var guard = new DDS::GuardCondition;
  ASSERT_EQ(waitset->attach_condition(guard.in()), DDS::RETCODE_OK);

  DDS::ConditionSeq active;
  const auto start = std::chrono::steady_clock::now();
  // Duration_t holds seconds and nanoseconds, so this waits 50 ms; the check below accepts 45 ms,
  // which leaves room for small clock differences.
  EXPECT_EQ(waitset->wait(active, DDS::Duration_t{0, 50000000}), DDS::RETCODE_TIMEOUT);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(45));
  EXPECT_EQ(active.length(), 0u);

  // The 20 ms sleep lets the main thread normally block in wait first. If it is late, the guard is
  // already true and the wait still returns OK.
  std::thread trigger([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    guard->set_trigger_value(true);
  });
  EXPECT_EQ(waitset->wait(active, DDS::Duration_t{10, 0}), DDS::RETCODE_OK);
  // Joining comes before the ASSERT, which may return early: destroying a joinable std::thread
  // ends the process.
  trigger.join();
  ASSERT_EQ(active.length(), 1u);
  EXPECT_EQ(active[0].in(), guard.in());
  EXPECT_TRUE(guard->get_trigger_value());

  // Waking does not reset the guard, so without this line the next wait would find it still true.
  guard->set_trigger_value(false);
  EXPECT_EQ(waitset->wait(active, DDS::Duration_t{0, 1000000}), DDS::RETCODE_TIMEOUT);
}

TEST(DcpsWaitSet, AttachesOnceDetachesOnlyWhatItHolds) {
  DDS::WaitSet_var waitset = new DDS::WaitSet;
  DDS::GuardCondition_var guard = new DDS::GuardCondition;
  EXPECT_EQ(waitset->attach_condition(guard.in()), DDS::RETCODE_OK);
  // A second attach succeeds but adds no entry, so a single detach removes the guard and the next
  // one fails.
  EXPECT_EQ(waitset->attach_condition(guard.in()), DDS::RETCODE_OK);
  DDS::ConditionSeq attached;
  waitset->get_conditions(attached);
  EXPECT_EQ(attached.length(), 1u);
  EXPECT_EQ(waitset->attach_condition(nullptr), DDS::RETCODE_BAD_PARAMETER);

  EXPECT_EQ(waitset->detach_condition(guard.in()), DDS::RETCODE_OK);
  EXPECT_EQ(waitset->detach_condition(guard.in()), DDS::RETCODE_PRECONDITION_NOT_MET);
  // A detached guard no longer wakes the wait set.
  guard->set_trigger_value(true);
  DDS::ConditionSeq active;
  EXPECT_EQ(waitset->wait(active, DDS::Duration_t{0, 10000000}), DDS::RETCODE_TIMEOUT);
}

}  // namespace
