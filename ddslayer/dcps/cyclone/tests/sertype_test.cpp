// Our sertype inside the real Cyclone DDS: the bytes its serdata hold, and
// what they do on loopback against a peer built on Cyclone's own idlc types.
#include "FaceMessageTypeSupportImpl.h"

#include "FaceMessage.h"  // idlc's C types of the same IDL

#include "child_process.h"
#include "idlc_announcement.h"
#include "interop_samples.h"
#include "position_exchange_tests.h"
#include "sertype_fixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

using namespace OpenDDS::DCPS;

namespace {

// Checks our sertype first by itself and then between processes. The serdata tests need no domain
// and compare bytes, keys and damage counts with what the generated serializer gives through
// xcdr2. The loopback tests create our endpoint before they start a child process, so that it is
// there when the child looks for it, and take the child's exit status as its verdict. Interop
// gives the typed suites each type's samples, domains and idlc descriptor, so one test body serves
// several types.
template <typename T>
struct Interop;

// The sample, its check and its name come from InteropSample; the macro adds the domain and the
// descriptor, whose name is pasted together from Type. The bases lie three apart, so offsets must
// stay within 0 to 2: Monitor's last domain is 116 + 2 = 118, just below those of
// PositionExchange.
#define INTEROP_TRAITS(Type, first_domain)                                          \
  template <>                                                                       \
  struct Interop<Messenger::Type> : InteropSample<Messenger::Type> {                \
    static int domain(int offset) { return first_domain + offset; }                 \
    static const dds_topic_descriptor_t& idlc() { return Messenger_##Type##_desc; } \
  };

// Each type has its own domains: 110 + 3 * type + test.
INTEROP_TRAITS(Position_EGI, 110)
INTEROP_TRAITS(Position_GPS, 113)
INTEROP_TRAITS(Monitor, 116)

template <typename T>
Bytes xcdr2(const T& sample, Endianness order) {
  const Encoding encoding(Encoding::KIND_XCDR2, order);
  size_t size = 0;
  // The serializer writes into a buffer of fixed size, so the exact size is worked out first.
  serialized_size(encoding, size, sample);
  Bytes bytes(size);
  Serializer strm(static_cast<void*>(bytes.data()), size, encoding);
  // EXPECT and not ASSERT, which cannot be used in a function that returns a value.
  EXPECT_TRUE(strm << sample);
  return bytes;
}

template <typename T>
class CycloneSertype : public ::testing::Test {};

using TopicTypes =
    ::testing::Types<Messenger::Position_EGI, Messenger::Position_GPS, Messenger::Monitor>;
TYPED_TEST_SUITE(CycloneSertype, TopicTypes);

TYPED_TEST(CycloneSertype, SerdataHoldsTheGeneratedXcdr2BytesBehindTheLittleEndianHeader) {
  using T = TypeParam;
  OwnedSertype sertype(codec<T>());
  // Eight different bytes in the key, so that a swapped or shifted byte shows.
  const T sample = Interop<T>::sample(0x0102030405060708);
  SerdataRef data(ddsi_serdata_from_sample(sertype.type, SDK_DATA, &sample));
  ASSERT_NE(data.d, nullptr);

  // Four bytes of encapsulation header: the identifier, whose 9 stands for little-endian where the
  // big-endian test has 8, and two bytes of options.
  Bytes expected = {0x00, 0x09, 0x00, 0x00};
  const Bytes body = xcdr2(sample, ENDIAN_LITTLE);
  expected.insert(expected.end(), body.begin(), body.end());
  EXPECT_EQ(wire_bytes(data.d), expected);

  T back{};
  // The way back is checked as well, since equal bytes say nothing about reading them.
  ASSERT_TRUE(ddsi_serdata_to_sample(data.d, &back, nullptr, nullptr));
  EXPECT_TRUE(Interop<T>::holds(back));
  EXPECT_EQ(back.timestamp, sample.timestamp);
}

TYPED_TEST(CycloneSertype, AnnouncesTheTypeAsIdlcDoes) {
  expect_announced_as_idlc_does<TypeParam>(Interop<TypeParam>::idlc());
}

TYPED_TEST(CycloneSertype, KeyIsFlatAndItsHashBigEndianPadded) {
  using T = TypeParam;
  OwnedSertype sertype(codec<T>());
  const T sample = Interop<T>::sample(0x0102030405060708);
  SerdataRef key(ddsi_serdata_from_sample(sertype.type, SDK_KEY, &sample));
  SerdataRef data(ddsi_serdata_from_sample(sertype.type, SDK_DATA, &sample));
  ASSERT_NE(key.d, nullptr);

  // No DHEADER: a native reader would take it for part of the key.
  EXPECT_EQ(wire_bytes(key.d), (Bytes{0x00, 0x09, 0x00, 0x00, 8, 7, 6, 5, 4, 3, 2, 1}));
  // Taken from the data serdata, so the key has to be found inside a whole sample. Eight key bytes
  // fit into the hash's sixteen and stand there as they are, most significant first, with zeros
  // behind; false means that MD5 is not forced.
  ddsi_keyhash hash;
  ddsi_serdata_get_keyhash(data.d, &hash, false);
  EXPECT_EQ(Bytes(hash.value, hash.value + 16),
            (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0, 0, 0, 0, 0}));
  // Cyclone finds an instance by hash and then by eqkey, so a dispose that carries just the key
  // must agree with the data in both.
  EXPECT_TRUE(ddsi_serdata_eqkey(key.d, data.d));
  EXPECT_EQ(key.d->hash, data.d->hash);

  // A key payload alone gives the key members and defaults elsewhere.
  T back = sample;
  // back starts as a full sample, so a member that the conversion left untouched would differ from
  // its default below.
  ASSERT_TRUE(ddsi_serdata_to_sample(key.d, &back, nullptr, nullptr));
  T expected{};
  set_default(expected);
  expected.timestamp = sample.timestamp;
  EXPECT_TRUE(back == expected);
}

TYPED_TEST(CycloneSertype, BigEndianSampleFromAPeerReadsTheSameAndIsTheSameInstance) {
  using T = TypeParam;
  OwnedSertype sertype(codec<T>());
  // A negative key makes a missed swap plain: -42 ends in the byte 0xD6, which would become the
  // most significant one.
  const T sample = Interop<T>::sample(-42);
  Bytes big = {0x00, 0x08, 0x00, 0x00};
  const Bytes body = xcdr2(sample, ENDIAN_BIG);
  big.insert(big.end(), body.begin(), body.end());
  SerdataRef received(from_bytes(sertype.type, SDK_DATA, big));
  SerdataRef local(ddsi_serdata_from_sample(sertype.type, SDK_DATA, &sample));
  ASSERT_NE(received.d, nullptr);

  T back{};
  ASSERT_TRUE(ddsi_serdata_to_sample(received.d, &back, nullptr, nullptr));
  EXPECT_TRUE(Interop<T>::holds(back));
  EXPECT_EQ(back.timestamp, -42);
  // The two serdata hold the key in opposite byte orders, so neither the comparison nor the hash
  // may depend on the order received. Otherwise one instance would become two, depending on who
  // wrote it.
  EXPECT_TRUE(ddsi_serdata_eqkey(received.d, local.d));
  EXPECT_EQ(received.d->hash, local.d->hash);
  EXPECT_EQ(Cyclone::damaged_samples(sertype.type), 0u);
}

// One payload that must be refused: kind says whether it is read as a whole sample or as a key,
// and name tells the cases apart in a failure message.
struct DamagedCase {
  const char* name;
  ddsi_serdata_kind kind;
  Bytes bytes;
};

// Position_EGI: header, DHEADER 112 at 4, pos DHEADER 20 at 8, att DHEADER 12 at 32.
Bytes egi_with(size_t at, std::vector<unsigned char> replacement, size_t length = 120) {
  Bytes bytes = {0x00, 0x09, 0x00, 0x00};
  const Bytes body = xcdr2(Interop<Messenger::Position_EGI>::sample(5), ENDIAN_LITTLE);
  bytes.insert(bytes.end(), body.begin(), body.end());
  // Overwrites in place, before the length changes, so at plus the replacement must fit into the
  // whole sample.
  std::copy(replacement.begin(), replacement.end(), bytes.begin() + at);
  // Cuts the sample short or fills it up with zeros. The default of 120 is the whole sample: 4
  // bytes of header, 4 of DHEADER and 112 of body.
  bytes.resize(length);
  return bytes;
}

TEST(CycloneSertypeDamaged, EachIsDroppedAndCounted) {
  // Each case breaks one rule. A DHEADER of 116 at 4 would end at 8 + 116 = 124, past the 120
  // bytes present; the case of 124 bytes has more data than the outer DHEADER covers. Padding of 3
  // is claimed where only 6 - 4 = 2 bytes follow the header. A key must be its 8 bytes exactly, so
  // both 4 and 12 are refused.
  const std::vector<DamagedCase> cases = {
      {"nothing", SDK_DATA, {}},
      {"the header alone", SDK_DATA, egi_with(0, {}, 4)},
      {"short by the timestamp", SDK_DATA, egi_with(0, {}, 112)},
      {"a DHEADER beyond the data", SDK_DATA, egi_with(4, {116, 0, 0, 0})},
      {"a nested DHEADER past the data", SDK_DATA, egi_with(32, {200, 0, 0, 0})},
      {"a nested DHEADER past its parent's body", SDK_DATA, egi_with(32, {16, 0, 0, 0}, 124)},
      {"XCDR1 encapsulation", SDK_DATA, egi_with(0, {0x00, 0x01})},
      {"XCDR2 without delimiters", SDK_DATA, egi_with(0, {0x00, 0x07})},
      {"an unknown encapsulation", SDK_DATA, egi_with(0, {0x01, 0x09})},
      {"padding beyond the data", SDK_DATA, egi_with(0, {0x00, 0x09, 0x00, 0x03}, 6)},
      {"a key of four bytes", SDK_KEY, {0x00, 0x09, 0x00, 0x00, 1, 0, 0, 0}},
      {"a key with a DHEADER",
       SDK_KEY,
       {0x00, 0x09, 0x00, 0x00, 8, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
  };
  // One sertype for all cases, because the count is kept per sertype: it must grow by exactly one
  // with each case.
  OwnedSertype sertype(codec<Messenger::Position_EGI>());
  std::uint64_t dropped = 0;
  for (const DamagedCase& c : cases) {
    SerdataRef d(from_bytes(sertype.type, c.kind, c.bytes));
    EXPECT_EQ(d.d, nullptr) << c.name;
    EXPECT_EQ(Cyclone::damaged_samples(sertype.type), ++dropped) << c.name;
  }
  // The same builder without damage is accepted and leaves the count alone, so the refusals above
  // come from the damage and not from the way the bytes are built.
  SerdataRef whole(from_bytes(sertype.type, SDK_DATA, egi_with(0, {})));
  EXPECT_NE(whole.d, nullptr);
  EXPECT_EQ(Cyclone::damaged_samples(sertype.type), dropped);
}

// Loopback against the peer of Cyclone's own idlc types, in another process.

constexpr int interop_count = 1000;
constexpr auto peer_limit = std::chrono::seconds(60);

/// The topic of the exchange, "Interop_TYPE".
template <typename T>
std::string topic_name() {
  // Must equal the name the peer uses, or the two endpoints never match.
  return std::string("Interop_") + Interop<T>::name();
}

// A count of 0 leaves the argument out, as for "inject", which takes none.
std::vector<std::string> peer_command(int domain, const char* type, const char* mode,
                                      int count = 0) {
  std::vector<std::string> argv = {CYCLONE_PEER_PATH, std::to_string(domain), type, mode};
  if (count) {
    argv.push_back(std::to_string(count));
  }
  return argv;
}

template <typename T>
class CycloneInterop : public ::testing::Test {};
TYPED_TEST_SUITE(CycloneInterop, TopicTypes);

TYPED_TEST(CycloneInterop, OurWriterToIdlcReaderEveryMemberAndInstanceStates) {
  using T = TypeParam;
  const int domain = Interop<T>::domain(0);
  OurSide<T> ours(domain, topic_name<T>());
  ASSERT_GT(ours.topic, 0);
  const dds_entity_t writer = dds_create_writer(ours.participant, ours.topic, ours.qos, nullptr);
  ASSERT_GT(writer, 0);
  ChildProcess peer(peer_command(domain, Interop<T>::name(), "read", interop_count));
  ASSERT_TRUE(peer.started());
  // Volatile samples written before the match would be missing at the peer, which expects to start
  // with key 1.
  ASSERT_GT(wait_for_match(writer).current_count, 0u);

  for (int key = 1; key <= interop_count; ++key) {
    const T sample = Interop<T>::sample(key);
    ASSERT_EQ(dds_write(writer, &sample), DDS_RETCODE_OK);
  }
  // The two keys whose instances end differently: key 1 disposed, key 2 merely left without a
  // writer.
  const T first = Interop<T>::sample(1);
  const T second = Interop<T>::sample(2);
  EXPECT_EQ(dds_dispose(writer, &first), DDS_RETCODE_OK);
  EXPECT_EQ(dds_unregister_instance(writer, &second), DDS_RETCODE_OK);
  EXPECT_EQ(dds_wait_for_acks(writer, DDS_SECS(30)), DDS_RETCODE_OK);
  // ours is still in scope here, so our writer lives until the peer has given its verdict.
  EXPECT_EQ(peer.wait(peer_limit), 0);
}

TYPED_TEST(CycloneInterop, IdlcWriterToOurReaderEveryMemberAndInstanceStates) {
  using T = TypeParam;
  const int domain = Interop<T>::domain(1);
  OurSide<T> ours(domain, topic_name<T>());
  // Created before the peer starts, so the peer's first sample finds a reader.
  const dds_entity_t reader = dds_create_reader(ours.participant, ours.topic, ours.qos, nullptr);
  ASSERT_GT(reader, 0);
  ChildProcess peer(peer_command(domain, Interop<T>::name(), "write", interop_count));
  ASSERT_TRUE(peer.started());

  T sample{};
  void* samples[1] = {&sample};
  int next_key = 1;
  bool disposed = false, unregistered = false;
  const dds_time_t deadline = dds_time() + DDS_SECS(60);
  // Runs on after the last sample until both changes of state are seen; the deadline keeps a lost
  // one from hanging the test.
  while ((next_key <= interop_count || !disposed || !unregistered) && dds_time() < deadline) {
    dds_sample_info_t info;
    if (dds_take(reader, samples, &info, 1, 1) <= 0) {
      dds_sleepfor(DDS_MSECS(5));
      continue;
    }
    if (info.valid_data) {
      // Ends the test at the first gap, since every later key would differ too.
      ASSERT_EQ(sample.timestamp, next_key);
      ASSERT_TRUE(Interop<T>::holds(sample)) << "key " << next_key;
      ++next_key;
    }
    // A change of state may come without valid data, but the key is filled in even then, so the
    // timestamp tells which instance it is.
    disposed |= sample.timestamp == 1 && info.instance_state == DDS_IST_NOT_ALIVE_DISPOSED;
    unregistered |= sample.timestamp == 2 && info.instance_state == DDS_IST_NOT_ALIVE_NO_WRITERS;
  }
  // next_key is the key expected next, so 1001 means that all 1000 arrived.
  EXPECT_EQ(next_key, interop_count + 1);
  EXPECT_TRUE(disposed);
  EXPECT_TRUE(unregistered);
  EXPECT_EQ(peer.wait(peer_limit), 0);
  // Damaged samples are dropped without reaching the reader; the count shows that none of the
  // peer's was taken for one.
  EXPECT_EQ(Cyclone::damaged_samples(ours.sertype), 0u);
}

TEST(CycloneInteropDamaged, SamplesFromTheWireAreDroppedAndCountedTheGoodOneArrives) {
  using T = Messenger::Monitor;
  const int domain = Interop<T>::domain(2);
  OurSide<T> ours(domain, topic_name<T>());
  // The reader must exist before the peer injects: the test waits for the peer to end and only
  // then takes what the keep-all history has kept.
  const dds_entity_t reader = dds_create_reader(ours.participant, ours.topic, ours.qos, nullptr);
  ChildProcess peer(peer_command(domain, "Monitor", "inject"));
  ASSERT_TRUE(peer.started());
  ASSERT_EQ(peer.wait(peer_limit), 0);

  T sample{};
  void* samples[1] = {&sample};
  dds_sample_info_t info;
  std::vector<int64_t> keys;
  // Waits up to 400 * 25 ms = 10 s for a first good sample. The inner loop empties the reader each
  // time, so a second good sample already there would show up in keys.
  for (int i = 0; i < 400 && keys.empty(); ++i) {
    while (dds_take(reader, samples, &info, 1, 1) > 0) {
      if (info.valid_data) {
        keys.push_back(sample.timestamp);
        EXPECT_TRUE(Interop<T>::holds(sample));
      }
    }
    dds_sleepfor(DDS_MSECS(25));
  }
  EXPECT_EQ(keys, std::vector<int64_t>{77});
  // Together with the single key 77 this shows that bad samples are counted and do not stop the
  // reader from receiving a good one.
  EXPECT_EQ(Cyclone::damaged_samples(ours.sertype), 5u);
}

// Positions between processes: a library's Position_EGI and Position_GPS are
// other types than the earlier library's under the same names, so Cyclone
// refuses to match them either way; another process of this library gets
// every sample.

template <typename T>
class PositionExchange : public ::testing::Test {
 protected:
  // Each type has four domains: 119 + 4 * type + test.
  static int domain(int test) {
    // The comparison counts as 0 or 1: Position_EGI gets 119 to 122 and Position_GPS 123 to 126,
    // so no two tests share a domain.
    return 119 + 4 * std::is_same<T, Messenger::Position_GPS>::value + test;
  }
  static const char* type() { return Interop<T>::name(); }
};
using PositionTypes = ::testing::Types<Messenger::Position_EGI, Messenger::Position_GPS>;
TYPED_TEST_SUITE(PositionExchange, PositionTypes);

// true starts the peer as "refused-read" and expects that nothing crosses. The peer may exit with
// 2, having seen no refusal itself, provided our side reported one.
TYPED_TEST(PositionExchange, OurWriterIsRefusedByAReaderOfTheEarlierLibrary) {
  expect_our_writer<TypeParam>(POSITION_PEER_EARLIER_PATH, this->domain(0), this->type(), true);
}

// The same with the roles exchanged: the peer runs as "refused-write" while our reader looks for
// samples that must not come.
TYPED_TEST(PositionExchange, OurReaderRefusesAWriterOfTheEarlierLibrary) {
  expect_our_reader<TypeParam>(POSITION_PEER_EARLIER_PATH, this->domain(1), this->type(), true);
}

// false starts the peer as "read"; its status 0 means that it took all 200 samples in order.
TYPED_TEST(PositionExchange, OurWriterToAReaderOfThisLibraryEverySample) {
  expect_our_writer<TypeParam>(POSITION_PEER_PATH, this->domain(2), this->type(), false);
}

// Here our side does the counting: take_positions must return 201, one past the last sample, and
// the peer must also exit with 0, its samples acknowledged.
TYPED_TEST(PositionExchange, AWriterOfThisLibraryToOurReaderEverySample) {
  expect_our_reader<TypeParam>(POSITION_PEER_PATH, this->domain(3), this->type(), false);
}

}  // namespace
