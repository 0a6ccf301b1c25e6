// The exact bytes of every struct under XCDR1, XCDR2 and unaligned CDR, in
// both byte orders, and their way back.
#include "samples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

using namespace OpenDDS::DCPS;

namespace {

const Messenger::Position_EGI egi = egi_sample();
const Messenger::Position_GPS gps = gps_sample();
const Messenger::Monitor monitor = monitor_sample();

// The members of pos_t and att_t, which lead both position types.
std::vector<Field> pos_att_xcdr2() {
  return {dheader(4, 20),          at(8, egi.pos.lat),    at(16, egi.pos.lon),  at(24, egi.pos.alt),
          dheader(28, 12),         at(32, egi.att.pitch), at(34, egi.att.roll), at(36, egi.att.yaw),
          at(40, egi.att.heading), at(44, egi.speed)};
}

std::vector<Field> pos_att_aligned() {
  return {at(0, egi.pos.lat),   at(8, egi.pos.lon),  at(16, egi.pos.alt),     at(20, egi.att.pitch),
          at(22, egi.att.roll), at(24, egi.att.yaw), at(28, egi.att.heading), at(32, egi.speed)};
}

std::vector<Field> pos_att_unaligned() {
  return {at(0, egi.pos.lat),   at(8, egi.pos.lon),  at(16, egi.pos.alt),     at(20, egi.att.pitch),
          at(22, egi.att.roll), at(24, egi.att.yaw), at(26, egi.att.heading), at(30, egi.speed)};
}

struct LayoutCase {
  std::string name;
  Encoding::Kind kind;
  size_t size;
  std::vector<Field> fields;
  // Encodes the case's sample and reads it back; true when it compares equal.
  std::function<std::vector<unsigned char>(const Encoding&)> encode;
  std::function<bool(const std::vector<unsigned char>&, const Encoding&)> decodes_back;
};

template <typename T>
std::function<bool(const std::vector<unsigned char>&, const Encoding&)> decodes_to(
    const T& expected) {
  return [expected](const std::vector<unsigned char>& bytes, const Encoding& encoding) {
    T value;
    std::memset(static_cast<void*>(&value), 0x5A, sizeof value);
    Serializer strm(static_cast<const void*>(bytes.data()), bytes.size(), encoding);
    return (strm >> value) && strm.rpos() == bytes.size() && value == expected;
  };
}

template <typename T, template <typename> class Wrapper>
std::function<bool(const std::vector<unsigned char>&, const Encoding&)> key_decodes_to(
    const T& expected) {
  return [expected](const std::vector<unsigned char>& bytes, const Encoding& encoding) {
    T value{};
    value.timestamp = 99;
    Serializer strm(static_cast<const void*>(bytes.data()), bytes.size(), encoding);
    return (strm >> Wrapper<T>(value)) && strm.rpos() == bytes.size() &&
           value.timestamp == expected.timestamp;
  };
}

template <typename T>
std::function<std::vector<unsigned char>(const Encoding&)> encoder(const T& value) {
  return [value](const Encoding& encoding) { return encode(value, encoding); };
}

template <typename T, template <typename> class Wrapper>
std::function<std::vector<unsigned char>(const Encoding&)> key_encoder(const T& value) {
  return [value](const Encoding& encoding) { return encode(Wrapper<const T>(value), encoding); };
}

std::vector<LayoutCase> layout_cases() {
  const auto egi_tail_xcdr2 =
      plus({dheader(52, 24)},
           plus(vector3(56, 11, 12, 13), plus({dheader(80, 24)}, vector3(84, 21, 22, 23))));
  std::vector<LayoutCase> cases = {
      {"Position_EGI", Encoding::KIND_XCDR2, 116,
       plus(plus(plus({dheader(0, 112)}, pos_att_xcdr2()), egi_tail_xcdr2),
            {at(108, egi.timestamp)}),
       encoder(egi), decodes_to(egi)},
      {"Position_EGI", Encoding::KIND_XCDR1, 96,
       plus(plus(pos_att_aligned(), plus(vector3(40, 11, 12, 13), vector3(64, 21, 22, 23))),
            {at(88, egi.timestamp)}),
       encoder(egi), decodes_to(egi)},
      {"Position_EGI", Encoding::KIND_UNALIGNED_CDR, 94,
       plus(plus(pos_att_unaligned(), plus(vector3(38, 11, 12, 13), vector3(62, 21, 22, 23))),
            {at(86, egi.timestamp)}),
       encoder(egi), decodes_to(egi)},
      {"Position_GPS", Encoding::KIND_XCDR2, 60,
       plus(plus({dheader(0, 56)}, pos_att_xcdr2()), {at(52, gps.timestamp)}), encoder(gps),
       decodes_to(gps)},
      {"Position_GPS", Encoding::KIND_XCDR1, 48, plus(pos_att_aligned(), {at(40, gps.timestamp)}),
       encoder(gps), decodes_to(gps)},
      {"Position_GPS", Encoding::KIND_UNALIGNED_CDR, 46,
       plus(pos_att_unaligned(), {at(38, gps.timestamp)}), encoder(gps), decodes_to(gps)},
      {"Monitor",
       Encoding::KIND_XCDR2,
       16,
       {dheader(0, 12), at(4, monitor.code), at(8, monitor.timestamp)},
       encoder(monitor),
       decodes_to(monitor)},
      {"Monitor",
       Encoding::KIND_XCDR1,
       16,
       {at(0, monitor.code), at(8, monitor.timestamp)},
       encoder(monitor),
       decodes_to(monitor)},
      {"Monitor",
       Encoding::KIND_UNALIGNED_CDR,
       12,
       {at(0, monitor.code), at(4, monitor.timestamp)},
       encoder(monitor),
       decodes_to(monitor)},
      {"pos_t",
       Encoding::KIND_XCDR2,
       24,
       {dheader(0, 20), at(4, egi.pos.lat), at(12, egi.pos.lon), at(20, egi.pos.alt)},
       encoder(egi.pos),
       decodes_to(egi.pos)},
      {"pos_t",
       Encoding::KIND_XCDR1,
       20,
       {at(0, egi.pos.lat), at(8, egi.pos.lon), at(16, egi.pos.alt)},
       encoder(egi.pos),
       decodes_to(egi.pos)},
      {"pos_t",
       Encoding::KIND_UNALIGNED_CDR,
       20,
       {at(0, egi.pos.lat), at(8, egi.pos.lon), at(16, egi.pos.alt)},
       encoder(egi.pos),
       decodes_to(egi.pos)},
      {"att_t",
       Encoding::KIND_XCDR2,
       16,
       {dheader(0, 12), at(4, egi.att.pitch), at(6, egi.att.roll), at(8, egi.att.yaw),
        at(12, egi.att.heading)},
       encoder(egi.att),
       decodes_to(egi.att)},
      {"att_t",
       Encoding::KIND_XCDR1,
       12,
       {at(0, egi.att.pitch), at(2, egi.att.roll), at(4, egi.att.yaw), at(8, egi.att.heading)},
       encoder(egi.att),
       decodes_to(egi.att)},
      {"att_t",
       Encoding::KIND_UNALIGNED_CDR,
       10,
       {at(0, egi.att.pitch), at(2, egi.att.roll), at(4, egi.att.yaw), at(6, egi.att.heading)},
       encoder(egi.att),
       decodes_to(egi.att)},
      {"acc_t", Encoding::KIND_XCDR2, 28, plus({dheader(0, 24)}, vector3(4, 21, 22, 23)),
       encoder(egi.acc_NED), decodes_to(egi.acc_NED)},
      {"acc_t", Encoding::KIND_XCDR1, 24, vector3(0, 21, 22, 23), encoder(egi.acc_NED),
       decodes_to(egi.acc_NED)},
      {"speed_t", Encoding::KIND_XCDR2, 28, plus({dheader(0, 24)}, vector3(4, 11, 12, 13)),
       encoder(egi.speed_NED), decodes_to(egi.speed_NED)},
      {"speed_t", Encoding::KIND_UNALIGNED_CDR, 24, vector3(0, 11, 12, 13), encoder(egi.speed_NED),
       decodes_to(egi.speed_NED)},
  };
  // Key-only forms: the timestamp alone, after its DHEADER under XCDR2.
  const auto key_cases = [&](const std::string& name, auto sample) {
    using T = decltype(sample);
    cases.push_back({name + " KeyOnly",
                     Encoding::KIND_XCDR2,
                     12,
                     {dheader(0, 8), at(4, sample.timestamp)},
                     key_encoder<T, KeyOnly>(sample),
                     key_decodes_to<T, KeyOnly>(sample)});
    cases.push_back({name + " NestedKeyOnly",
                     Encoding::KIND_XCDR2,
                     12,
                     {dheader(0, 8), at(4, sample.timestamp)},
                     key_encoder<T, NestedKeyOnly>(sample),
                     key_decodes_to<T, NestedKeyOnly>(sample)});
    for (Encoding::Kind kind : {Encoding::KIND_XCDR1, Encoding::KIND_UNALIGNED_CDR}) {
      cases.push_back({name + " KeyOnly",
                       kind,
                       8,
                       {at(0, sample.timestamp)},
                       key_encoder<T, KeyOnly>(sample),
                       key_decodes_to<T, KeyOnly>(sample)});
    }
  };
  key_cases("Position_EGI", egi);
  key_cases("Position_GPS", gps);
  key_cases("Monitor", monitor);
  // A nested struct's nested key-only form carries all its members.
  cases.push_back(
      {"pos_t NestedKeyOnly",
       Encoding::KIND_XCDR2,
       24,
       {dheader(0, 20), at(4, egi.pos.lat), at(12, egi.pos.lon), at(20, egi.pos.alt)},
       [](const Encoding& e) { return encode(NestedKeyOnly<const Messenger::pos_t>(egi.pos), e); },
       [](const std::vector<unsigned char>& bytes, const Encoding& e) {
         Messenger::pos_t value{};
         Serializer strm(static_cast<const void*>(bytes.data()), bytes.size(), e);
         return (strm >> NestedKeyOnly<Messenger::pos_t>(value)) && value == egi.pos;
       }});
  return cases;
}

}  // namespace

TEST(XcdrLayout, EveryOffsetTableInBothByteOrders) {
  for (const LayoutCase& c : layout_cases()) {
    for (Endianness order : {ENDIAN_LITTLE, ENDIAN_BIG}) {
      SCOPED_TRACE(c.name + " kind " + std::to_string(c.kind) +
                   (order == ENDIAN_LITTLE ? " little" : " big"));
      const Encoding encoding(c.kind, order);
      const std::vector<unsigned char> bytes = c.encode(encoding);
      EXPECT_EQ(bytes, image(c.size, c.fields, order));
      EXPECT_TRUE(c.decodes_back(bytes, encoding));
    }
  }
}

TEST(XcdrLayout, DefaultSampleIsAllZeroBesideItsDelimiters) {
  Messenger::Position_EGI sample;
  std::memset(static_cast<void*>(&sample), 0xFF, sizeof sample);
  set_default(sample);
  const std::vector<unsigned char> bytes =
      encode(sample, Encoding(Encoding::KIND_XCDR2, ENDIAN_LITTLE));
  EXPECT_EQ(bytes, image(116,
                         {dheader(0, 112), dheader(4, 20), dheader(28, 12), dheader(52, 24),
                          dheader(80, 24)},
                         ENDIAN_LITTLE));
}

TEST(XcdrLayout, WriterFailsOnAShortBufferAndSaysSo) {
  for (Encoding::Kind kind :
       {Encoding::KIND_XCDR1, Encoding::KIND_XCDR2, Encoding::KIND_UNALIGNED_CDR}) {
    const Encoding encoding(kind);
    size_t size = 0;
    serialized_size(encoding, size, egi);
    for (size_t room = 0; room < size; ++room) {
      std::vector<unsigned char> buffer(room);
      Serializer strm(buffer.data(), buffer.size(), encoding);
      EXPECT_FALSE(strm << egi) << "kind " << kind << " room " << room;
    }
  }
}

// After a uint32, XCDR1 puts Monitor's code right at 4 and its timestamp at
// 8: the layout of an 8-aligned start would not serve.
TEST(XcdrLayout, SampleAfterAnotherValueAlignsFromTheBufferStart) {
  for (Endianness order : {ENDIAN_LITTLE, ENDIAN_BIG}) {
    const Encoding xcdr1(Encoding::KIND_XCDR1, order);
    size_t size = 4;
    serialized_size(xcdr1, size, monitor);
    EXPECT_EQ(size, 16u);
    std::vector<unsigned char> bytes(16, 0xEE);
    Serializer out(bytes.data(), bytes.size(), xcdr1);
    ASSERT_TRUE(out << uint32_t(0x0A0B0C0D));
    ASSERT_TRUE(out << monitor);
    EXPECT_EQ(
        bytes,
        image(16, {at(0, uint32_t(0x0A0B0C0D)), at(4, monitor.code), at(8, monitor.timestamp)},
              order));
    Serializer in(static_cast<const void*>(bytes.data()), bytes.size(), xcdr1);
    uint32_t first = 0;
    Messenger::Monitor back{};
    ASSERT_TRUE(in >> first);
    ASSERT_TRUE(in >> back);
    EXPECT_EQ(back, monitor);
  }
}

TEST(XcdrLayout, PaddingIsZeroWhateverTheBufferHeld) {
  for (Encoding::Kind kind : {Encoding::KIND_XCDR1, Encoding::KIND_XCDR2}) {
    const Encoding encoding(kind, ENDIAN_BIG);
    const std::vector<unsigned char> clean = encode(egi, encoding);
    std::vector<unsigned char> dirty(clean.size(), 0xEE);
    Serializer out(dirty.data(), dirty.size(), encoding);
    ASSERT_TRUE(out << egi);
    EXPECT_EQ(dirty, clean) << "kind " << kind;
  }
}

TEST(XcdrLayout, AFailedSerializerWritesAndReadsNothingMore) {
  for (Encoding::Kind kind :
       {Encoding::KIND_XCDR1, Encoding::KIND_XCDR2, Encoding::KIND_UNALIGNED_CDR}) {
    const Encoding encoding(kind);
    std::vector<unsigned char> bytes = encode(egi, encoding);
    const std::vector<unsigned char> before = bytes;
    Serializer out(bytes.data(), bytes.size(), encoding);
    ASSERT_FALSE(out.skip(SIZE_MAX / 2, 4));
    EXPECT_FALSE(out << monitor) << "kind " << kind;
    EXPECT_EQ(bytes, before) << "kind " << kind;

    Serializer in(static_cast<const void*>(bytes.data()), bytes.size(), encoding);
    ASSERT_FALSE(in.skip(SIZE_MAX / 2, 4));
    Messenger::Position_EGI back = egi;
    back.timestamp = 5;
    EXPECT_FALSE(in >> back) << "kind " << kind;
    EXPECT_EQ(back.timestamp, 5) << "kind " << kind;
  }
}
