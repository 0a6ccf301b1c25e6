// Our sertype with the earlier types, whose positions are keyed by every
// member: the flat keys and key hashes that Cyclone's own serdata make, one
// instance for +0.0 and -0.0 (and for every NaN), and the exchange with a
// peer built on Cyclone's idlc types of the earlier IDL, in another process.
#include "FaceMessageTypeSupportImpl.h"

#include "FaceMessage.h"  // idlc's C types of the same IDL

#include "child_process.h"
#include "earlier_values.h"
#include "idlc_announcement.h"
#include "position_exchange_tests.h"
#include "sertype_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

using namespace OpenDDS::DCPS;

EARLIER_DEFINE_VALUES(Message, Messenger::Message, id)
EARLIER_DEFINE_VALUES(Position_EGI, Messenger::Position_EGI, pos.alt)
EARLIER_DEFINE_VALUES(Position_GPS, Messenger::Position_GPS, pos.alt)

namespace {

template <typename T>
struct Earlier;

#define EARLIER_TRAITS(Type, first_domain)                                                \
  template <>                                                                             \
  struct Earlier<Messenger::Type> {                                                       \
    static const char* name() { return #Type; }                                           \
    static int domain(int test) { return first_domain + test; }                           \
    static Messenger::Type sample(int32_t n) {                                            \
      Messenger::Type s{};                                                                \
      earlier_fill_##Type(&s, n);                                                         \
      return s;                                                                           \
    }                                                                                     \
    static int32_t number(const Messenger::Type& s) { return earlier_number_##Type(&s); } \
    static bool holds(const Messenger::Type& s) { return earlier_holds_##Type(&s); }      \
    static const dds_topic_descriptor_t& idlc() { return Messenger_##Type##_desc; }       \
  };

// Each type has two domains of its own: 150 + 2 * type + test.
EARLIER_TRAITS(Message, 150)
EARLIER_TRAITS(Position_EGI, 152)
EARLIER_TRAITS(Position_GPS, 154)

Bytes key_hash(ddsi_serdata* d) {
  ddsi_keyhash hash;
  ddsi_serdata_get_keyhash(d, &hash, false);
  return Bytes(hash.value, hash.value + 16);
}

Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The sample whose key a native writer of Cyclone's idlc types was seen to
// send: distinct bytes in every leaf, and -0.0 in speed.
template <typename T>
T measured_sample() {
  T s{};
  s.pos.lat = 1.0;
  s.pos.lon = 2.0;
  s.pos.alt = 0x01020304;
  s.att.pitch = 0x0506;
  s.att.roll = 0x0708;
  s.att.yaw = 0x090a;
  s.att.heading = 1.0f;
  s.speed = -0.0;
  return s;
}

// Its key payload as that writer sent it (after 00 09 00 00), little endian.
const Bytes egi_key = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xf0, 0x3f, 0x00, 0x00,
                       0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x04, 0x03, 0x02, 0x01,
                       0x06, 0x05, 0x08, 0x07, 0x0a, 0x09, 0x00, 0x00, 0x00, 0x00,
                       0x80, 0x3f, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80};
const Bytes gps_key =
    egi_key + Bytes{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0x40, 0x00, 0x00, 0x00, 0x00,
                    0x00, 0x00, 0x10, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x14, 0x40,
                    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x18, 0x40, 0x00, 0x00, 0x00, 0x00,
                    0x00, 0x00, 0x1c, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x20, 0x40};

Messenger::Position_GPS measured_gps() {
  Messenger::Position_GPS s = measured_sample<Messenger::Position_GPS>();
  s.speed_NED = {3.0, 4.0, 5.0};
  s.acc_NED = {6.0, 7.0, 8.0};
  return s;
}

/// A key payload and the key hash of the sample, and what our serdata make
/// of that payload when it comes from the wire.
template <typename T>
void expect_key(const T& sample, const Bytes& payload, const Bytes& hash) {
  OwnedSertype sertype(codec<T>());
  SerdataRef key(ddsi_serdata_from_sample(sertype.type, SDK_KEY, &sample));
  SerdataRef data(ddsi_serdata_from_sample(sertype.type, SDK_DATA, &sample));
  ASSERT_NE(key.d, nullptr);
  const Bytes headed = Bytes{0x00, 0x09, 0x00, 0x00} + payload;
  EXPECT_EQ(wire_bytes(key.d), headed);
  EXPECT_EQ(key_hash(data.d), hash);
  EXPECT_EQ(key_hash(key.d), hash);

  SerdataRef received(from_bytes(sertype.type, SDK_KEY, headed));
  ASSERT_NE(received.d, nullptr);
  EXPECT_TRUE(ddsi_serdata_eqkey(received.d, data.d));
  T back{};
  ASSERT_TRUE(ddsi_serdata_to_sample(received.d, &back, nullptr, nullptr));
  EXPECT_EQ(std::memcmp(&back, &sample, sizeof sample), 0);
}

TEST(CycloneEarlierKeys, PayloadIsCyclonesFlatKeyAsGivenHashIsCanonical) {
  // The hashes are the MD5 of the big-endian flat key with speed +0.0, which
  // is what Cyclone's serdata hash for that sample; for -0.0 they hash its
  // sign bit too, and so would make it another instance than +0.0.
  expect_key(Messenger::Message{0x11223344}, {0x44, 0x33, 0x22, 0x11},
             {0x11, 0x22, 0x33, 0x44, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  expect_key(measured_sample<Messenger::Position_EGI>(), egi_key,
             {0xf3, 0x48, 0xa8, 0x50, 0x7f, 0xfa, 0x43, 0xc4, 0x84, 0x5f, 0x72, 0xa6, 0xf0, 0x2a,
              0x8c, 0x7d});
  expect_key(measured_gps(), gps_key,
             {0xe4, 0xcf, 0xce, 0x1c, 0x2b, 0xf1, 0xce, 0x6e, 0x65, 0xf8, 0xc3, 0xe1, 0xd7, 0xa2,
              0xf1, 0x39});
}

struct IdentityCase {
  const char* name;
  std::function<void(Messenger::Position_EGI&)> first, second;
  bool one_instance;
};

TEST(CycloneEarlierKeys, FloatingPointLeavesMakeOneInstanceForBothZerosAndForEveryNan) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double other_nan = -std::numeric_limits<double>::signaling_NaN();
  const std::vector<IdentityCase> cases = {
      {"+0.0 and -0.0 in speed", [](auto& s) { s.speed = 0.0; }, [](auto& s) { s.speed = -0.0; },
       true},
      {"+0.0 and -0.0 in att.heading", [](auto& s) { s.att.heading = 0.0f; },
       [](auto& s) { s.att.heading = -0.0f; }, true},
      {"NaNs of other payloads in pos.lat", [&](auto& s) { s.pos.lat = nan; },
       [&](auto& s) { s.pos.lat = other_nan; }, true},
      {"a NaN and a number in pos.lat", [&](auto& s) { s.pos.lat = nan; },
       [](auto& s) { s.pos.lat = 5.0; }, false},
      {"two numbers in speed", [](auto& s) { s.speed = 1.0; }, [](auto& s) { s.speed = 2.0; },
       false},
  };
  OwnedSertype sertype(codec<Messenger::Position_EGI>());
  for (const IdentityCase& c : cases) {
    Messenger::Position_EGI a = Earlier<Messenger::Position_EGI>::sample(3), b = a;
    c.first(a);
    c.second(b);
    SerdataRef x(ddsi_serdata_from_sample(sertype.type, SDK_DATA, &a));
    SerdataRef y(ddsi_serdata_from_sample(sertype.type, SDK_KEY, &b));
    EXPECT_EQ(ddsi_serdata_eqkey(x.d, y.d), c.one_instance) << c.name;
    EXPECT_EQ(x.d->hash == y.d->hash, c.one_instance) << c.name;
    EXPECT_EQ(key_hash(x.d) == key_hash(y.d), c.one_instance) << c.name;
    EXPECT_EQ(codec<Messenger::Position_EGI>().canonical_key(&a) ==
                  codec<Messenger::Position_EGI>().canonical_key(&b),
              c.one_instance)
        << c.name;
    // What goes on the wire is the sample as given.
    Messenger::Position_EGI sent{};
    ASSERT_TRUE(ddsi_serdata_to_sample(y.d, &sent, nullptr, nullptr)) << c.name;
    EXPECT_EQ(std::memcmp(&sent, &b, sizeof b), 0) << c.name;
  }
}

TEST(CycloneEarlierKeys, InstanceTableKeepsTheKeyAsFirstGiven) {
  // Cyclone keeps one untyped key per instance and makes a dispose or
  // unregister by handle from it: a -0.0 instance must stay -0.0 there.
  OwnedSertype sertype(codec<Messenger::Position_GPS>());
  Messenger::Position_GPS negative = Earlier<Messenger::Position_GPS>::sample(4);
  negative.speed = -0.0;
  SerdataRef data(ddsi_serdata_from_sample(sertype.type, SDK_DATA, &negative));
  SerdataRef untyped(ddsi_serdata_to_untyped(data.d));
  ASSERT_NE(untyped.d, nullptr);
  Messenger::Position_GPS back{};
  ASSERT_TRUE(ddsi_serdata_untyped_to_sample(sertype.type, untyped.d, &back, nullptr, nullptr));
  EXPECT_TRUE(std::signbit(back.speed));
  EXPECT_TRUE(Earlier<Messenger::Position_GPS>::number(back) == 4);
}

// The exchange with the peer of Cyclone's idlc types, in another process.

constexpr int exchange_count = 200;
constexpr auto peer_limit = std::chrono::seconds(60);

/// The topic of the exchange, "Earlier_TYPE".
template <typename T>
std::string topic_name() {
  return std::string("Earlier_") + Earlier<T>::name();
}

ChildProcess* start_peer(int domain, const char* type, const char* mode) {
  return new ChildProcess({CYCLONE_PEER_EARLIER_PATH, std::to_string(domain), type, mode,
                           std::to_string(exchange_count)});
}

template <typename T>
bool has_speed() {
  return true;
}
template <>
bool has_speed<Messenger::Message>() {
  return false;
}
template <typename T>
double& speed_of(T& s) {
  return s.speed;
}
template <>
double& speed_of(Messenger::Message&) {
  static double none;
  return none;
}

template <typename T>
class CycloneEarlierExchange : public ::testing::Test {};
using EarlierTypes =
    ::testing::Types<Messenger::Message, Messenger::Position_EGI, Messenger::Position_GPS>;
TYPED_TEST_SUITE(CycloneEarlierExchange, EarlierTypes);

TYPED_TEST(CycloneEarlierExchange, OurSertypeAnnouncesTheTypeAsIdlcDoes) {
  expect_announced_as_idlc_does<TypeParam>(Earlier<TypeParam>::idlc());
}

TYPED_TEST(CycloneEarlierExchange, OurWriterToTheIdlcReaderSameSampleOneInstanceDisposesReachIt) {
  using T = TypeParam;
  const int domain = Earlier<T>::domain(0);
  OurSide<T> ours(domain, topic_name<T>());
  const dds_entity_t writer = dds_create_writer(ours.participant, ours.topic, ours.qos, nullptr);
  ASSERT_GT(writer, 0);
  std::unique_ptr<ChildProcess> peer(start_peer(domain, Earlier<T>::name(), "read"));
  ASSERT_TRUE(peer->started());
  ASSERT_EQ(wait_for_match(writer).current_count, 1u);

  for (int n = 1; n <= exchange_count + 1; ++n) {
    const T sample = Earlier<T>::sample(n <= exchange_count ? n : 1);
    ASSERT_EQ(dds_write(writer, &sample), DDS_RETCODE_OK);
  }
  if (has_speed<T>()) {
    // Written as -0.0, disposed through the handle of +0.0, which is the same
    // instance here: the dispose still carries the -0.0 the peer knows.
    T zero = Earlier<T>::sample(exchange_count + 1);
    speed_of(zero) = -0.0;
    ASSERT_EQ(dds_write(writer, &zero), DDS_RETCODE_OK);
    speed_of(zero) = +0.0;
    const dds_instance_handle_t handle = dds_lookup_instance(writer, &zero);
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(dds_dispose_ih(writer, handle), DDS_RETCODE_OK);
  }
  const T second = Earlier<T>::sample(2);
  EXPECT_EQ(dds_dispose(writer, &second), DDS_RETCODE_OK);
  EXPECT_EQ(dds_wait_for_acks(writer, DDS_SECS(30)), DDS_RETCODE_OK);
  EXPECT_EQ(peer->wait(peer_limit), 0);
}

TYPED_TEST(CycloneEarlierExchange, TheIdlcWriterToOurReaderBothZerosOneInstanceHere) {
  using T = TypeParam;
  const int domain = Earlier<T>::domain(1);
  OurSide<T> ours(domain, topic_name<T>());
  const dds_entity_t reader = dds_create_reader(ours.participant, ours.topic, ours.qos, nullptr);
  ASSERT_GT(reader, 0);
  std::unique_ptr<ChildProcess> peer(start_peer(domain, Earlier<T>::name(), "write"));
  ASSERT_TRUE(peer->started());

  struct Seen {
    std::vector<dds_instance_handle_t> valid;  // the instance of each valid sample
    bool disposed = false;
  };
  const int zero = exchange_count + 1;
  std::map<int32_t, Seen> seen;
  auto done = [&] {
    bool all = seen[1].valid.size() == 2 && seen[2].disposed &&
               (!has_speed<T>() || seen[zero].valid.size() == 2);
    for (int n = 3; n <= exchange_count && all; ++n) {
      all = seen[n].valid.size() == 1;
    }
    return all;
  };
  T sample{};
  void* samples[1] = {&sample};
  const dds_time_t deadline = dds_time() + DDS_SECS(60);
  while (!done() && dds_time() < deadline) {
    dds_sample_info_t info;
    if (dds_take(reader, samples, &info, 1, 1) <= 0) {
      dds_sleepfor(DDS_MSECS(5));
      continue;
    }
    const int32_t n = Earlier<T>::number(sample);
    if (info.valid_data) {
      if (n == zero) {
        EXPECT_EQ(speed_of(sample), 0.0);
        speed_of(sample) = interop_f64(n, 7);
      }
      ASSERT_TRUE(Earlier<T>::holds(sample)) << "sample " << n;
      seen[n].valid.push_back(info.instance_handle);
    }
    seen[n].disposed |= info.instance_state == DDS_IST_NOT_ALIVE_DISPOSED;
  }
  ASSERT_TRUE(done());
  EXPECT_EQ(seen[1].valid[0], seen[1].valid[1]);
  if (has_speed<T>()) {
    EXPECT_EQ(seen[zero].valid[0], seen[zero].valid[1]) << "-0.0 and +0.0 made two instances";
  }
  EXPECT_EQ(peer->wait(peer_limit), 0);
  EXPECT_EQ(Cyclone::damaged_samples(ours.sertype), 0u);
}

// Positions between two processes of this library: every sample crosses.
// (The refusal between the two libraries is tested on the other side.)

template <typename T>
class EarlierPositionExchange : public ::testing::Test {};
using EarlierPositionTypes = ::testing::Types<Messenger::Position_EGI, Messenger::Position_GPS>;
TYPED_TEST_SUITE(EarlierPositionExchange, EarlierPositionTypes);

// Each type has two domains of its own: 210 + 2 * type + test.
template <typename T>
int position_domain(int test) {
  return 210 + 2 * std::is_same<T, Messenger::Position_GPS>::value + test;
}

TYPED_TEST(EarlierPositionExchange, OurWriterToAReaderOfThisLibraryEverySample) {
  using T = TypeParam;
  expect_our_writer<T>(POSITION_PEER_EARLIER_PATH, position_domain<T>(0), Earlier<T>::name(),
                       false);
}

TYPED_TEST(EarlierPositionExchange, AWriterOfThisLibraryToOurReaderEverySample) {
  using T = TypeParam;
  expect_our_reader<T>(POSITION_PEER_EARLIER_PATH, position_domain<T>(1), Earlier<T>::name(),
                       false);
}

}  // namespace
