// What the topic types tell DDS of themselves: names, keys, representations,
// size bounds and extensibility.
#include "samples.h"

#include <ace/Message_Block.h>

#include <gtest/gtest.h>

#include <string>

using namespace OpenDDS::DCPS;

namespace {

struct Expected {
  const char* type_name;
  // Bytes without alignment or delimiters, the plain sum of the member sizes.
  size_t unaligned_bound;
  size_t key_only_unaligned_bound;
};

template <typename T>
void check_traits(const Expected& expected) {
  // Adds the type name to failures, since the same lines run for several types.
  SCOPED_TRACE(expected.type_name);
  EXPECT_EQ(std::string(DDSTraits<T>::type_name()), expected.type_name);
  EXPECT_EQ(DDSTraits<T>::key_count(), 1u);
  EXPECT_TRUE(DDSTraits<T>::is_key("timestamp"));
  // Near misses count as well: another case, a trailing space and the empty string are no keys.
  for (const char* other : {"pos", "pos.lat", "code", "Timestamp", "timestamp ", ""}) {
    EXPECT_FALSE(DDSTraits<T>::is_key(other)) << other;
  }

  DDS::DataRepresentationIdSeq seq;
  MarshalTraits<T>::representations_allowed_by_type(seq);
  // An assert, because the next lines index the sequence. Its order is checked too.
  ASSERT_EQ(seq.length(), 4u);
  EXPECT_EQ(seq[0], 0);
  EXPECT_EQ(seq[1], 2);
  EXPECT_EQ(seq[2], 1);
  // The ids are signed 16-bit numbers, so the cast is needed: 0xD094 is stored as a negative
  // value.
  EXPECT_EQ(static_cast<uint16_t>(seq[3]), 0xD094);

  for (Encoding::Kind kind : {Encoding::KIND_XCDR1, Encoding::KIND_XCDR2}) {
    // A bound that converts to false means that no limit is given.
    EXPECT_FALSE(MarshalTraits<T>::serialized_size_bound(Encoding(kind)));
    EXPECT_FALSE(MarshalTraits<T>::key_only_serialized_size_bound(Encoding(kind)));
  }
  const Encoding unaligned(Encoding::KIND_UNALIGNED_CDR);
  EXPECT_EQ(MarshalTraits<T>::serialized_size_bound(unaligned),
            SerializedSizeBound(expected.unaligned_bound));
  EXPECT_EQ(MarshalTraits<T>::key_only_serialized_size_bound(unaligned),
            SerializedSizeBound(expected.key_only_unaligned_bound));

  // The bounds agree with what the serializers produce.
  size_t size = 0;
  serialized_size(unaligned, size, T{});
  EXPECT_EQ(size, expected.unaligned_bound);
  // serialized_size adds to size, so it has to be reset before the second sum.
  size = 0;
  // The temporary T{} lives to the end of the statement, long enough for the wrapper around it.
  // Default values suffice, as the members have fixed sizes.
  serialized_size(unaligned, size, KeyOnly<const T>(T{}));
  EXPECT_EQ(size, expected.key_only_unaligned_bound);

  EXPECT_EQ(MarshalTraits<T>::extensibility(), APPENDABLE);
  EXPECT_EQ(MarshalTraits<T>::max_extensibility_level(), APPENDABLE);
  EXPECT_EQ(static_cast<int>(APPENDABLE), 1);
}

}  // namespace

TEST(TopicTraits, NamesKeysRepresentationsAndBounds) {
  // 94 is pos 20, att 10, speed 8, two vectors of 24 and timestamp 8. Position_GPS lacks the
  // vectors: 94 - 48 = 46. Monitor is 4 + 8 = 12. The key is the 8-byte timestamp.
  check_traits<Messenger::Position_EGI>({"Messenger::Position_EGI", 94, 8});
  check_traits<Messenger::Position_GPS>({"Messenger::Position_GPS", 46, 8});
  check_traits<Messenger::Monitor>({"Messenger::Monitor", 12, 8});
}

TEST(TopicTraits, MessageBlocksAreNotUsed) {
  Messenger::Monitor monitor{};
  ACE_Message_Block block;
  EXPECT_FALSE(MarshalTraits<Messenger::Monitor>::to_message_block(block, monitor));
  EXPECT_FALSE(MarshalTraits<Messenger::Monitor>::from_message_block(monitor, block));
}

TEST(TopicTraitsDeathTest, BoundOfAnUnknownEncodingKindStopsTheProgram) {
  // The cast makes a kind that the bound functions do not handle.
  const Encoding unknown(static_cast<Encoding::Kind>(7));
  // The statement runs in a child process, and the text is matched against its error output.
  EXPECT_DEATH(MarshalTraits<Messenger::Monitor>::serialized_size_bound(unknown),
               "serialized_size_bound");
  EXPECT_DEATH(MarshalTraits<Messenger::Position_EGI>::key_only_serialized_size_bound(unknown),
               "key_only_serialized_size_bound");
}
