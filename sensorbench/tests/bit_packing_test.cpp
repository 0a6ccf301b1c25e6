// Packing '0'/'1' texts into bytes and back: the bit order, characters other
// than '1', exact output lengths and a round trip of random bytes.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "bit_packing.h"

namespace {

constexpr char kUntouched = '#';

struct Packed {
  std::string bits;
  std::vector<unsigned char> bytes;
};

class Compress : public testing::TestWithParam<Packed> {};

TEST_P(Compress, PacksFirstCharacterAsLeastSignificantBit) {
  const Packed& c = GetParam();
  const int n = static_cast<int>(c.bytes.size());
  std::string out(c.bytes.size() + 1, kUntouched);
  compress(&out[0], c.bits.c_str(), n);
  EXPECT_EQ(std::vector<unsigned char>(out.begin(), out.begin() + n), c.bytes);
  EXPECT_EQ(out.back(), kUntouched);
}

INSTANTIATE_TEST_SUITE_P(Bytes, Compress,
                         testing::Values(Packed{"10000000", {0x01}}, Packed{"00000001", {0x80}},
                                         Packed{"1111111x", {0x7F}},
                                         Packed{"10100000"
                                                "01111111"
                                                "11111111",
                                                {0x05, 0xFE, 0xFF}}));

class Uncompress : public testing::TestWithParam<Packed> {};

TEST_P(Uncompress, WritesExactlyEightCharactersPerByte) {
  const Packed& c = GetParam();
  std::string in(c.bytes.begin(), c.bytes.end());
  std::string out(c.bits.size() + 4, kUntouched);
  uncompress(&out[0], &in[0], static_cast<int>(c.bytes.size()));
  EXPECT_EQ(out, c.bits + std::string(4, kUntouched));
}

INSTANTIATE_TEST_SUITE_P(Bytes, Uncompress,
                         testing::Values(Packed{"10100000", {0x05}}, Packed{"00000001", {0x80}},
                                         Packed{"11111111"
                                                "00000000",
                                                {0xFF, 0x00}}));

TEST(BitPacking, CountOfZeroOrLessWritesNothing) {
  for (const int n : {0, -1, -8}) {
    char bits[] = "11111111";
    std::string out(16, kUntouched);
    compress(&out[0], bits, n);
    EXPECT_EQ(out, std::string(16, kUntouched)) << "compress, n " << n;
    uncompress(&out[0], bits, n);
    EXPECT_EQ(out, std::string(16, kUntouched)) << "uncompress, n " << n;
  }
}

TEST(BitPacking, RandomBytesSurviveUnpackingAndPacking) {
  std::mt19937 random(20261231);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string bytes(4096, '\0');
  for (char& b : bytes) b = static_cast<char>(byte(random));

  std::string bits(8 * bytes.size(), kUntouched);
  uncompress(&bits[0], &bytes[0], static_cast<int>(bytes.size()));
  ASSERT_EQ(bits.find_first_not_of("01"), std::string::npos);

  std::string packed(bytes.size(), kUntouched);
  compress(&packed[0], bits.c_str(), static_cast<int>(bytes.size()));
  EXPECT_EQ(packed, bytes);
}

}  // namespace
