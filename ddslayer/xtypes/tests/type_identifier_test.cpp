/*
 * Checks that TypeIdentifier works as the key of a TypeMap: its kind and hash are kept, ordered
 * and compared by value. A separate test takes the static xtypes lock through an ACE guard and
 * shows that a second thread can't get it until the guard's scope ends.
 */
#include "dds/DCPS/Service_Participant.h"
#include "dds/DCPS/XTypes/TypeObject.h"

#include <ace/Guard_T.h>
#include <gtest/gtest.h>

#include <thread>

using namespace OpenDDS;
using namespace OpenDDS::XTypes;

namespace {

// Sets only bytes 0 and 13 of the hash, so telling two values apart by last takes a comparison of
// all 14 bytes.
EquivalenceHashWrapper hash_starting(uint8_t first, uint8_t last = 0) {
  return EquivalenceHashWrapper(first, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, last);
}

}  // namespace

TEST(TypeIdentifier, DefaultIsNoneAndHashedKindsKeepTheirHash) {
  EXPECT_EQ(TypeIdentifier().kind(), TK_NONE);
  const TypeIdentifier ti(EK_MINIMAL, hash_starting(0x25, 0x61));
  EXPECT_EQ(ti.kind(), EK_MINIMAL);
  EXPECT_TRUE(ti.is_hashed());
  EXPECT_EQ(ti.equivalence_hash()[0], 0x25);
  EXPECT_EQ(ti.equivalence_hash()[13], 0x61);
  EXPECT_FALSE(TypeIdentifier(TK_INT32).is_hashed());
}

TEST(TypeIdentifier, OrdersByKindThenByHash) {
  const TypeIdentifier none;
  const TypeIdentifier int32(TK_INT32);
  const TypeIdentifier low(EK_MINIMAL, hash_starting(0x25));
  const TypeIdentifier low_last(EK_MINIMAL, hash_starting(0x25, 1));
  const TypeIdentifier high(EK_MINIMAL, hash_starting(0xfb));
  const TypeIdentifier complete(EK_COMPLETE, hash_starting(0x00));
  const TypeIdentifier ascending[] = {none, int32, low, low_last, high, complete};
  // Runs all 36 ordered pairs, equal ones included. For example, complete with hash byte 0x00
  // still follows high with 0xfb, because kind decides first.
  for (size_t i = 0; i < 6; ++i) {
    for (size_t j = 0; j < 6; ++j) {
      EXPECT_EQ(ascending[i] < ascending[j], i < j) << i << " < " << j;
      EXPECT_EQ(ascending[i] == ascending[j], i == j) << i << " == " << j;
    }
  }
}

TEST(TypeIdentifier, EqualHashesFindOneMapEntry) {
  TypeMap map;
  map[TypeIdentifier(EK_MINIMAL, hash_starting(0x3a, 5))].kind = EK_MINIMAL;
  map[TypeIdentifier(EK_MINIMAL, hash_starting(0x3a, 5))].minimal.kind = TK_STRUCTURE;
  ASSERT_EQ(map.size(), 1u);
  EXPECT_EQ(map.begin()->second.kind, EK_MINIMAL);
  EXPECT_EQ(map.begin()->second.minimal.kind, TK_STRUCTURE);
}

TEST(StaticXTypesLock, OneProcessWideLockThatGuardsTake) {
  DCPS::Service_Participant* service = DCPS::Service_Participant::instance();
  EXPECT_EQ(service, DCPS::Service_Participant::instance());
  ACE_Thread_Mutex& lock = service->get_static_xtypes_lock();
  {
    ACE_Guard<ACE_Thread_Mutex> guard(lock);
    ASSERT_TRUE(guard.locked());
    // Starts as true so that the check passes only if the thread ran and failed to lock; join
    // makes its write visible here.
    bool other_thread_got_it = true;
    std::thread other([&] { other_thread_got_it = lock.tryacquire() == 0; });
    other.join();
    EXPECT_FALSE(other_thread_got_it);
  }
  ASSERT_EQ(lock.tryacquire(), 0);
  lock.release();
}
