// Two processes through the FACE calls only, for each message type: this
// test on "test_out"/"test_in", the peer program on "peer_in"/"peer_out".
#include "peer_protocol.h"
#include "test_files.h"

#include "child_process.h"
#include "face_connection.h"
#include "loopback_configuration.h"

#include "dds/DCPS/Service_Participant.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using facetss_test::kHello;
using facetss_test::kMaxMessageSize;

// FACE timeouts count nanoseconds, so 20000 * 1000000 makes kLongWait 20 seconds.
const FACE::TIMEOUT_TYPE kMillisecond = 1000000;
const FACE::TIMEOUT_TYPE kLongWait = 20000 * kMillisecond;

// A message type the connections of Msg do not carry.
template <typename Msg>
struct Other;
// The three specializations form a ring: Position_EGI, Position_GPS, Monitor and back to
// Position_EGI. The primary template has no body, so a message type added to MessageTypes without
// its own entry here fails to compile.
template <>
struct Other<Messenger::Position_EGI> {
  typedef Messenger::Position_GPS Type;
};
template <>
struct Other<Messenger::Position_GPS> {
  typedef Messenger::Monitor Type;
};
template <>
struct Other<Messenger::Monitor> {
  typedef Messenger::Position_EGI Type;
};

// What the callbacks were called with, in call order.
struct Call {
  char callback;
  FACE::TRANSACTION_ID_TYPE transaction_id;
  long long timestamp;
  // Worked out inside the callback, because the message is only a reference there and is not
  // copied into the record.
  bool holds_values;
  FACE::MESSAGE_TYPE_GUID guid;
  FACE::MESSAGE_SIZE_TYPE size;
  // Only the address is kept; it is compared with the test's own waitset while that is still in
  // scope.
  const bool* waitset;
};
// Guards `calls`: the test thread polls the vector while callbacks are still appending to it from
// another thread.
std::mutex calls_lock;
std::vector<Call> calls;

// Name is a template argument because a callback receives nothing that tells which registration it
// serves. record_call<Msg, 'A'> and record_call<Msg, 'B'> are two functions with the same body,
// and the letter in the record shows which one ran.
template <typename Msg, char Name>
void record_call(FACE::TRANSACTION_ID_TYPE transaction_id, Msg& message,
                 FACE::MESSAGE_TYPE_GUID guid, FACE::MESSAGE_SIZE_TYPE size,
                 const FACE::WAITSET_TYPE waitset, FACE::RETURN_CODE_TYPE& rc) {
  const std::lock_guard<std::mutex> guard(calls_lock);
  calls.push_back({Name, transaction_id, static_cast<long long>(message.timestamp),
                   InteropSample<Msg>::holds(message), guid, size, waitset});
  rc = FACE::NO_ERROR;
}

// lookup_participant finds an existing participant and creates none, so asking does not disturb
// what the test checks.
bool has_participant(int domain) {
  const DDS::DomainParticipantFactory_var factory = TheParticipantFactory;
  const DDS::DomainParticipant_var participant = factory->lookup_participant(domain);
  return participant.in() != nullptr;
}

// Takes calls_lock itself, and std::mutex is not recursive: calling this while holding the lock
// would deadlock.
std::size_t call_count() {
  const std::lock_guard<std::mutex> guard(calls_lock);
  return calls.size();
}

template <typename Msg>
class TwoProcesses : public ::testing::Test {
 protected:
  typedef InteropSample<Msg> Kind;

  // The order matters: the configuration file must be written before Initialize is given its path,
  // and Initialize must come before the connections are created. The ids 1 and 2 are those written
  // in the configuration, and the helpers below rely on them.
  void SetUp() override {
    calls.clear();
    use_loopback_configuration();
    config_ = directory_.write("transport.ini",
                               facetss_test::two_way_configuration(Kind::name(), domain_));
    FACE::RETURN_CODE_TYPE rc;
    FACE::TS::Initialize(config_.c_str(), rc);
    ASSERT_EQ(rc, FACE::NO_ERROR);
    ASSERT_EQ(create("test_out"), 1);
    ASSERT_EQ(create("test_in"), 2);
  }

  // The transport is the process's: the next test starts without these.
  void TearDown() override {
    // rc is ignored on purpose: a test may have destroyed these connections already, or SetUp may
    // have stopped before making them.
    FACE::RETURN_CODE_TYPE rc;
    FACE::TS::Destroy_Connection(1, rc);
    FACE::TS::Destroy_Connection(2, rc);
  }

  // Uses EXPECT rather than ASSERT because a function with a return value cannot contain a fatal
  // assertion; callers compare the returned id instead.
  FACE::CONNECTION_ID_TYPE create(const char* name) {
    const face_test::CreatedConnection created = face_test::create_connection(name);
    EXPECT_EQ(created.rc, FACE::NO_ERROR) << name;
    EXPECT_EQ(created.size, kMaxMessageSize);
    return created.id;
  }

  // In the tests that wait for the peer to exit, `count` equals the number of messages sent apart
  // from hellos: 4 for timestamps 10 to 13, 3 for 20 to 22. Change the two together, or the wait
  // for exit code 0 no longer fits.
  void start_peer(const char* mode, long count) {
    peer_ = std::make_unique<ChildProcess>(std::vector<std::string>{
        FACETSS_PEER_PATH, config_, Kind::name(), mode, std::to_string(count)});
    ASSERT_TRUE(peer_->started());
  }

  FACE::RETURN_CODE_TYPE send(long long timestamp) {
    Msg message = Kind::sample(timestamp);
    FACE::MESSAGE_SIZE_TYPE size = kMaxMessageSize;
    FACE::TRANSACTION_ID_TYPE transaction = 0;
    FACE::RETURN_CODE_TYPE rc;
    FACE::TS::Send_Message(1, 0, transaction, message, size, rc);
    // sent_ advances only on success, so a failed send does not shift the id expected of the next
    // one.
    if (rc == FACE::NO_ERROR) {
      EXPECT_EQ(transaction, ++sent_) << "send transaction ids count from 1";
    }
    return rc;
  }

  // Receives one message on test_in; its transaction id must follow the
  // one before, counting from 1.
  FACE::RETURN_CODE_TYPE receive(FACE::TIMEOUT_TYPE timeout, Msg& message) {
    FACE::TRANSACTION_ID_TYPE transaction = 0;
    FACE::RETURN_CODE_TYPE rc;
    FACE::TS::Receive_Message(2, timeout, transaction, message, kMaxMessageSize, rc);
    // A timeout uses up no transaction id. Answers to hellos do, which is why tests work from
    // received_ rather than from fixed ids.
    if (rc == FACE::NO_ERROR) {
      EXPECT_EQ(transaction, ++received_) << "receive transaction ids count from 1";
    }
    return rc;
  }

  // Sends hellos until the peer answers one, then takes the answers to the
  // others: both ways are matched and nothing is waiting.
  void handshake() {
    Msg message;
    FACE::RETURN_CODE_TYPE rc = FACE::TIMED_OUT;
    // A hello may go out before both sides have found each other, so it is repeated: up to 200
    // attempts with a 100 ms wait each, about 20 seconds.
    for (int attempt = 0; attempt < 200 && rc != FACE::NO_ERROR; ++attempt) {
      ASSERT_EQ(send(kHello), FACE::NO_ERROR);
      rc = receive(100 * kMillisecond, message);
    }
    ASSERT_EQ(rc, FACE::NO_ERROR) << "the peer never answered";
    ASSERT_EQ(message.timestamp, kHello);
    // Several hellos may have been sent before the first answer came, and each may still be
    // answered. Half a second of silence ends the draining; a leftover answer would otherwise be
    // taken for a test's first message.
    while ((rc = receive(500 * kMillisecond, message)) == FACE::NO_ERROR)
      ASSERT_EQ(message.timestamp, kHello);
    ASSERT_EQ(rc, FACE::TIMED_OUT);
  }

  // Set while the fixture is constructed, when GoogleTest already knows the current test, whose
  // name test_domain() uses.
  const int domain_ = facetss_test::test_domain();
  facetss_test::TestDirectory directory_;
  std::string config_;
  // Declared after directory_ and so destroyed before it: the child is gone before its
  // configuration file is removed.
  std::unique_ptr<ChildProcess> peer_;
  // These mirror the transaction ids of the two connections. GoogleTest builds a new fixture for
  // each test, so they restart at 0 along with the newly created connections.
  FACE::TRANSACTION_ID_TYPE sent_ = 0;
  FACE::TRANSACTION_ID_TYPE received_ = 0;
};

typedef ::testing::Types<Messenger::Position_EGI, Messenger::Position_GPS, Messenger::Monitor>
    MessageTypes;
TYPED_TEST_SUITE(TwoProcesses, MessageTypes);

TYPED_TEST(TwoProcesses, MessagesGoAndComeBackWithEveryTimeout) {
  // In a typed test the base class depends on TypeParam, so fixture members have to be reached
  // through `this->`.
  this->start_peer("echo", 4);
  this->handshake();
  TypeParam message;
  for (long long timestamp = 10; timestamp < 13; ++timestamp) {
    ASSERT_EQ(this->send(timestamp), FACE::NO_ERROR);
    // A timeout of -1 waits without limit.
    ASSERT_EQ(this->receive(-1, message), FACE::NO_ERROR);
    EXPECT_EQ(message.timestamp, timestamp);
    EXPECT_TRUE(InteropSample<TypeParam>::holds(message)) << "every member arrives as sent";
  }
  // All three echoes have been taken, so a timeout of 0 finds nothing and reports TIMED_OUT
  // instead of waiting.
  EXPECT_EQ(this->receive(0, message), FACE::TIMED_OUT);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(this->receive(300 * kMillisecond, message), FACE::TIMED_OUT);
  // Only the lower bound is checked; an upper one would depend on how busy the machine is.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
  ASSERT_EQ(this->send(13), FACE::NO_ERROR);
  ASSERT_EQ(this->receive(kLongWait, message), FACE::NO_ERROR);
  EXPECT_EQ(message.timestamp, 13);
  EXPECT_EQ(this->peer_->wait(std::chrono::seconds(20)), 0);
}

TYPED_TEST(TwoProcesses, CallbacksRunInRegistrationOrderUntilUnregistered) {
  this->start_peer("echo", 3);
  this->handshake();
  const FACE::WAITSET_TYPE waitset = {};
  FACE::RETURN_CODE_TYPE rc;
  // This refused attempt must leave nothing registered: a second 'A' would make six calls instead
  // of the four expected below.
  FACE::TS::Register_Callback(2, waitset, &record_call<TypeParam, 'A'>, kMaxMessageSize - 1, rc);
  EXPECT_EQ(rc, FACE::INVALID_PARAM) << "a maximum size below the topic's";
  FACE::TS::Register_Callback(2, waitset, &record_call<TypeParam, 'A'>, kMaxMessageSize, rc);
  ASSERT_EQ(rc, FACE::NO_ERROR);
  FACE::TS::Register_Callback(2, waitset, &record_call<TypeParam, 'B'>, kMaxMessageSize, rc);
  ASSERT_EQ(rc, FACE::NO_ERROR);

  ASSERT_EQ(this->send(20), FACE::NO_ERROR);
  ASSERT_EQ(this->send(21), FACE::NO_ERROR);
  // Two messages times two callbacks make four calls; polling gives up after 200 * 50 ms, or 10
  // seconds.
  for (int i = 0; i < 200 && call_count() < 4; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  {
    const std::lock_guard<std::mutex> guard(calls_lock);
    ASSERT_EQ(calls.size(), 4u);
    // The expected order is A20, B20, A21, B21. For i = 3, the odd index means 'B', and 3 / 2 = 1
    // gives timestamp 21 and transaction id received_ + 2.
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(calls[i].callback, i % 2 ? 'B' : 'A');
      EXPECT_EQ(calls[i].timestamp, 20 + static_cast<long long>(i / 2));
      EXPECT_EQ(calls[i].transaction_id, this->received_ + 1 + static_cast<long long>(i / 2));
      EXPECT_TRUE(calls[i].holds_values);
      // The platform_view_guid that two_way_configuration() writes for both topics.
      EXPECT_EQ(calls[i].guid, 4242);
      // The size reported is that of the message struct in memory, not the topic's maximum of 256.
      EXPECT_EQ(calls[i].size, static_cast<FACE::MESSAGE_SIZE_TYPE>(sizeof(TypeParam)));
      EXPECT_EQ(calls[i].waitset, waitset);
    }
  }
  // Callbacks and Receive_Message share one sequence of transaction ids. Two messages were
  // delivered, however many callbacks saw them, so the count moves by 2 and the receive below
  // expects the id after them.
  this->received_ += 2;

  // One call removes both callbacks; a second finds none and reports NO_ACTION.
  FACE::TS::Unregister_Callback(2, rc);
  EXPECT_EQ(rc, FACE::NO_ERROR);
  FACE::TS::Unregister_Callback(2, rc);
  EXPECT_EQ(rc, FACE::NO_ACTION);
  ASSERT_EQ(this->send(22), FACE::NO_ERROR);
  TypeParam message;
  ASSERT_EQ(this->receive(kLongWait, message), FACE::NO_ERROR);
  EXPECT_EQ(message.timestamp, 22);
  EXPECT_EQ(call_count(), 4u) << "no callback runs once unregistered";
  EXPECT_EQ(this->peer_->wait(std::chrono::seconds(20)), 0);
}

TYPED_TEST(TwoProcesses, CallsOnTheWrongConnectionAreRefusedAndDeliverNothing) {
  this->start_peer("echo", 1);
  this->handshake();
  typedef typename Other<TypeParam>::Type OtherMsg;
  TypeParam message = InteropSample<TypeParam>::sample(30);
  OtherMsg other = InteropSample<OtherMsg>::sample(31);
  // An arbitrary starting value that shows afterwards whether a refused call wrote to the
  // variable.
  FACE::TRANSACTION_ID_TYPE transaction = 77;
  // 356 is above the topic's 256 and therefore acceptable, so it cannot be the reason for a
  // refusal; `small`, 255, is the size that must be refused.
  FACE::MESSAGE_SIZE_TYPE size = kMaxMessageSize + 100;
  FACE::MESSAGE_SIZE_TYPE small = kMaxMessageSize - 1;
  FACE::RETURN_CODE_TYPE rc;
  const FACE::WAITSET_TYPE waitset = {};

  ::testing::internal::CaptureStderr();
  // Each call from here on has just one thing wrong, so its INVALID_PARAM can have only that
  // cause.
  FACE::TS::Send_Message(1, 0, transaction, other, size, rc);
  EXPECT_EQ(rc, FACE::INVALID_PARAM) << "a message of another type";
  FACE::TS::Receive_Message(2, 0, transaction, other, size, rc);
  EXPECT_EQ(rc, FACE::INVALID_PARAM) << "a message of another type";
  FACE::TS::Register_Callback(2, waitset, &record_call<OtherMsg, 'X'>, size, rc);
  EXPECT_EQ(rc, FACE::INVALID_PARAM) << "a callback of another type";
  FACE::TS::Send_Message(2, 0, transaction, message, size, rc);
  EXPECT_EQ(rc, FACE::INVALID_PARAM) << "sending on a destination";
  FACE::TS::Receive_Message(1, 0, transaction, message, size, rc);
  EXPECT_EQ(rc, FACE::INVALID_PARAM) << "receiving on a source";
  FACE::TS::Send_Message(1, 0, transaction, message, small, rc);
  EXPECT_EQ(rc, FACE::INVALID_PARAM) << "a size below the topic's";
  FACE::TS::Receive_Message(2, 0, transaction, message, small, rc);
  EXPECT_EQ(rc, FACE::INVALID_PARAM) << "a size below the topic's";
  // Id 3 is in the configuration as peer_in but was not created in this process, so it counts as
  // unknown just like 0, 99 and -1.
  for (const FACE::CONNECTION_ID_TYPE unknown : {0L, 3L, 99L, -1L}) {
    FACE::TS::Send_Message(unknown, 0, transaction, message, size, rc);
    EXPECT_EQ(rc, FACE::INVALID_PARAM) << unknown;
    FACE::TS::Receive_Message(unknown, 0, transaction, message, size, rc);
    EXPECT_EQ(rc, FACE::INVALID_PARAM) << unknown;
    FACE::TS::Register_Callback(unknown, waitset, &record_call<TypeParam, 'X'>, size, rc);
    EXPECT_EQ(rc, FACE::INVALID_PARAM) << unknown;
    FACE::TS::Unregister_Callback(unknown, rc);
    EXPECT_EQ(rc, FACE::INVALID_PARAM) << unknown;
  }
  const std::string printed = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(printed.find("FACE::TS::Send_Message: test_out does not carry Messenger::"),
            std::string::npos)
      << printed;
  EXPECT_NE(printed.find("is below the topic's max_message_size 256"), std::string::npos)
      << printed;
  EXPECT_NE(printed.find("FACE::TS::Receive_Message: no connection has id 99"), std::string::npos)
      << printed;
  EXPECT_EQ(transaction, 77) << "a refused call leaves the transaction id";
  EXPECT_EQ(size, kMaxMessageSize + 100) << "Send_Message leaves the size variable";
  EXPECT_EQ(small, kMaxMessageSize - 1) << "Send_Message leaves the size variable";
  EXPECT_EQ(call_count(), 0u);

  TypeParam received;
  // Had a refused send gone out, the peer would have echoed it within this wait.
  EXPECT_EQ(this->receive(300 * kMillisecond, received), FACE::TIMED_OUT) << "nothing went out";
  // Calls Send_Message directly because send() passes exactly 256, while this checks that a larger
  // size is accepted and left unchanged.
  FACE::TS::Send_Message(1, 0, transaction, message, size, rc);
  ASSERT_EQ(rc, FACE::NO_ERROR);
  EXPECT_EQ(size, kMaxMessageSize + 100) << "Send_Message leaves the size variable";
  ASSERT_EQ(this->receive(kLongWait, received), FACE::NO_ERROR);
  EXPECT_EQ(received.timestamp, 30);
  EXPECT_EQ(this->peer_->wait(std::chrono::seconds(20)), 0);
}

TYPED_TEST(TwoProcesses, APeerThatDisappearsLeavesTheConnectionsUsable) {
  // A count of 1000 is far more than the test sends, so the peer is still running when it is
  // killed.
  this->start_peer("echo", 1000);
  this->handshake();
  this->peer_.reset();  // killed
  TypeParam message;
  const FACE::RETURN_CODE_TYPE rc = this->receive(500 * kMillisecond, message);
  EXPECT_EQ(rc, FACE::TIMED_OUT);
  EXPECT_EQ(this->send(40), FACE::NO_ERROR) << "a source without readers still sends";
}

TYPED_TEST(TwoProcesses, ParametersByIdAndByNameThenDestroyAndInitializeAgain) {
  // An empty name with a valid id looks the connection up by id and fills in the name; further
  // down, a name with id 0 works the other way round.
  FACE::CONNECTION_NAME_TYPE name = {};
  FACE::CONNECTION_ID_TYPE id = 1;
  FACE::TRANSPORT_CONNECTION_STATUS_TYPE status;
  FACE::RETURN_CODE_TYPE rc;
  FACE::TS::Get_Connection_Parameters(name, id, status, rc);
  ASSERT_EQ(rc, FACE::NO_ERROR);
  EXPECT_STREQ(name, "test_out");
  EXPECT_EQ(status.CONNECTION_DIRECTION, FACE::SOURCE);
  EXPECT_EQ(status.MAX_MESSAGE_SIZE, kMaxMessageSize);

  std::strcpy(name, "test_in");
  id = 0;
  FACE::TS::Get_Connection_Parameters(name, id, status, rc);
  ASSERT_EQ(rc, FACE::NO_ERROR);
  EXPECT_EQ(id, 2);
  EXPECT_EQ(status.CONNECTION_DIRECTION, FACE::DESTINATION);

  std::strcpy(name, "peer_in");  // configured, not created here
  id = 0;
  FACE::TS::Get_Connection_Parameters(name, id, status, rc);
  EXPECT_EQ(rc, FACE::INVALID_PARAM);

  FACE::TS::Destroy_Connection(2, rc);
  EXPECT_EQ(rc, FACE::NO_ERROR);
  FACE::TS::Destroy_Connection(2, rc);
  EXPECT_EQ(rc, FACE::INVALID_PARAM);
  id = 2;
  FACE::TS::Get_Connection_Parameters(name, id, status, rc);
  EXPECT_EQ(rc, FACE::INVALID_PARAM);
  // Both connections are on one domain and share its participant, which must outlast the first of
  // them.
  EXPECT_TRUE(has_participant(this->domain_)) << "test_out still uses the participant";
  FACE::TS::Destroy_Connection(1, rc);
  EXPECT_EQ(rc, FACE::NO_ERROR);
  EXPECT_FALSE(has_participant(this->domain_)) << "the last connection deletes the participant";

  FACE::TS::Initialize(this->config_.c_str(), rc);
  ASSERT_EQ(rc, FACE::NO_ERROR);
  // Created in the opposite order to SetUp: the ids still match, since they come from the
  // configuration and not from the order of creation.
  EXPECT_EQ(this->create("test_in"), 2);
  EXPECT_EQ(this->create("test_out"), 1);
  this->start_peer("echo", 1);
  // Nothing was sent or received before this point, so sent_ and received_ are still 0 and fit the
  // new connections, whose ids start at 1 again.
  this->handshake();
  ASSERT_EQ(this->send(50), FACE::NO_ERROR);
  TypeParam message;
  ASSERT_EQ(this->receive(kLongWait, message), FACE::NO_ERROR);
  EXPECT_EQ(message.timestamp, 50);
  EXPECT_EQ(this->peer_->wait(std::chrono::seconds(20)), 0);
}

}  // namespace
