// The minimal type identifiers and the type map of the earlier library.
#include "FaceMessageTypeSupportImpl.h"

#include <gtest/gtest.h>

#include <vector>

using namespace OpenDDS::DCPS;
using namespace OpenDDS::XTypes;

namespace {

// Builds a minimal identifier from its 14 hash bytes. The list must hold at least that many,
// because the indexing does not check the size.
TypeIdentifier minimal(std::initializer_list<std::uint8_t> hash) {
  std::vector<std::uint8_t> b(hash);
  return TypeIdentifier(
      EK_MINIMAL, EquivalenceHashWrapper(b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9],
                                         b[10], b[11], b[12], b[13]));
}

const TypeIdentifier POSITION_GPS =
    minimal({0x13, 0x0a, 0xcc, 0x61, 0x89, 0x00, 0xff, 0x1c, 0xb8, 0xfc, 0x8e, 0x9e, 0xed, 0x71});
const TypeIdentifier MESSAGE =
    minimal({0x1a, 0xef, 0xb0, 0xa2, 0x37, 0xd2, 0x66, 0xdd, 0x0d, 0x27, 0x81, 0x93, 0x3c, 0xc9});
const TypeIdentifier POS_T =
    minimal({0x25, 0xb9, 0xe6, 0x11, 0x14, 0x1b, 0xb2, 0xce, 0xd3, 0xa7, 0xcb, 0xef, 0xb6, 0x61});
// One constant serves both acc_t and speed_t. Minimal type objects leave out the type name, so two
// structs with matching members get the same hash.
const TypeIdentifier ACC_SPEED_T =
    minimal({0x3a, 0x01, 0xec, 0x0a, 0xcc, 0x8c, 0xd7, 0x85, 0xb9, 0xfb, 0x69, 0x05, 0x4c, 0x05});
const TypeIdentifier ATT_T =
    minimal({0xc0, 0xb7, 0x33, 0x0c, 0x2c, 0xeb, 0xda, 0xec, 0x71, 0x33, 0xe3, 0x53, 0xa8, 0xaf});
const TypeIdentifier POSITION_EGI =
    minimal({0xcd, 0x00, 0xe7, 0xbe, 0xbd, 0x0a, 0x85, 0x6f, 0x9e, 0x93, 0xb9, 0xca, 0x1b, 0xd4});

// One row per struct. The accessors are kept as function pointers so that a test can call them
// repeatedly and compare the addresses they return.
struct Struct {
  const char* name;
  const TypeIdentifier& (*identifier)();
  const TypeMap& (*map)();
  TypeIdentifier expected;
  size_t stored_length;
  std::vector<StructMemberFlag> member_flags;
};

// Flags are compared for equality, not tested bit by bit, so an additional flag on a member would
// fail as well.
const StructMemberFlag KEY = TRY_CONSTRUCT1 | IS_KEY;

const std::vector<Struct>& structs() {
  // stored_length grows by 16 for each primitive member: 39 for one, 71 for three, 87 for four.
  // The nested structs carry no key flag of their own; the members of the topic types that hold
  // them do.
  static const std::vector<Struct> all = {
      {"Message",
       &getMinimalTypeIdentifier<Messenger_Message_xtag>,
       &getMinimalTypeMap<Messenger_Message_xtag>,
       MESSAGE,
       39,
       {KEY}},
      {"pos_t",
       &getMinimalTypeIdentifier<Messenger_pos_t_xtag>,
       &getMinimalTypeMap<Messenger_pos_t_xtag>,
       POS_T,
       71,
       {TRY_CONSTRUCT1, TRY_CONSTRUCT1, TRY_CONSTRUCT1}},
      {"att_t",
       &getMinimalTypeIdentifier<Messenger_att_t_xtag>,
       &getMinimalTypeMap<Messenger_att_t_xtag>,
       ATT_T,
       87,
       {TRY_CONSTRUCT1, TRY_CONSTRUCT1, TRY_CONSTRUCT1, TRY_CONSTRUCT1}},
      {"acc_t",
       &getMinimalTypeIdentifier<Messenger_acc_t_xtag>,
       &getMinimalTypeMap<Messenger_acc_t_xtag>,
       ACC_SPEED_T,
       71,
       {TRY_CONSTRUCT1, TRY_CONSTRUCT1, TRY_CONSTRUCT1}},
      {"speed_t",
       &getMinimalTypeIdentifier<Messenger_speed_t_xtag>,
       &getMinimalTypeMap<Messenger_speed_t_xtag>,
       ACC_SPEED_T,
       71,
       {TRY_CONSTRUCT1, TRY_CONSTRUCT1, TRY_CONSTRUCT1}},
      {"Position_EGI",
       &getMinimalTypeIdentifier<Messenger_Position_EGI_xtag>,
       &getMinimalTypeMap<Messenger_Position_EGI_xtag>,
       POSITION_EGI,
       103,
       {KEY, KEY, KEY}},
      {"Position_GPS",
       &getMinimalTypeIdentifier<Messenger_Position_GPS_xtag>,
       &getMinimalTypeMap<Messenger_Position_GPS_xtag>,
       POSITION_GPS,
       165,
       {KEY, KEY, KEY, KEY, KEY}},
  };
  return all;
}

size_t xcdr2_length(const TypeObject& to) {
  // serialized_size adds to the value it is given, so the count has to start at 0.
  size_t size = 0;
  serialized_size(Encoding(Encoding::KIND_XCDR2, ENDIAN_LITTLE), size, to);
  return size;
}

}  // namespace

TEST(EarlierTypeObjects, IdentifiersAndStoredObjects) {
  const TypeMap& map = getMinimalTypeMap<Messenger_Message_xtag>();
  for (const Struct& s : structs()) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(s.identifier(), s.expected);
    // Equal addresses show that the accessor returns one lasting object and does not build a new
    // one per call.
    EXPECT_EQ(&s.identifier(), &s.identifier());
    // All the structs share a single map, whichever tag is used to ask for it.
    EXPECT_EQ(&s.map(), &map);
    const auto entry = map.find(s.expected);
    // This has to be an ASSERT, since the lines below dereference entry.
    ASSERT_NE(entry, map.end());
    EXPECT_EQ(xcdr2_length(entry->second), s.stored_length);
    // Hashing the stored object again must give the key it is filed under, which ties the map's
    // contents to the identifiers.
    EXPECT_EQ(makeTypeIdentifier(entry->second), s.expected);
    const MinimalStructMemberSeq& members = entry->second.minimal.struct_type.member_seq;
    // Stops the test on a count mismatch, which would otherwise let the loop index past
    // member_flags.
    ASSERT_EQ(members.size(), s.member_flags.size());
    for (size_t id = 0; id < members.size(); ++id) {
      EXPECT_EQ(members[id].common.member_flags, s.member_flags[id]) << "member " << id;
    }
  }
}

TEST(EarlierTypeObjects, MapHoldsSixEntriesInHashOrder) {
  const TypeMap& map = getMinimalTypeMap<Messenger_Position_GPS_xtag>();
  // Seven structs give six entries because acc_t and speed_t share one. The ASSERT also keeps
  // in_order[i++] within its six elements.
  ASSERT_EQ(map.size(), 6u);
  // The map iterates by ascending identifier, so with equal kinds the first hash bytes decide:
  // 0x13, 0x1a, 0x25, 0x3a, 0xc0, 0xcd.
  const TypeIdentifier in_order[] = {POSITION_GPS, MESSAGE, POS_T,
                                     ACC_SPEED_T,  ATT_T,   POSITION_EGI};
  size_t i = 0;
  for (const TypeMap::value_type& entry : map) {
    EXPECT_EQ(entry.first, in_order[i++]);
  }
  // Both lookups end at the same stored object, not at two equal copies.
  EXPECT_EQ(&map.find(getMinimalTypeIdentifier<Messenger_acc_t_xtag>())->second,
            &map.find(getMinimalTypeIdentifier<Messenger_speed_t_xtag>())->second);
}
