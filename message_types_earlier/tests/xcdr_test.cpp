// The earlier topic types' bytes under every encoding: Message, and the
// position types whose key-only forms carry every member.
#include "earlier_samples.h"
#include "xcdr_image.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace OpenDDS::DCPS;

namespace {

const Messenger::Message message{-7};
const Messenger::Position_EGI egi = egi_sample();
// The expected layouts for Position_GPS reuse egi's pos, att and speed, so gps_sample() and
// egi_sample() have to agree on those members.
const Messenger::Position_GPS gps = gps_sample();

// Offsets start at 4, after the outer header. The pos header counts 8 + 8 + 4 = 20 bytes. att
// counts 12: three 2-byte values, 2 bytes of padding and the 4-byte heading. XCDR2 aligns to 4
// bytes at most, so the 8-byte speed may sit at 44.
std::vector<Field> pos_att_speed_xcdr2() {
  return {dheader(4, 20),          at(8, egi.pos.lat),    at(16, egi.pos.lon),  at(24, egi.pos.alt),
          dheader(28, 12),         at(32, egi.att.pitch), at(34, egi.att.roll), at(36, egi.att.yaw),
          at(40, egi.att.heading), at(44, egi.speed)};
}

// Without headers, XCDR1 and unaligned CDR agree up to yaw, which ends at 26. XCDR1 then pads
// heading to 28 and puts speed at 32; unaligned CDR continues at 26 and 30. Callers pass these two
// offsets.
std::vector<Field> pos_att_speed(size_t heading, size_t speed) {
  return {at(0, egi.pos.lat),           at(8, egi.pos.lon),   at(16, egi.pos.alt),
          at(20, egi.att.pitch),        at(22, egi.att.roll), at(24, egi.att.yaw),
          at(heading, egi.att.heading), at(speed, egi.speed)};
}

// The std::function members hide the sample's type, so cases for different topic types fit in one
// vector.
struct LayoutCase {
  std::string name;
  Encoding::Kind kind;
  size_t size;
  std::vector<Field> fields;
  // The full form and both key-only forms, each encoded.
  std::function<std::vector<std::vector<unsigned char>>(const Encoding&)> encode_forms;
  std::function<bool(const std::vector<unsigned char>&, const Encoding&)> decodes_back;
};

// Builds a case whose lambdas capture the sample by value, so the case stays usable without the
// caller's object.
template <typename T>
LayoutCase layout(std::string name, Encoding::Kind kind, size_t size, std::vector<Field> fields,
                  const T& sample) {
  return {name,
          kind,
          size,
          fields,
          [sample](const Encoding& e) {
            return std::vector<std::vector<unsigned char>>{
                encode(sample, e), encode(KeyOnly<const T>(sample), e),
                encode(NestedKeyOnly<const T>(sample), e)};
          },
          [sample](const std::vector<unsigned char>& bytes, const Encoding& e) {
            T full{};
            T key{};
            // Each read moves its stream's position, so the full and the key-only read get
            // separate Serializers over the same bytes.
            Serializer strm(static_cast<const void*>(bytes.data()), bytes.size(), e);
            Serializer key_strm(static_cast<const void*>(bytes.data()), bytes.size(), e);
            // The full read has to use up every byte. The key-only read can take the same bytes
            // and restore the whole sample because every member is a key.
            return (strm >> full) && strm.rpos() == bytes.size() && full == sample &&
                   (key_strm >> KeyOnly<T>(key)) && key == sample;
          }};
}

std::vector<LayoutCase> layout_cases() {
  // Continues at 52, where the body of Position_EGI ends. Each vector has a 4-byte header and
  // three 8-byte values: the first fills 56 to 80, the second 84 to 108. The literals have to
  // match the speed_NED and acc_NED of gps_sample().
  const auto gps_tail_xcdr2 =
      plus({dheader(52, 24)},
           plus(vector3(56, 11, 12, 13), plus({dheader(80, 24)}, vector3(84, 21, 22, 23))));
  // The outer header counts what follows it, so it is the size less 4: 4 of 8, 48 of 52, 104 of
  // 108. The other two kinds have no headers, and there Position_GPS adds just 48 bytes to
  // Position_EGI: 40 to 88 and 38 to 86.
  return {
      layout("Message", Encoding::KIND_XCDR2, 8, {dheader(0, 4), at(4, message.id)}, message),
      layout("Message", Encoding::KIND_XCDR1, 4, {at(0, message.id)}, message),
      layout("Message", Encoding::KIND_UNALIGNED_CDR, 4, {at(0, message.id)}, message),
      layout("Position_EGI", Encoding::KIND_XCDR2, 52,
             plus({dheader(0, 48)}, pos_att_speed_xcdr2()), egi),
      layout("Position_EGI", Encoding::KIND_XCDR1, 40, pos_att_speed(28, 32), egi),
      layout("Position_EGI", Encoding::KIND_UNALIGNED_CDR, 38, pos_att_speed(26, 30), egi),
      layout("Position_GPS", Encoding::KIND_XCDR2, 108,
             plus(plus({dheader(0, 104)}, pos_att_speed_xcdr2()), gps_tail_xcdr2), gps),
      layout("Position_GPS", Encoding::KIND_XCDR1, 88,
             plus(pos_att_speed(28, 32), plus(vector3(40, 11, 12, 13), vector3(64, 21, 22, 23))),
             gps),
      layout("Position_GPS", Encoding::KIND_UNALIGNED_CDR, 86,
             plus(pos_att_speed(26, 30), plus(vector3(38, 11, 12, 13), vector3(62, 21, 22, 23))),
             gps),
  };
}

// Decodes into memory that was filled beforehand and reports both success and the number of bytes
// consumed.
template <typename T>
T decode_xcdr2(const std::vector<unsigned char>& bytes, bool& ok, size_t& read) {
  T value;
  // A member that decoding leaves untouched keeps the 0x5A pattern, so it cannot pass for a
  // default of 0. Overwriting the object this way requires T to be plain data.
  std::memset(static_cast<void*>(&value), 0x5A, sizeof value);
  Serializer strm(static_cast<const void*>(bytes.data()), bytes.size(),
                  Encoding(Encoding::KIND_XCDR2, ENDIAN_LITTLE));
  ok = static_cast<bool>(strm >> value);
  read = strm.rpos();
  return value;
}

}  // namespace

TEST(EarlierXcdr, EveryFormOfEveryTypeHasTheOffsetTableInBothByteOrders) {
  for (const LayoutCase& c : layout_cases()) {
    for (Endianness order : {ENDIAN_LITTLE, ENDIAN_BIG}) {
      SCOPED_TRACE(c.name + " kind " + std::to_string(c.kind) +
                   (order == ENDIAN_LITTLE ? " little" : " big"));
      const Encoding encoding(c.kind, order);
      const auto forms = c.encode_forms(encoding);
      const auto expected = image(c.size, c.fields, order);
      for (size_t form = 0; form < forms.size(); ++form) {
        // Full, key-only and nested key-only forms are all held against one image. Whole vectors
        // are compared, so length and padding count too.
        EXPECT_EQ(forms[form], expected) << "form " << form;
      }
      EXPECT_TRUE(c.decodes_back(forms[0], encoding));
    }
  }
}

TEST(EarlierXcdr, MessageBodyOfNoBytesIsIdZeroAndALongerBodyIsSkipped) {
  bool ok = false;
  size_t read = 0;
  // A header of 0 ends the body before id. The member then takes its default, and reading stops
  // right after the 4 header bytes.
  Messenger::Message empty =
      decode_xcdr2<Messenger::Message>(image(4, {dheader(0, 0)}, ENDIAN_LITTLE), ok, read);
  EXPECT_TRUE(ok);
  EXPECT_EQ(empty.id, 0);
  EXPECT_EQ(read, 4u);

  // The header announces 8 bytes where Message knows 4. Being appendable, it takes id from offset
  // 4 and skips the unknown -1, so the position ends at 12 and whatever followed could still be
  // read.
  Messenger::Message longer = decode_xcdr2<Messenger::Message>(
      image(12, {dheader(0, 8), at(4, int32_t{9}), at(8, int32_t{-1})}, ENDIAN_LITTLE), ok, read);
  EXPECT_TRUE(ok);
  EXPECT_EQ(longer.id, 9);
  EXPECT_EQ(read, 12u);
}

TEST(EarlierXcdr, BodyEndingAfterPosGivesTheLaterMembersTheirDefaults) {
  // The outer body is the pos header plus its 20 bytes, which gives the 24 used below and 28 bytes
  // in total. It ends exactly between two members.
  const std::vector<Field> pos = {dheader(4, 20), at(8, egi.pos.lat), at(16, egi.pos.lon),
                                  at(24, egi.pos.alt)};
  bool ok = false;
  size_t read = 0;
  const auto e = decode_xcdr2<Messenger::Position_EGI>(
      image(28, plus({dheader(0, 24)}, pos), ENDIAN_LITTLE), ok, read);
  EXPECT_TRUE(ok);
  EXPECT_EQ(e.pos, egi.pos);
  EXPECT_EQ(e.att, Messenger::att_t{});
  EXPECT_EQ(e.speed, 0.0);

  // The same bytes are a valid shortened Position_GPS as well, since both types begin with pos.
  const auto g = decode_xcdr2<Messenger::Position_GPS>(
      image(28, plus({dheader(0, 24)}, pos), ENDIAN_LITTLE), ok, read);
  EXPECT_TRUE(ok);
  EXPECT_EQ(g.pos, gps.pos);
  EXPECT_EQ(g.speed_NED, Messenger::speed_t{});
  EXPECT_EQ(g.acc_NED, Messenger::acc_t{});
}

TEST(EarlierTraits, NamesKeysAndBounds) {
  // One bound is enough for the full and the key-only form, because every member is a key.
  struct Expected {
    const char* type_name;
    size_t key_count;
    size_t unaligned_bound;
  };
  const Encoding unaligned(Encoding::KIND_UNALIGNED_CDR);
  // Taking the sample by value drops the const of the globals, so T is the plain message type that
  // the traits are specialized for.
  const auto check = [&](auto sample, const Expected& expected) {
    using T = decltype(sample);
    SCOPED_TRACE(expected.type_name);
    EXPECT_STREQ(DDSTraits<T>::type_name(), expected.type_name);
    EXPECT_EQ(DDSTraits<T>::key_count(), expected.key_count);
    EXPECT_EQ(MarshalTraits<T>::serialized_size_bound(unaligned),
              SerializedSizeBound(expected.unaligned_bound));
    EXPECT_EQ(MarshalTraits<T>::key_only_serialized_size_bound(unaligned),
              SerializedSizeBound(expected.unaligned_bound));
    // The aligned kinds report no bound, even though these types hold only fixed-size members.
    for (Encoding::Kind kind : {Encoding::KIND_XCDR1, Encoding::KIND_XCDR2}) {
      EXPECT_FALSE(MarshalTraits<T>::serialized_size_bound(Encoding(kind)));
      EXPECT_FALSE(MarshalTraits<T>::key_only_serialized_size_bound(Encoding(kind)));
    }
    EXPECT_EQ(MarshalTraits<T>::extensibility(), APPENDABLE);
  };
  // With fixed-size members the unaligned bound is the exact size, so 4, 38 and 86 have to match
  // the sizes in layout_cases().
  check(message, {"Messenger::Message", 1, 4});
  check(egi, {"Messenger::Position_EGI", 8, 38});
  check(gps, {"Messenger::Position_GPS", 14, 86});

  const char* const leaves[] = {"pos.lat",  "pos.lon", "pos.alt",     "att.pitch",
                                "att.roll", "att.yaw", "att.heading", "speed"};
  for (const char* leaf : leaves) {
    EXPECT_TRUE(DDSTraits<Messenger::Position_EGI>::is_key(leaf)) << leaf;
    EXPECT_TRUE(DDSTraits<Messenger::Position_GPS>::is_key(leaf)) << leaf;
  }
  // These six and the eight above make up the 14 keys of Position_GPS.
  for (const char* leaf :
       {"speed_NED.X", "speed_NED.Y", "speed_NED.Z", "acc_NED.X", "acc_NED.Y", "acc_NED.Z"}) {
    EXPECT_TRUE(DDSTraits<Messenger::Position_GPS>::is_key(leaf)) << leaf;
    EXPECT_FALSE(DDSTraits<Messenger::Position_EGI>::is_key(leaf)) << leaf;
  }
  // A nested struct's own name is not a key, only its leaves are. The match is exact, so a
  // trailing space already fails.
  for (const char* other : {"pos", "att", "speed_NED", "timestamp", "pos.lat ", ""}) {
    EXPECT_FALSE(DDSTraits<Messenger::Position_GPS>::is_key(other)) << other;
  }
  EXPECT_TRUE(DDSTraits<Messenger::Message>::is_key("id"));
  EXPECT_FALSE(DDSTraits<Messenger::Message>::is_key("timestamp"));
}
