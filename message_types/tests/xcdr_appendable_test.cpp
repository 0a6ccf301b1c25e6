// Reading appendable structs under XCDR2 (shorter and longer bodies than the
// reader knows), and damaged encodings refused without reading out of bounds.
#include "samples.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace OpenDDS::DCPS;

namespace {

const Encoding xcdr2(Encoding::KIND_XCDR2, ENDIAN_LITTLE);

void put_u32(std::vector<unsigned char>& bytes, size_t offset, uint32_t value) {
  std::memcpy(&bytes[offset], &value, sizeof value);
}

template <typename T>
bool decode(const std::vector<unsigned char>& bytes, T& value, const Encoding& encoding = xcdr2,
            size_t* consumed = nullptr) {
  // A copy of exactly the bytes given, so that a read past them is caught.
  const std::vector<unsigned char> exact(bytes);
  Serializer strm(static_cast<const void*>(exact.data()), exact.size(), encoding);
  const bool ok = strm >> value;
  if (consumed) {
    *consumed = strm.rpos();
  }
  return ok;
}

// The XCDR2 Position_EGI with one DHEADER overwritten.
struct DheaderDamage {
  const char* what;
  size_t offset;
  uint32_t dheader;
};

void expect_refused(const std::vector<DheaderDamage>& damages) {
  const std::vector<unsigned char> good = encode(egi_sample(), xcdr2);
  for (const DheaderDamage& d : damages) {
    std::vector<unsigned char> bytes = good;
    put_u32(bytes, d.offset, d.dheader);
    Messenger::Position_EGI value{};
    EXPECT_FALSE(decode(bytes, value)) << d.what;
  }
}

}  // namespace

TEST(XcdrAppendable, ShortBodyGivesDefaultsForTheMissingMembers) {
  std::vector<unsigned char> bytes = encode(egi_sample(), xcdr2);
  bytes.resize(44);  // DHEADER, pos and att only
  put_u32(bytes, 0, 40);
  Messenger::Position_EGI value = egi_sample();
  size_t consumed = 0;
  ASSERT_TRUE(decode(bytes, value, xcdr2, &consumed));
  EXPECT_EQ(consumed, 44u);
  EXPECT_EQ(value.pos, egi_sample().pos);
  EXPECT_EQ(value.att, egi_sample().att);
  EXPECT_EQ(value.speed, 0);
  EXPECT_EQ(value.speed_NED, (Messenger::speed_t{0, 0, 0}));
  EXPECT_EQ(value.acc_NED, (Messenger::acc_t{0, 0, 0}));
  EXPECT_EQ(value.timestamp, 0);
}

TEST(XcdrAppendable, LongBodyIsSkippedAndTheNextSampleFollows) {
  const Messenger::Monitor first{2, 42}, second{-5, -6};
  std::vector<unsigned char> bytes = encode(first, xcdr2);
  put_u32(bytes, 0, 20);
  bytes.insert(bytes.end(), {0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8});
  const std::vector<unsigned char> next = encode(second, xcdr2);
  bytes.insert(bytes.end(), next.begin(), next.end());

  Serializer strm(static_cast<const void*>(bytes.data()), bytes.size(), xcdr2);
  Messenger::Monitor a{}, b{};
  ASSERT_TRUE(strm >> a);
  EXPECT_EQ(strm.rpos(), 24u);
  ASSERT_TRUE(strm >> b);
  EXPECT_EQ(a, first);
  EXPECT_EQ(b, second);
}

TEST(XcdrAppendable, NestedStructWithEmptyBodyTakesDefaultsAndReadingGoesOn) {
  const Messenger::Position_EGI sample = egi_sample();
  std::vector<unsigned char> bytes(128);
  Serializer out(bytes.data(), bytes.size(), xcdr2);
  ASSERT_TRUE(out.write_delimiter(0));  // patched below
  ASSERT_TRUE(out << sample.pos);
  ASSERT_TRUE(out.write_delimiter(0));  // att_t with nothing in it
  ASSERT_TRUE(out << sample.speed);
  ASSERT_TRUE(out << sample.speed_NED);
  ASSERT_TRUE(out << sample.acc_NED);
  ASSERT_TRUE(out << sample.timestamp);
  bytes.resize(out.wpos());
  put_u32(bytes, 0, static_cast<uint32_t>(bytes.size() - 4));

  Messenger::Position_EGI value = sample;
  value.att = {9, 9, 9, 9};
  ASSERT_TRUE(decode(bytes, value));
  Messenger::Position_EGI expected = sample;
  expected.att = {0, 0, 0, 0};
  EXPECT_EQ(value, expected);
}

TEST(XcdrAppendable, KeyOnlyFormFollowsTheSameRules) {
  const std::vector<unsigned char> empty_body = {0, 0, 0, 0};
  Messenger::Position_GPS value = gps_sample();
  Serializer strm(static_cast<const void*>(empty_body.data()), empty_body.size(), xcdr2);
  ASSERT_TRUE(strm >> KeyOnly<Messenger::Position_GPS>(value));
  EXPECT_EQ(value.timestamp, 0);
  EXPECT_EQ(value.pos, gps_sample().pos) << "a key-only read touches the key only";
}

// Damaged encodings: every one must be refused and none may be read past its
// end (the asan build checks the latter).
TEST(XcdrDamagedInput, TruncatedSamplesAreRefusedUnderEveryEncoding) {
  for (Encoding::Kind kind :
       {Encoding::KIND_XCDR1, Encoding::KIND_XCDR2, Encoding::KIND_UNALIGNED_CDR}) {
    const Encoding encoding(kind, ENDIAN_BIG);
    const std::vector<unsigned char> egi = encode(egi_sample(), encoding);
    const std::vector<unsigned char> key =
        encode(KeyOnly<const Messenger::Monitor>(monitor_sample()), encoding);
    for (size_t length = 0; length < egi.size(); ++length) {
      Messenger::Position_EGI value{};
      EXPECT_FALSE(
          decode(std::vector<unsigned char>(egi.begin(), egi.begin() + length), value, encoding))
          << "kind " << kind << " length " << length;
    }
    for (size_t length = 0; length < key.size(); ++length) {
      Messenger::Monitor value{};
      const std::vector<unsigned char> cut(key.begin(), key.begin() + length);
      Serializer strm(static_cast<const void*>(cut.data()), cut.size(), encoding);
      EXPECT_FALSE(strm >> KeyOnly<Messenger::Monitor>(value))
          << "kind " << kind << " length " << length;
    }
  }
}

TEST(XcdrDamagedInput, DelimitersClaimingMoreThanTheBufferAreRefused) {
  const std::vector<DheaderDamage> damages = {
      {"outer DHEADER one byte too long", 0, 113},
      {"outer DHEADER far past the buffer", 0, 200},
      {"outer DHEADER at its maximum", 0, 0xFFFFFFFF},
      {"pos DHEADER at its maximum", 4, 0xFFFFFFFF},
      {"acc_NED DHEADER past the buffer", 80, 60},
  };
  expect_refused(damages);
}

TEST(XcdrDamagedInput, MembersRunningPastTheEndOfTheirBodyAreRefused) {
  // Position_EGI: outer DHEADER at 0, pos's at 4 (lat 8, lon 16, alt 24),
  // att's at 28 (pitch 32), timestamp at 108; 116 bytes in all.
  const std::vector<DheaderDamage> damages = {
      {"outer body ends inside pos", 0, 10},
      {"outer body ends inside the timestamp", 0, 110},
      {"pos body ends inside lon", 4, 12},
      {"att body ends inside pitch", 28, 1},
  };
  expect_refused(damages);
}

TEST(XcdrDamagedInput, AnyCorruptByteStaysInsideTheBuffer) {
  // Corruption that still decodes (a wrong value) may give true; what must
  // never happen is a read outside the buffer or a crash.
  const std::vector<unsigned char> good = encode(egi_sample(), xcdr2);
  for (size_t offset = 0; offset < good.size(); ++offset) {
    for (unsigned char byte : {0x00, 0x01, 0x7F, 0xFF}) {
      std::vector<unsigned char> bytes = good;
      bytes[offset] = byte;
      Messenger::Position_EGI value{};
      size_t consumed = 0;
      decode(bytes, value, xcdr2, &consumed);
      EXPECT_LE(consumed, bytes.size());
    }
  }
}
