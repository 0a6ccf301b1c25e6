// The generator's type-object code for a small IDL of its own, compiled
// against this layer: module Probe as generated, and module Broken with its
// stored object 1 damaged.

#include "BrokenTypeObjects.h"
#include "ProbeTypeObjects.h"

#include "dds/DCPS/Service_Participant.h"

#include <gtest/gtest.h>

#include <iterator>
#include <stdexcept>
#include <string>

using namespace OpenDDS::DCPS;
using namespace OpenDDS::XTypes;

namespace {

// Callers pass identifiers of any Probe struct, although the map is fetched through
// Probe_Sample_xtag: the Probe tags share one map. An identifier that isn't in it yields a static
// empty sequence, so the returned reference stays valid and the caller's size assertion fails
// before anything is indexed.
const MinimalStructMemberSeq& members_in_map(const TypeIdentifier& ti) {
  const TypeMap& map = getMinimalTypeMap<Probe_Sample_xtag>();
  const TypeMap::const_iterator entry = map.find(ti);
  static const MinimalStructMemberSeq none;
  return entry == map.end() ? none : entry->second.minimal.struct_type.member_seq;
}

// Turns the outcome into text that can be compared: the message of a std::runtime_error, or "no
// error" when the map was built. An exception of another type isn't caught here and reaches the
// test.
std::string map_error_of_broken_unit() {
  try {
    getMinimalTypeMap<Broken_Sample_xtag>();
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "no error";
}

}  // namespace

TEST(GeneratedTypeObjects, OneMapHoldsEachDistinctObjectUnderItsOwnHash) {
  const TypeMap& map = getMinimalTypeMap<Probe_Sample_xtag>();
  EXPECT_EQ(&map, &getMinimalTypeMap<Probe_Every_xtag>());
  EXPECT_EQ(&map, &getMinimalTypeMap<Probe_Twin_xtag>());
  EXPECT_EQ(&map, &getMinimalTypeMap<Probe_Other_xtag>());
  // Four tags give three entries, because the equal identifiers of Twin and Other are one key.
  ASSERT_EQ(map.size(), 3u);
  for (const TypeMap::value_type& entry : map) {
    EXPECT_EQ(entry.first.kind(), EK_MINIMAL);
    // Hashing the stored object again must give its key, which catches an object filed under
    // another one's identifier.
    EXPECT_EQ(makeTypeIdentifier(entry.second), entry.first);
  }
}

TEST(GeneratedTypeObjects, StructsWithTheSameMembersShareOneIdentifier) {
  const TypeIdentifier& twin = getMinimalTypeIdentifier<Probe_Twin_xtag>();
  const TypeIdentifier& other = getMinimalTypeIdentifier<Probe_Other_xtag>();
  // Each tag has an identifier object of its own, so the addresses differ while the values match.
  EXPECT_NE(&twin, &other);
  EXPECT_EQ(twin, other);
  EXPECT_EQ(&twin, &getMinimalTypeIdentifier<Probe_Twin_xtag>());
}

TEST(GeneratedTypeObjects, EveryPrimitiveKindIsStoredInDeclarationOrder) {
  const MinimalStructMemberSeq& members =
      members_in_map(getMinimalTypeIdentifier<Probe_Every_xtag>());
  const TypeKind kinds[] = {TK_BOOLEAN, TK_BYTE,  TK_CHAR8,  TK_INT16,   TK_UINT16, TK_INT32,
                            TK_UINT32,  TK_INT64, TK_UINT64, TK_FLOAT32, TK_FLOAT64};
  // Must stop the test on a mismatch, since the loop indexes kinds by member position.
  ASSERT_EQ(members.size(), std::size(kinds));
  for (uint32_t id = 0; id < members.size(); ++id) {
    EXPECT_EQ(members[id].common.member_id, id);
    EXPECT_EQ(members[id].common.member_flags, TRY_CONSTRUCT1);
    EXPECT_EQ(members[id].common.member_type_id, TypeIdentifier(kinds[id]));
  }
}

TEST(GeneratedTypeObjects, NestedMembersReferToEntriesOfTheMap) {
  const MinimalStructMemberSeq& members =
      members_in_map(getMinimalTypeIdentifier<Probe_Sample_xtag>());
  ASSERT_EQ(members.size(), 4u);
  EXPECT_EQ(members[0].common.member_type_id, getMinimalTypeIdentifier<Probe_Every_xtag>());
  EXPECT_EQ(members[1].common.member_type_id, getMinimalTypeIdentifier<Probe_Twin_xtag>());
  EXPECT_EQ(members[2].common.member_type_id, getMinimalTypeIdentifier<Probe_Other_xtag>());
  // Members 1 and 2 carry equal identifiers and so find the same entry; each count is still 1.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(getMinimalTypeMap<Probe_Sample_xtag>().count(members[i].common.member_type_id), 1u);
  }
  EXPECT_EQ(members[3].common.member_flags, TRY_CONSTRUCT1 | IS_KEY);
}

TEST(GeneratedTypeObjects, DamagedStoredObjectThrowsItsNumberOnEveryUse) {
  EXPECT_EQ(map_error_of_broken_unit(), "Could not deserialize minimal Type Object 1");
  // The map stays empty, so the next use builds again and fails the same way.
  EXPECT_EQ(map_error_of_broken_unit(), "Could not deserialize minimal Type Object 1");
  // The guard gave the lock back.
  ACE_Thread_Mutex& lock = Service_Participant::instance()->get_static_xtypes_lock();
  // tryacquire returns 0 when it gets the lock. The assertion ends the test otherwise, so release
  // runs only on a lock taken here.
  ASSERT_EQ(lock.tryacquire(), 0);
  lock.release();
}

TEST(GeneratedTypeObjects, IdentifiersNeedNoMap) {
  // Building the Broken map throws, so an identifier obtained here can't depend on a successful
  // build. It equals the Probe one because the damage is in a stored object, not in the
  // identifiers.
  const TypeIdentifier& sample = getMinimalTypeIdentifier<Broken_Sample_xtag>();
  EXPECT_EQ(sample.kind(), EK_MINIMAL);
  EXPECT_EQ(sample, getMinimalTypeIdentifier<Probe_Sample_xtag>());
}
