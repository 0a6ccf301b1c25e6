// The minimal type identifiers and the type map of libnavtopics.

#include "FaceMessageTypeSupportImpl.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace OpenDDS::DCPS;
using namespace OpenDDS::XTypes;

namespace {

// Plain function pointers let the table below hold instantiations for different tag types in one
// column.
typedef const TypeIdentifier& (*IdentifierFunction)();
typedef const TypeMap& (*MapFunction)();

// Takes the 14 bytes of an equivalence hash in order and makes an identifier of the minimal kind
// from them.
TypeIdentifier minimal(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3,
                       std::uint8_t b4, std::uint8_t b5, std::uint8_t b6, std::uint8_t b7,
                       std::uint8_t b8, std::uint8_t b9, std::uint8_t b10, std::uint8_t b11,
                       std::uint8_t b12, std::uint8_t b13) {
  return TypeIdentifier(EK_MINIMAL, EquivalenceHashWrapper(b0, b1, b2, b3, b4, b5, b6, b7, b8, b9,
                                                           b10, b11, b12, b13));
}

const TypeIdentifier POS_T =
    minimal(0x25, 0xb9, 0xe6, 0x11, 0x14, 0x1b, 0xb2, 0xce, 0xd3, 0xa7, 0xcb, 0xef, 0xb6, 0x61);
const TypeIdentifier ATT_T =
    minimal(0xc0, 0xb7, 0x33, 0x0c, 0x2c, 0xeb, 0xda, 0xec, 0x71, 0x33, 0xe3, 0x53, 0xa8, 0xaf);
// One constant for acc_t and speed_t: a minimal type object holds no type name, and the two
// structs agree in flags, member types and member names, so their hashes are equal.
const TypeIdentifier ACC_SPEED_T =
    minimal(0x3a, 0x01, 0xec, 0x0a, 0xcc, 0x8c, 0xd7, 0x85, 0xb9, 0xfb, 0x69, 0x05, 0x4c, 0x05);
const TypeIdentifier POSITION_EGI =
    minimal(0xa5, 0x39, 0x49, 0x1c, 0xa3, 0x67, 0x9d, 0xc6, 0x6f, 0xd7, 0x01, 0x71, 0xe2, 0x46);
const TypeIdentifier POSITION_GPS =
    minimal(0xfb, 0x43, 0xd9, 0x03, 0xcc, 0x35, 0x04, 0x19, 0x00, 0x4c, 0x22, 0xe1, 0x6e, 0x1c);
const TypeIdentifier MONITOR =
    minimal(0xe5, 0x3c, 0x06, 0x89, 0x29, 0xdd, 0x1e, 0x38, 0x15, 0x18, 0x02, 0x6e, 0xb3, 0xe2);

// Expected contents of one struct member. The id is not stored: it is the position in the vector.
struct Member {
  StructMemberFlag flags;
  TypeIdentifier type;
  NameHash name_hash;
};

// Marks a key member and keeps the try-construct flag that the other members have.
const StructMemberFlag KEY = TRY_CONSTRUCT1 | IS_KEY;

struct Struct {
  const char* name;
  IdentifierFunction identifier;
  MapFunction map;
  TypeIdentifier expected;
  // Length in bytes of the type object in little-endian XCDR2, as computed by xcdr2_length.
  size_t stored_length;
  // Structs that only occur inside others also carry IS_NESTED; the topic structs do not.
  StructTypeFlag flags;
  std::vector<Member> members;
};

// Built on the first call, which is after the identifier constants above have been initialised.
// Members of struct type name those constants, scalars a type kind. A change to a struct's members
// changes its hash, its length and the identifiers of the structs that contain it, so these rows
// have to change together.
const std::vector<Struct>& structs() {
  static const std::vector<Struct> all = {
      {"pos_t",
       &getMinimalTypeIdentifier<Messenger_pos_t_xtag>,
       &getMinimalTypeMap<Messenger_pos_t_xtag>,
       POS_T,
       71,
       IS_APPENDABLE | IS_NESTED,
       {{TRY_CONSTRUCT1, TK_FLOAT64, {{0x40, 0x73, 0xd4, 0x1b}}},
        {TRY_CONSTRUCT1, TK_FLOAT64, {{0xa7, 0xbc, 0x1a, 0xd1}}},
        {TRY_CONSTRUCT1, TK_INT32, {{0x34, 0x82, 0x31, 0x36}}}}},
      {"att_t",
       &getMinimalTypeIdentifier<Messenger_att_t_xtag>,
       &getMinimalTypeMap<Messenger_att_t_xtag>,
       ATT_T,
       87,
       IS_APPENDABLE | IS_NESTED,
       {{TRY_CONSTRUCT1, TK_INT16, {{0x8e, 0xe0, 0xb7, 0x9f}}},
        {TRY_CONSTRUCT1, TK_INT16, {{0xb6, 0xa5, 0xd9, 0x6a}}},
        {TRY_CONSTRUCT1, TK_INT16, {{0x92, 0xdd, 0xa6, 0x44}}},
        {TRY_CONSTRUCT1, TK_FLOAT32, {{0xf7, 0x4f, 0x53, 0x9f}}}}},
      {"acc_t",
       &getMinimalTypeIdentifier<Messenger_acc_t_xtag>,
       &getMinimalTypeMap<Messenger_acc_t_xtag>,
       ACC_SPEED_T,
       71,
       IS_APPENDABLE | IS_NESTED,
       {{TRY_CONSTRUCT1, TK_FLOAT64, {{0x02, 0x12, 0x9b, 0xb8}}},
        {TRY_CONSTRUCT1, TK_FLOAT64, {{0x57, 0xce, 0xc4, 0x13}}},
        {TRY_CONSTRUCT1, TK_FLOAT64, {{0x21, 0xc2, 0xe5, 0x95}}}}},
      {"speed_t",
       &getMinimalTypeIdentifier<Messenger_speed_t_xtag>,
       &getMinimalTypeMap<Messenger_speed_t_xtag>,
       ACC_SPEED_T,
       71,
       IS_APPENDABLE | IS_NESTED,
       {{TRY_CONSTRUCT1, TK_FLOAT64, {{0x02, 0x12, 0x9b, 0xb8}}},
        {TRY_CONSTRUCT1, TK_FLOAT64, {{0x57, 0xce, 0xc4, 0x13}}},
        {TRY_CONSTRUCT1, TK_FLOAT64, {{0x21, 0xc2, 0xe5, 0x95}}}}},
      {"Position_EGI",
       &getMinimalTypeIdentifier<Messenger_Position_EGI_xtag>,
       &getMinimalTypeMap<Messenger_Position_EGI_xtag>,
       POSITION_EGI,
       183,
       IS_APPENDABLE,
       {{TRY_CONSTRUCT1, POS_T, {{0x5e, 0x0b, 0xdc, 0xbd}}},
        {TRY_CONSTRUCT1, ATT_T, {{0x65, 0xdb, 0x43, 0xf2}}},
        {TRY_CONSTRUCT1, TK_FLOAT64, {{0xce, 0x4e, 0xf3, 0xec}}},
        {TRY_CONSTRUCT1, ACC_SPEED_T, {{0xa0, 0x4f, 0xe1, 0xb4}}},
        {TRY_CONSTRUCT1, ACC_SPEED_T, {{0x2e, 0x35, 0x3b, 0x6b}}},
        {KEY, TK_INT64, {{0xd7, 0xe6, 0xd5, 0x5b}}}}},
      {"Position_GPS",
       &getMinimalTypeIdentifier<Messenger_Position_GPS_xtag>,
       &getMinimalTypeMap<Messenger_Position_GPS_xtag>,
       POSITION_GPS,
       119,
       IS_APPENDABLE,
       {{TRY_CONSTRUCT1, POS_T, {{0x5e, 0x0b, 0xdc, 0xbd}}},
        {TRY_CONSTRUCT1, ATT_T, {{0x65, 0xdb, 0x43, 0xf2}}},
        {TRY_CONSTRUCT1, TK_FLOAT64, {{0xce, 0x4e, 0xf3, 0xec}}},
        {KEY, TK_INT64, {{0xd7, 0xe6, 0xd5, 0x5b}}}}},
      {"Monitor",
       &getMinimalTypeIdentifier<Messenger_Monitor_xtag>,
       &getMinimalTypeMap<Messenger_Monitor_xtag>,
       MONITOR,
       55,
       IS_APPENDABLE,
       {{TRY_CONSTRUCT1, TK_INT32, {{0xc1, 0x33, 0x67, 0x94}}},
        {KEY, TK_INT64, {{0xd7, 0xe6, 0xd5, 0x5b}}}}},
  };
  return all;
}

// Byte order is fixed to little-endian, the form over which XTypes hashes a type object, so the
// result does not depend on the machine.
size_t xcdr2_length(const TypeObject& to) {
  size_t size = 0;
  serialized_size(Encoding(Encoding::KIND_XCDR2, ENDIAN_LITTLE), size, to);
  return size;
}

}  // namespace

// Each test runs in a process of its own, so this one sees the first use.
TEST(MinimalTypeObjects, ConcurrentFirstUseFillsOneMapAndOneIdentifier) {
  const int threads = 8;
  // Both vectors get their full size before the threads start, so each thread writes only its own
  // element and nothing is reallocated.
  std::vector<const TypeMap*> maps(threads);
  std::vector<TypeIdentifier> identifiers(threads);
  std::vector<std::thread> workers;
  for (int i = 0; i < threads; ++i) {
    // i is captured by value because the loop goes on changing it while the threads run; the
    // vectors are captured by reference.
    workers.emplace_back([&, i] {
      // Copies the identifier but keeps only the address of the map, since sharing one map is what
      // is checked.
      identifiers[i] = getMinimalTypeIdentifier<Messenger_Monitor_xtag>();
      maps[i] = &getMinimalTypeMap<Messenger_Monitor_xtag>();
    });
  }
  // Joining comes before the checks: it makes the writes of the threads visible here and ends
  // their use of the vectors.
  for (std::thread& worker : workers) {
    worker.join();
  }
  for (int i = 0; i < threads; ++i) {
    EXPECT_EQ(maps[i], maps[0]);
    // Six entries for seven structs, as acc_t and speed_t share one key. A map filled twice or
    // seen half filled would show up here or in the addresses.
    EXPECT_EQ(maps[i]->size(), 6u);
    EXPECT_EQ(identifiers[i], MONITOR);
  }
}

TEST(MinimalTypeObjects, IdentifiersAreTheHashesOfTheStoredObjects) {
  for (const Struct& s : structs()) {
    const TypeIdentifier& ti = s.identifier();
    EXPECT_EQ(ti.kind(), EK_MINIMAL) << s.name;
    EXPECT_EQ(ti, s.expected) << s.name;
    // Asks a second time: the reference has to lead to the same object, not to an equal copy.
    EXPECT_EQ(&ti, &s.identifier()) << s.name;
  }
}

TEST(MinimalTypeObjects, AccAndSpeedHaveTwoIdentifiersThatCompareEqual) {
  const TypeIdentifier& acc = getMinimalTypeIdentifier<Messenger_acc_t_xtag>();
  const TypeIdentifier& speed = getMinimalTypeIdentifier<Messenger_speed_t_xtag>();
  // Each tag type has an identifier object of its own, so identifiers have to be compared by
  // value, never by address.
  EXPECT_NE(&acc, &speed);
  EXPECT_EQ(acc, speed);
}

TEST(MinimalTypeObjects, EveryStructHandsOutTheOneMapOfSixEntries) {
  const TypeMap& map = getMinimalTypeMap<Messenger_Position_EGI_xtag>();
  for (const Struct& s : structs()) {
    // The tag type makes no difference to the map: asking for one struct also gives the objects of
    // the others.
    EXPECT_EQ(&s.map(), &map) << s.name;
  }
  // An assert, because the loop below would index past the six expected identifiers if the map
  // were larger.
  ASSERT_EQ(map.size(), 6u);
  // Ascending by hash bytes, which is the map's order: the first bytes are 0x25, 0x3a, 0xa5, 0xc0,
  // 0xe5 and 0xfb.
  const TypeIdentifier in_order[] = {POS_T, ACC_SPEED_T, POSITION_EGI,
                                     ATT_T, MONITOR,     POSITION_GPS};
  size_t i = 0;
  for (const TypeMap::value_type& entry : map) {
    EXPECT_EQ(entry.first, in_order[i++]);
  }
}

TEST(MinimalTypeObjects, EachEntryIsItsStructsObjectAndHashesToItsKey) {
  const TypeMap& map = getMinimalTypeMap<Messenger_Monitor_xtag>();
  for (const Struct& s : structs()) {
    // acc_t and speed_t find the same entry here, so it is checked against both rows.
    const TypeMap::const_iterator entry = map.find(s.identifier());
    // Stops before the iterator is dereferenced if there is no entry.
    ASSERT_NE(entry, map.end()) << s.name;
    const TypeObject& to = entry->second;
    EXPECT_EQ(to.kind, EK_MINIMAL) << s.name;
    // Only the minimal half of the object is filled; the complete half stays without a kind.
    EXPECT_EQ(to.complete.kind, TK_NONE) << s.name;
    EXPECT_EQ(to.minimal.kind, TK_STRUCTURE) << s.name;
    EXPECT_EQ(to.minimal.struct_type.struct_flags, s.flags) << s.name;
    EXPECT_EQ(to.minimal.struct_type.header.base_type.kind(), TK_NONE) << s.name;
    EXPECT_EQ(xcdr2_length(to), s.stored_length) << s.name;
    // Computes the hash anew from the stored object, so a change to the object without a new key,
    // or the reverse, fails here.
    EXPECT_EQ(makeTypeIdentifier(to), entry->first) << s.name;

    const MinimalStructMemberSeq& members = to.minimal.struct_type.member_seq;
    // The loop indexes both sequences by the same id, so their lengths have to agree first.
    ASSERT_EQ(members.size(), s.members.size()) << s.name;
    for (uint32_t id = 0; id < members.size(); ++id) {
      const std::string where = std::string(s.name) + " member " + std::to_string(id);
      // Ids count up from 0 in member order, with no gaps.
      EXPECT_EQ(members[id].common.member_id, id) << where;
      EXPECT_EQ(members[id].common.member_flags, s.members[id].flags) << where;
      EXPECT_EQ(members[id].common.member_type_id, s.members[id].type) << where;
      EXPECT_EQ(members[id].detail.name_hash, s.members[id].name_hash) << where;
    }
  }
}

TEST(MinimalTypeObjects, NestedReferencesAllHaveEntries) {
  const TypeMap& map = getMinimalTypeMap<Messenger_Position_GPS_xtag>();
  for (const TypeMap::value_type& entry : map) {
    for (const MinimalStructMember& member : entry.second.minimal.struct_type.member_seq) {
      // Scalars such as TK_INT64 are described by their kind alone and have no entry; only
      // references by hash have to be resolved. Without the entry for pos_t, for example,
      // Position_GPS could not be fully described from this map.
      if (member.common.member_type_id.kind() == EK_MINIMAL) {
        EXPECT_EQ(map.count(member.common.member_type_id), 1u);
      }
    }
  }
}

TEST(MinimalTypeObjects, LaterUsesKeepTheFilledMap) {
  const TypeMap& first = getMinimalTypeMap<Messenger_pos_t_xtag>();
  // Entries of a std::map keep their address until they are erased, so the address reveals a map
  // that was cleared and filled again.
  const TypeObject* entry = &first.begin()->second;
  // Asks through another struct's tag, which must not trigger a second filling either.
  const TypeMap& again = getMinimalTypeMap<Messenger_att_t_xtag>();
  EXPECT_EQ(&again, &first);
  EXPECT_EQ(&again.begin()->second, entry);
  EXPECT_EQ(again.size(), 6u);
}
