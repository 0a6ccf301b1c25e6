/*
 * Checks the serializer on small buffers whose bytes can be worked out by hand: padding and byte
 * order per encoding, failed reads, skips, delimiters and read-only input. Writers get a mutable
 * buffer, while readers are built from a const void pointer.
 */
#include "dds/DCPS/Serializer.h"

#include <gtest/gtest.h>

#include <cstring>

#include <vector>

using OpenDDS::DCPS::Encoding;
using OpenDDS::DCPS::ENDIAN_BIG;
using OpenDDS::DCPS::ENDIAN_LITTLE;
using OpenDDS::DCPS::Serializer;

namespace {

// Writes an int16 followed by an int64: shows each encoding's alignment.
std::vector<unsigned char> short_then_long(const Encoding& encoding) {
  // The 0xEE filling shows whether padding is really written as zeros.
  std::vector<unsigned char> buffer(32, 0xEE);
  Serializer strm(buffer.data(), buffer.size(), encoding);
  EXPECT_TRUE(strm << int16_t(0x0102));
  EXPECT_TRUE(strm << int64_t(0x030405060708090A));
  buffer.resize(strm.wpos());
  return buffer;
}

struct AlignmentCase {
  Encoding encoding;
  std::vector<unsigned char> bytes;
};

}  // namespace

// The int64 follows two bytes. XCDR1 aligns it to 8 with six bytes of padding, 16 in all; XCDR2
// aligns it to 4 with two, 12 in all; the unaligned encoding adds none and takes 10.
TEST(Serializer, AlignsAndOrdersBytesPerEncoding) {
  const AlignmentCase cases[] = {
      {Encoding(Encoding::KIND_XCDR1, ENDIAN_LITTLE),
       {0x02, 0x01, 0, 0, 0, 0, 0, 0, 0x0A, 0x09, 0x08, 0x07, 0x06, 0x05, 0x04, 0x03}},
      {Encoding(Encoding::KIND_XCDR2, ENDIAN_LITTLE),
       {0x02, 0x01, 0, 0, 0x0A, 0x09, 0x08, 0x07, 0x06, 0x05, 0x04, 0x03}},
      {Encoding(Encoding::KIND_XCDR2, ENDIAN_BIG),
       {0x01, 0x02, 0, 0, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A}},
      {Encoding(Encoding::KIND_UNALIGNED_CDR, ENDIAN_BIG),
       {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A}},
  };
  for (const AlignmentCase& c : cases) {
    SCOPED_TRACE(c.encoding.kind() * 10 + c.encoding.endianness());
    const std::vector<unsigned char> bytes = short_then_long(c.encoding);
    EXPECT_EQ(bytes, c.bytes);

    Serializer in(static_cast<const void*>(bytes.data()), bytes.size(), c.encoding);
    int16_t s = 0;
    int64_t l = 0;
    ASSERT_TRUE(in >> s);
    ASSERT_TRUE(in >> l);
    EXPECT_EQ(s, 0x0102);
    EXPECT_EQ(l, 0x030405060708090A);
    EXPECT_EQ(in.remaining(), 0u);
  }
}

TEST(Serializer, RefusesToRunPastTheBufferAndStaysFailed) {
  const unsigned char bytes[6] = {1, 2, 3, 4, 5, 6};
  Serializer in(static_cast<const void*>(bytes), sizeof bytes, Encoding(Encoding::KIND_XCDR1));
  int16_t s = 0;
  int64_t l = 0;
  ASSERT_TRUE(in >> s);
  // After two bytes the int64 would have to start at offset 8, past the six available.
  EXPECT_FALSE(in >> l);
  EXPECT_FALSE(in.good_bit());
  // The first read used only two of six bytes, so the refusal comes from the earlier failure and
  // not from lack of room.
  EXPECT_FALSE(in >> s) << "a failed serializer must refuse everything after";
}

TEST(Serializer, SkipChecksTheWholeRangeWithoutOverflow) {
  const unsigned char bytes[10] = {};
  Serializer in(static_cast<const void*>(bytes), sizeof bytes, Encoding(Encoding::KIND_XCDR2));
  ASSERT_TRUE(in.skip(1));
  ASSERT_TRUE(in.skip(1, 4)) << "aligns to 4, then skips 4";
  EXPECT_EQ(in.rpos(), 8u);
  // Multiplied out, this count would wrap around size_t and look like a small step back.
  EXPECT_FALSE(in.skip(SIZE_MAX / 2, 4));
  // A fresh serializer is needed because failure is lasting. A refused skip leaves the position at
  // 0.
  Serializer again(static_cast<const void*>(bytes), sizeof bytes, Encoding(Encoding::KIND_XCDR2));
  EXPECT_FALSE(again.skip(11));
  EXPECT_EQ(again.rpos(), 0u);
}

// One byte is written first, so the delimiter needs three bytes of padding and starts at offset 4.
// Reading has to skip the same padding.
TEST(Serializer, DelimiterIsAnAlignedUint32) {
  unsigned char buffer[8] = {};
  Serializer out(buffer, sizeof buffer, Encoding(Encoding::KIND_XCDR2, ENDIAN_BIG));
  ASSERT_TRUE(out << uint8_t(7));
  ASSERT_TRUE(out.write_delimiter(0x11223344));
  const unsigned char expected[8] = {7, 0, 0, 0, 0x11, 0x22, 0x33, 0x44};
  EXPECT_EQ(0, memcmp(buffer, expected, sizeof buffer));

  Serializer in(static_cast<const void*>(buffer), sizeof buffer,
                Encoding(Encoding::KIND_XCDR2, ENDIAN_BIG));
  size_t size = 0;
  ASSERT_TRUE(in.skip(1));
  ASSERT_TRUE(in.read_delimiter(size));
  EXPECT_EQ(size, 0x11223344u);
}

TEST(Serializer, ReadOnlyBufferRefusesWrites) {
  const unsigned char bytes[4] = {};
  Serializer in(static_cast<const void*>(bytes), sizeof bytes, Encoding(Encoding::KIND_XCDR2));
  // The buffer has exactly the four bytes needed, so only its being read-only can refuse the
  // write.
  EXPECT_FALSE(in << int32_t(1));
}
