// The FACE calls against a peer built on Cyclone DDS and the types of its
// own idlc only: every member of every message compared, both ways.
#include "test_files.h"

#include "child_process.h"
#include "face_connection.h"
#include "loopback_configuration.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using facetss_test::kMaxMessageSize;

// Runs one fixture per message type: SetUp writes a configuration whose source (id 1) and
// destination (id 2) share a topic, and a test creates the one it needs while a child process
// plays the other side. Messages carry the timestamps 1 to kCount, so order and loss show in the
// numbers and InteropSample checks the members. The second test receives by call first and then by
// callback, whose results reach the test body through a list guarded by a mutex. Timeouts are in
// nanoseconds: kLongWait is 20 s.
const FACE::TIMEOUT_TYPE kLongWait = 20000000000LL;
const long kCount = 50;

// Guards the list below, which callbacks extend while the test body polls its size.
std::mutex received_lock;
std::vector<std::pair<long long, bool>> received;  // timestamp, holds the values

template <typename Msg>
void on_message(FACE::TRANSACTION_ID_TYPE, Msg& message, FACE::MESSAGE_TYPE_GUID,
                FACE::MESSAGE_SIZE_TYPE, const FACE::WAITSET_TYPE, FACE::RETURN_CODE_TYPE& rc) {
  const std::lock_guard<std::mutex> guard(received_lock);
  received.emplace_back(message.timestamp, InteropSample<Msg>::holds(message));
  rc = FACE::NO_ERROR;
}

template <typename Msg>
class CyclonePeer : public ::testing::Test {
 protected:
  typedef InteropSample<Msg> Kind;

  void SetUp() override {
    // The list outlives the fixture; entries left from the previous message type would count
    // toward this one's kCount.
    received.clear();
    use_loopback_configuration();
    // The peer is given the type name but no topic, so this name has to match the one it builds
    // itself.
    const std::string topic = std::string("Interop_") + Kind::name();
    // Reliable and keep-all on both sides: no message of the run may be replaced by a later one,
    // since the tests expect all kCount of them.
    const std::string config = directory_.write(
        "transport.ini",
        "[connection/out]\nid = 1\ndomain = " + std::to_string(domain_) +
            "\ndirection = source\ntopic = " + topic +
            "\ndatawriterqos = reliable\n"
            "[connection/in]\nid = 2\ndomain = " +
            std::to_string(domain_) + "\ndirection = destination\ntopic = " + topic +
            "\ndatareaderqos = reliable\n"
            "[topic/" +
            topic + "]\ntype_name = Messenger::" + Kind::name() +
            "\nmax_message_size = " + std::to_string(kMaxMessageSize) +
            "\n"
            "[datawriterqos/reliable]\nreliability.kind = RELIABLE\nhistory.kind = KEEP_ALL\n"
            "[datareaderqos/reliable]\nreliability.kind = RELIABLE\nhistory.kind = KEEP_ALL\n");
    FACE::RETURN_CODE_TYPE rc;
    FACE::TS::Initialize(config.c_str(), rc);
    ASSERT_EQ(rc, FACE::NO_ERROR);
  }

  // The transport is the process's: the next test starts without these.
  void TearDown() override {
    // A test creates one of the two ids; the code for the other is ignored.
    FACE::RETURN_CODE_TYPE rc;
    FACE::TS::Destroy_Connection(1, rc);
    FACE::TS::Destroy_Connection(2, rc);
  }

  // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that returns
  // a value.
  FACE::CONNECTION_ID_TYPE create(const char* name) {
    const face_test::CreatedConnection created = face_test::create_connection(name);
    EXPECT_EQ(created.rc, FACE::NO_ERROR);
    return created.id;
  }

  ChildProcess peer(const char* mode) {
    return ChildProcess(
        {CYCLONE_PEER_PATH, std::to_string(domain_), Kind::name(), mode, std::to_string(kCount)});
  }

  const int domain_ = facetss_test::test_domain();
  facetss_test::TestDirectory directory_;
};

typedef ::testing::Types<Messenger::Position_EGI, Messenger::Position_GPS, Messenger::Monitor>
    MessageTypes;
TYPED_TEST_SUITE(CyclonePeer, MessageTypes);

TYPED_TEST(CyclonePeer, TakesWhatSendMessageSends) {
  const FACE::CONNECTION_ID_TYPE out = this->create("out");
  ChildProcess taker = this->peer("take");
  ASSERT_TRUE(taker.started());
  // The FACE calls cannot tell when a reader has matched; the connection's
  // writer can.
  FACE::RETURN_CODE_TYPE rc;
  const auto connection =
      OpenDDS::FaceTSS::find_connection("test", out, FACE::SOURCE, kMaxMessageSize, rc);
  ASSERT_TRUE(connection);
  DDS::PublicationMatchedStatus matched{};
  // With the default volatile durability, messages written before the match never reach the
  // reader, so sending waits for it: at most 400 times 50 ms, 20 s.
  for (int i = 0; i < 400 && matched.current_count == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    connection->writer()->get_publication_matched_status(matched);
  }
  ASSERT_GT(matched.current_count, 0) << "the Cyclone peer never matched";
  for (long long timestamp = 1; timestamp <= kCount; ++timestamp) {
    TypeParam message = InteropSample<TypeParam>::sample(timestamp);
    FACE::TRANSACTION_ID_TYPE transaction;
    FACE::MESSAGE_SIZE_TYPE size = kMaxMessageSize;
    FACE::TS::Send_Message(out, 0, transaction, message, size, rc);
    ASSERT_EQ(rc, FACE::NO_ERROR);
  }
  EXPECT_EQ(taker.wait(std::chrono::seconds(30)), 0)
      << "the peer took every message, every member equal";
}

TYPED_TEST(CyclonePeer, SendsWhatReceiveMessageAndTheCallbacksReceive) {
  const FACE::CONNECTION_ID_TYPE in = this->create("in");
  ChildProcess writer = this->peer("write");
  ASSERT_TRUE(writer.started());
  for (long long timestamp = 1; timestamp <= kCount; ++timestamp) {
    TypeParam message;
    FACE::TRANSACTION_ID_TYPE transaction;
    FACE::RETURN_CODE_TYPE rc;
    FACE::TS::Receive_Message(in, kLongWait, transaction, message, kMaxMessageSize, rc);
    ASSERT_EQ(rc, FACE::NO_ERROR);
    // Transaction ids are expected to count received messages from 1, which makes them equal to
    // the peer's timestamps.
    EXPECT_EQ(transaction, timestamp);
    EXPECT_EQ(message.timestamp, timestamp);
    EXPECT_TRUE(InteropSample<TypeParam>::holds(message)) << timestamp;
  }
  EXPECT_EQ(writer.wait(std::chrono::seconds(30)), 0);

  // Again, through a callback this time.
  const FACE::WAITSET_TYPE waitset = {};
  FACE::RETURN_CODE_TYPE rc;
  // Registered before the second writer starts, so its first message already finds the callback.
  FACE::TS::Register_Callback(in, waitset, &on_message<TypeParam>, kMaxMessageSize, rc);
  ASSERT_EQ(rc, FACE::NO_ERROR);
  ChildProcess second = this->peer("write");
  ASSERT_TRUE(second.started());
  EXPECT_EQ(second.wait(std::chrono::seconds(30)), 0);
  // The writer's exit doesn't mean the callbacks have run; they get up to 100 times 50 ms, 5 s.
  // The inner scope releases the lock before the sleep, or callbacks couldn't add their entries.
  for (int i = 0; i < 100; ++i) {
    {
      const std::lock_guard<std::mutex> guard(received_lock);
      if (received.size() >= static_cast<std::size_t>(kCount)) break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  const std::lock_guard<std::mutex> guard(received_lock);
  ASSERT_EQ(received.size(), static_cast<std::size_t>(kCount))
      << "the dispose and unregister are not messages";
  // Entry i holds timestamp i + 1: received[0] is message 1 and received[49] is message 50.
  for (long i = 0; i < kCount; ++i) {
    EXPECT_EQ(received[i].first, i + 1);
    EXPECT_TRUE(received[i].second) << i + 1;
  }
}

}  // namespace
