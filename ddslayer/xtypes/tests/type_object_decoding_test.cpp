/*
 * Decodes stored XCDR2 type objects into TypeObject, checks their fields and encodes them back to
 * the same bytes. The refusal tests then cut, extend or patch copies of those tables and expect
 * decoding to fail. Because lengths are nested, a change in size has to be carried into each
 * enclosing length when a test wants to reach a deeper check. The last tests cover the identifier
 * hashed from an object and single damaged bytes.
 */
#include "dds/DCPS/XTypes/TypeObject.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace OpenDDS;
using namespace OpenDDS::XTypes;

namespace {

typedef std::vector<unsigned char> Bytes;

// Minimal object of a struct {double lat; double lon; long alt;}, nested.
const Bytes POS_T = {0x43, 0x00, 0x00, 0x00, 0xf1, 0x51, 0x0a, 0x00, 0x01, 0x00, 0x00, 0x00,
                     0x00, 0x00, 0x00, 0x00, 0x33, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00,
                     0x0b, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x0a, 0x40,
                     0x73, 0xd4, 0x1b, 0x00, 0x0b, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
                     0x01, 0x00, 0x0a, 0xa7, 0xbc, 0x1a, 0xd1, 0x00, 0x0b, 0x00, 0x00, 0x00,
                     0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x04, 0x34, 0x82, 0x31, 0x36};

// Minimal object of a topic type with two nested members, a double and a key.
const Bytes POSITION_GPS = {
    0x73, 0x00, 0x00, 0x00, 0xf1, 0x51, 0x02, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x63, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x19, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x01, 0x00, 0xf1, 0x25, 0xb9, 0xe6, 0x11, 0x14, 0x1b, 0xb2, 0xce, 0xd3, 0xa7,
    0xcb, 0xef, 0xb6, 0x61, 0x5e, 0x0b, 0xdc, 0xbd, 0x00, 0x00, 0x00, 0x19, 0x00, 0x00, 0x00,
    0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0xf1, 0xc0, 0xb7, 0x33, 0x0c, 0x2c, 0xeb, 0xda, 0xec,
    0x71, 0x33, 0xe3, 0x53, 0xa8, 0xaf, 0x65, 0xdb, 0x43, 0xf2, 0x00, 0x00, 0x00, 0x0b, 0x00,
    0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x0a, 0xce, 0x4e, 0xf3, 0xec, 0x00, 0x0b,
    0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x21, 0x00, 0x05, 0xd7, 0xe6, 0xd5, 0x5b};

// Minimal object of a topic type whose one member, a long, is its key.
const Bytes MESSAGE = {0x23, 0x00, 0x00, 0x00, 0xf1, 0x51, 0x02, 0x00, 0x01, 0x00,
                       0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x13, 0x00, 0x00, 0x00,
                       0x01, 0x00, 0x00, 0x00, 0x0b, 0x00, 0x00, 0x00, 0x00, 0x00,
                       0x00, 0x00, 0x21, 0x00, 0x04, 0xb8, 0x0b, 0xb7, 0x74};

bool decode(const Bytes& bytes, TypeObject& to) {
  return DCPS::to_type_object(bytes.data(), bytes.size(), to);
}

// The buffer gets exactly the computed size, so the two expectations tie serialized_size to what
// the serializer really writes. A failed expectation is recorded, but the bytes are still
// returned.
Bytes encode(const TypeObject& to) {
  const DCPS::Encoding xcdr2(DCPS::Encoding::KIND_XCDR2, DCPS::ENDIAN_LITTLE);
  size_t size = 0;
  DCPS::serialized_size(xcdr2, size, to);
  Bytes bytes(size);
  DCPS::Serializer strm(static_cast<void*>(bytes.data()), bytes.size(), xcdr2);
  EXPECT_TRUE(strm << to);
  EXPECT_EQ(strm.wpos(), size);
  return bytes;
}

// Stores the value with its low byte first whatever the host's byte order, so 39 becomes 27 00 00
// 00 in hex. The four bytes from at must already exist, as nothing is inserted.
void put_u32(Bytes& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
  }
}

const MinimalStructMemberSeq& members_of(const TypeObject& to) {
  return to.minimal.struct_type.member_seq;
}

}  // namespace

TEST(ToTypeObject, DecodesPrimitiveMembers) {
  TypeObject to;
  ASSERT_TRUE(decode(POS_T, to));
  EXPECT_EQ(to.kind, EK_MINIMAL);
  // Only the minimal half is filled; the complete half keeps its default kind.
  EXPECT_EQ(to.complete.kind, TK_NONE);
  EXPECT_EQ(to.minimal.kind, TK_STRUCTURE);
  EXPECT_EQ(to.minimal.struct_type.struct_flags, IS_APPENDABLE | IS_NESTED);
  EXPECT_EQ(to.minimal.struct_type.header.base_type.kind(), TK_NONE);
  const MinimalStructMemberSeq& members = members_of(to);
  ASSERT_EQ(members.size(), 3u);
  const TypeKind kinds[] = {TK_FLOAT64, TK_FLOAT64, TK_INT32};
  for (uint32_t id = 0; id < 3; ++id) {
    EXPECT_EQ(members[id].common.member_id, id);
    EXPECT_EQ(members[id].common.member_flags, TRY_CONSTRUCT1);
    EXPECT_EQ(members[id].common.member_type_id, TypeIdentifier(kinds[id]));
  }
  EXPECT_EQ(members[2].detail.name_hash, (NameHash{{0x34, 0x82, 0x31, 0x36}}));
}

TEST(ToTypeObject, DecodesNestedReferencesAndKeyFlag) {
  TypeObject to;
  ASSERT_TRUE(decode(POSITION_GPS, to));
  EXPECT_EQ(to.minimal.struct_type.struct_flags, IS_APPENDABLE);
  const MinimalStructMemberSeq& members = members_of(to);
  ASSERT_EQ(members.size(), 4u);
  EXPECT_EQ(
      members[0].common.member_type_id,
      TypeIdentifier(EK_MINIMAL, EquivalenceHashWrapper(0x25, 0xb9, 0xe6, 0x11, 0x14, 0x1b, 0xb2,
                                                        0xce, 0xd3, 0xa7, 0xcb, 0xef, 0xb6, 0x61)));
  EXPECT_EQ(members[1].common.member_type_id.kind(), EK_MINIMAL);
  EXPECT_EQ(members[1].detail.name_hash, (NameHash{{0x65, 0xdb, 0x43, 0xf2}}));
  EXPECT_EQ(members[3].common.member_id, 3u);
  EXPECT_EQ(members[3].common.member_flags, TRY_CONSTRUCT1 | IS_KEY);
  EXPECT_EQ(members[3].common.member_type_id, TypeIdentifier(TK_INT64));
}

TEST(ToTypeObject, EncodingTheDecodedObjectGivesTheSameBytes) {
  for (const Bytes* stored : {&POS_T, &POSITION_GPS, &MESSAGE}) {
    TypeObject to;
    ASSERT_TRUE(decode(*stored, to));
    // Byte equality matters beyond the round trip, because an identifier is a hash of the encoded
    // object: a different encoding would give a different identifier.
    EXPECT_EQ(encode(to), *stored);
  }
}

TEST(ToTypeObject, OnlyMinimalStructuresEncode) {
  TypeObject none;
  Bytes buffer(64);
  DCPS::Serializer strm(static_cast<void*>(buffer.data()), buffer.size(),
                        DCPS::Encoding(DCPS::Encoding::KIND_XCDR2, DCPS::ENDIAN_LITTLE));
  EXPECT_FALSE(strm << none);
}

TEST(ToTypeObject, SkipsWhatALaterVersionAddsToAMember) {
  // The key member's record grows by 4 bytes, and the enclosing DHEADERs with it.
  Bytes extended = MESSAGE;
  // The key member's record is the last thing in MESSAGE, so bytes appended at the end fall inside
  // it once the lengths grow: 35 to 39, 19 to 23 and 11 to 15.
  extended.insert(extended.end(), {0xde, 0xad, 0xbe, 0xef});
  put_u32(extended, 0, 39);
  put_u32(extended, 16, 23);
  put_u32(extended, 24, 15);
  TypeObject plain, grown;
  ASSERT_TRUE(decode(MESSAGE, plain));
  ASSERT_TRUE(decode(extended, grown));
  EXPECT_EQ(grown, plain);
}

TEST(ToTypeObject, RefusesEveryTruncation) {
  // The outer length is 115 and the table has 119 bytes, so each shorter prefix ends before that
  // length is used up; prefixes under 4 bytes lack part of the length itself.
  for (size_t length = 0; length < POSITION_GPS.size(); ++length) {
    const Bytes truncated(POSITION_GPS.begin(), POSITION_GPS.begin() + length);
    TypeObject to;
    EXPECT_FALSE(decode(truncated, to)) << "length " << length;
  }
}

TEST(ToTypeObject, RefusesDamagedBytesAndLeavesTheObjectAlone) {
  // One patch over a copy of POS_T: bytes replaces what stands at offset at, and the size of the
  // table doesn't change.
  struct Damage {
    const char* what;
    size_t at;
    std::vector<unsigned char> bytes;
  };
  // Several entries miss a correct length by one. POS_T has 71 bytes, so its outer length is 67
  // and 0x44 (68) runs one past the end. The member sequence starts at 20 and holds 51 bytes: 0x34
  // is one too many, 0x32 one too few. The last record starts at 60 and holds 11, so 0x0c overruns
  // it.
  const Damage damages[] = {
      {"complete type object", 4, {0xf2}},
      {"no type object kind", 4, {0x00}},
      {"enumeration, not structure", 5, {0x40}},
      {"no minimal kind", 5, {0x00}},
      {"type object DHEADER past the end", 0, {0x44, 0x00, 0x00, 0x00}},
      {"huge type object DHEADER", 0, {0xff, 0xff, 0xff, 0xff}},
      {"header DHEADER past the end", 8, {0xf0, 0xff, 0xff, 0xff}},
      {"primitive base type", 12, {0x0a}},
      {"member sequence DHEADER past the end", 16, {0x34, 0x00, 0x00, 0x00}},
      {"member sequence DHEADER short of its members", 16, {0x32, 0x00, 0x00, 0x00}},
      {"one member more than recorded", 20, {0x04, 0x00, 0x00, 0x00}},
      {"member count beyond any buffer", 20, {0x00, 0x00, 0x00, 0x40}},
      {"record DHEADER too short for its name hash", 24, {0x0a, 0x00, 0x00, 0x00}},
      {"last record DHEADER past the end", 56, {0x0c, 0x00, 0x00, 0x00}},
      {"string member type", 34, {0x20}},
      {"member of no type", 34, {0x00}},
  };
  for (const Damage& damage : damages) {
    // A fresh copy for each entry keeps the damages from adding up.
    Bytes damaged = POS_T;
    std::memcpy(&damaged[damage.at], damage.bytes.data(), damage.bytes.size());
    TypeObject to;
    // Differs from both the default and the minimal kind, so a refusal that had reset or filled
    // the object would show below.
    to.kind = EK_COMPLETE;
    EXPECT_FALSE(decode(damaged, to)) << damage.what;
    EXPECT_EQ(to.kind, EK_COMPLETE) << damage.what;
  }
}

TEST(ToTypeObject, RefusesAMemberRecordWithoutItsType) {
  // MESSAGE's one member record emptied, and the DHEADERs around it cut.
  Bytes empty_member(MESSAGE.begin(), MESSAGE.begin() + 28);
  // The three lengths agree with the 28 bytes left: 24 after the first, 8 for the member count and
  // the record's length, and 0 for the record. The refusal therefore comes from the missing member
  // fields, not from a length that overruns.
  put_u32(empty_member, 0, 24);
  put_u32(empty_member, 16, 8);
  put_u32(empty_member, 24, 0);
  TypeObject to;
  EXPECT_FALSE(decode(empty_member, to));
}

TEST(ToTypeObject, RefusesTrailingBytesAndNoBuffer) {
  Bytes longer = POS_T;
  // The outer length still says 67 while 68 bytes follow it, so decoding has to use up the buffer
  // exactly.
  longer.push_back(0);
  TypeObject to;
  EXPECT_FALSE(decode(longer, to));
  EXPECT_FALSE(DCPS::to_type_object(nullptr, 0, to));
}

TEST(MakeTypeIdentifier, HashesTheEncodedMinimalObject) {
  TypeObject to;
  ASSERT_TRUE(decode(MESSAGE, to));
  EXPECT_EQ(
      makeTypeIdentifier(to),
      TypeIdentifier(EK_MINIMAL, EquivalenceHashWrapper(0x1a, 0xef, 0xb0, 0xa2, 0x37, 0xd2, 0x66,
                                                        0xdd, 0x0d, 0x27, 0x81, 0x93, 0x3c, 0xc9)));
  // A default object can't be encoded, so there is nothing to hash and the identifier is of no
  // kind.
  EXPECT_EQ(makeTypeIdentifier(TypeObject()).kind(), TK_NONE);
}

TEST(ToTypeObject, AnySingleByteDamageDecodesSafely) {
  // Whatever a damaged byte makes of the object, decoding stays inside the
  // buffer (the sanitizers watch) and a success still encodes back.
  for (size_t at = 0; at < POSITION_GPS.size(); ++at) {
    // Where the value equals the byte already there, the copy is undamaged and decodes as usual;
    // so the test demands neither success nor refusal.
    for (unsigned char value : {0x00, 0x01, 0x7f, 0x80, 0xf1, 0xff}) {
      Bytes damaged = POSITION_GPS;
      damaged[at] = value;
      TypeObject to;
      if (decode(damaged, to)) {
        // The expectations inside encode do the checking. Its result isn't compared with the
        // damaged bytes, since those need not be what the encoder would write.
        encode(to);
      }
    }
  }
}
