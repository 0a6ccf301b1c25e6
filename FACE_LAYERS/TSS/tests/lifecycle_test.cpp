// Connections destroyed while they are used: calls racing Destroy_Connection,
// callbacks that unregister, destroy or reply, a sender that destroys its
// connection right after its last message, and what a transient-local
// source keeps for readers that join late.
#include "peer_protocol.h"
#include "test_files.h"

#include "FaceMessageTypeSupportImpl.h"
#include "dds/DCPS/Marked_Default_Qos.h"
#include "dds/DCPS/Service_Participant.h"

#include "child_process.h"
#include "loopback_configuration.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using facetss_test::kMaxMessageSize;
using Message = Messenger::Position_EGI;
using Kind = InteropSample<Message>;

// Drives FACE connections from this process while a child process, reading the same configuration
// file, acts as the other end in a named mode. WithPeer has to initialize before anything is
// created or a peer started; the small wrappers below then reduce the FACE calls to their return
// codes. Two suites are driven by tables: one gives threads a call to repeat until the connection
// is gone, the other selects through global atomics what a registered callback does. The remaining
// tests cover process exit, a burst before a destroy, and late readers.
const FACE::TIMEOUT_TYPE kMillisecond = 1000000;
const FACE::CONNECTION_ID_TYPE kOut = 1;      // test_out
const FACE::CONNECTION_ID_TYPE kIn = 2;       // test_in
const FACE::CONNECTION_ID_TYPE kPeerOut = 4;  // peer_out, when the test sends to itself

// Gives back the code alone: the ids are fixed in the configuration, so callers use kOut, kIn and
// kPeerOut instead of the id returned here.
FACE::RETURN_CODE_TYPE create(const char* name) {
  FACE::CONNECTION_ID_TYPE id = 0;
  FACE::CONNECTION_DIRECTION_TYPE direction;
  FACE::MESSAGE_SIZE_TYPE size;
  FACE::RETURN_CODE_TYPE rc;
  FACE::TS::Create_Connection(name, FACE::PUB_SUB, id, direction, size, 0, rc);
  return rc;
}

FACE::RETURN_CODE_TYPE send(FACE::CONNECTION_ID_TYPE id, long long timestamp) {
  Message message = Kind::sample(timestamp);
  FACE::TRANSACTION_ID_TYPE transaction;
  FACE::MESSAGE_SIZE_TYPE size = kMaxMessageSize;
  FACE::RETURN_CODE_TYPE rc;
  FACE::TS::Send_Message(id, 0, transaction, message, size, rc);
  return rc;
}

// The timeout is in nanoseconds; 0 only looks for a message already there, and -1 waits without
// end.
FACE::RETURN_CODE_TYPE receive(FACE::CONNECTION_ID_TYPE id, FACE::TIMEOUT_TYPE timeout,
                               Message& message) {
  FACE::TRANSACTION_ID_TYPE transaction;
  FACE::RETURN_CODE_TYPE rc;
  FACE::TS::Receive_Message(id, timeout, transaction, message, kMaxMessageSize, rc);
  return rc;
}

FACE::RETURN_CODE_TYPE destroy(FACE::CONNECTION_ID_TYPE id) {
  FACE::RETURN_CODE_TYPE rc;
  FACE::TS::Destroy_Connection(id, rc);
  return rc;
}

void ignore(FACE::TRANSACTION_ID_TYPE, Message&, FACE::MESSAGE_TYPE_GUID, FACE::MESSAGE_SIZE_TYPE,
            const FACE::WAITSET_TYPE, FACE::RETURN_CODE_TYPE& rc) {
  rc = FACE::NO_ERROR;
}

// The test's configuration, read by the test and its peer.
class WithPeer : public ::testing::Test {
 protected:
  // The arguments are lines of "key = value" for the writer and reader profiles, so a test can
  // change history or blocking without a configuration of its own.
  void initialize(const std::string& writer_keys = facetss_test::kKeepAll,
                  const std::string& reader_keys = facetss_test::kKeepAll) {
    use_loopback_configuration();
    config_ = directory_.write(
        "transport.ini",
        facetss_test::two_way_configuration("Position_EGI", domain_, writer_keys, reader_keys));
    FACE::RETURN_CODE_TYPE rc;
    FACE::TS::Initialize(config_.c_str(), rc);
    ASSERT_EQ(rc, FACE::NO_ERROR);
  }

  void start_peer(const char* mode, long count = 0, const std::string& report = "") {
    std::vector<std::string> argv{FACETSS_PEER_PATH, config_, "Position_EGI", mode,
                                  std::to_string(count)};
    // The report path is an optional last argument, left off when empty so that the peer sees a
    // shorter argument list.
    if (!report.empty()) argv.push_back(report);
    peer_ = std::make_unique<ChildProcess>(argv);
    ASSERT_TRUE(peer_->started());
  }

  // Destroys all three ids whatever the test created or already destroyed, so the codes are
  // ignored.
  void TearDown() override {
    for (const FACE::CONNECTION_ID_TYPE id : {kOut, kIn, kPeerOut}) destroy(id);
  }

  const int domain_ = facetss_test::test_domain();
  facetss_test::TestDirectory directory_;
  std::string config_;
  // Declared last and therefore destroyed first, before the directory that holds the configuration
  // the peer reads.
  std::unique_ptr<ChildProcess> peer_;
};

// Threads that call on a connection while the main thread destroys it;
// each call answers a code of its own kind, and the lost race
// CONNECTION_CLOSED (the connection was held) or INVALID_PARAM (the id is
// gone). Run under the address sanitizer, a call that used a deleted
// entity fails the test.
struct Race {
  const char* name;
  const char* connection;
  FACE::CONNECTION_ID_TYPE id;
  int threads;
  // One call of thread `thread`, its `round`-th.
  FACE::RETURN_CODE_TYPE (*call)(int thread, long round);
};

// The calls are lambdas without captures, since the table stores plain function pointers; that is
// why they name kIn and kOut directly.
const Race kRaces[] = {
    {"EightReceivers", "test_in", kIn, 8,
     [](int thread, long) {
       Message message;
       // Of the eight threads, 1, 3, 5 and 7 wait without end and 0, 2, 4 and 6 for 1 ms, so a
       // destroy meets both kinds of waiting.
       return receive(kIn, thread % 2 ? -1 : kMillisecond, message);
     }},
    {"TwoSenders", "test_out", kOut, 2, [](int, long round) { return send(kOut, round + 1); }},
    {"RegisterAndUnregisterChurn", "test_in", kIn, 2,
     [](int, long round) {
       FACE::RETURN_CODE_TYPE rc;
       // Even rounds register and odd ones unregister. The two threads count their rounds
       // separately, so either may find a callback already registered or already removed by the
       // other.
       if (round % 2 == 0) {
         const FACE::WAITSET_TYPE waitset = {};
         FACE::TS::Register_Callback(kIn, waitset, &ignore, kMaxMessageSize, rc);
       } else {
         FACE::TS::Unregister_Callback(kIn, rc);
       }
       return rc;
     }},
};

// GoogleTest finds this by overload and prints the case's name instead of the bytes of the struct.
void PrintTo(const Race& race, std::ostream* out) {
  *out << race.name;
}

class DestroyRace : public WithPeer, public ::testing::WithParamInterface<Race> {};

TEST_P(DestroyRace, CallsThatLoseAnswerClosedOrUnknown) {
  const Race& race = GetParam();
  initialize();
  start_peer("flood");
  // The same name and id are created again after each destroy, so a round also shows that the
  // previous one left the connection usable.
  for (int round = 0; round < 20; ++round) {
    ASSERT_EQ(create(race.connection), FACE::NO_ERROR);
    // Destroyed once every thread has made a call (receivers take turns:
    // none waits long for its own) and is in the next: a receiver without
    // a timeout may be waiting then, and must come back.
    std::atomic<int> returned{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < race.threads; ++t) {
      // The loop variable is captured by value because it changes while the threads run; the
      // references stay valid since the threads are joined within this round.
      threads.emplace_back([&race, &returned, t] {
        for (long i = 0;; ++i) {
          const FACE::RETURN_CODE_TYPE rc = race.call(t, i);
          // Counts first calls only, so the total stops at race.threads, which the main thread
          // waits for.
          if (i == 0) ++returned;
          EXPECT_TRUE(rc == FACE::NO_ERROR || rc == FACE::NO_ACTION || rc == FACE::TIMED_OUT ||
                      rc == FACE::CONNECTION_CLOSED || rc == FACE::INVALID_PARAM)
              << race.name << ": " << rc;
          // The one way out of the loop. A thread that gets CONNECTION_CLOSED calls again and then
          // finds the id unknown.
          if (rc == FACE::INVALID_PARAM) return;
        }
      });
    }
    while (returned < race.threads) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Shifts the destroy by 0 to 3 ms so that it hits the calls at different points: round 4 waits
    // 0 ms, round 7 waits 3 ms.
    std::this_thread::sleep_for(std::chrono::milliseconds(round % 4));
    EXPECT_EQ(destroy(race.id), FACE::NO_ERROR);
    // Joined before the next create: a thread still looping would find the id valid again and
    // carry on with the new connection.
    for (std::thread& thread : threads) thread.join();
  }
}

INSTANTIATE_TEST_SUITE_P(Lifecycle, DestroyRace, ::testing::ValuesIn(kRaces),
                         [](const ::testing::TestParamInfo<Race>& info) {
                           return info.param.name;
                         });

// What the callback under test does, and what it saw.
enum class Act { kUnregister, kDestroy, kReply };
// The callback is a plain function without a context argument, so its orders and results pass
// through these globals, atomic because other threads read and write them. In the two codes, -1
// stands for nothing recorded yet.
std::atomic<Act> act{Act::kReply};
std::atomic<int> callback_calls{0};
std::atomic<bool> acted{false};
std::atomic<int> act_code{-1};
std::atomic<int> bad_reply_code{-1};

void acting_callback(FACE::TRANSACTION_ID_TYPE, Message& message, FACE::MESSAGE_TYPE_GUID,
                     FACE::MESSAGE_SIZE_TYPE, const FACE::WAITSET_TYPE,
                     FACE::RETURN_CODE_TYPE& rc) {
  // Counted before anything else, so that calls returning early below are counted too and a second
  // call after the act can't go unnoticed.
  ++callback_calls;
  rc = FACE::NO_ERROR;
  FACE::RETURN_CODE_TYPE result;
  switch (act.load()) {
    case Act::kUnregister:
      // The exchange lets one call act, even if several run at once; later ones return without
      // overwriting act_code.
      if (acted.exchange(true)) return;
      // Runs inside the very callback it removes, so an unregister that waited for all running
      // callbacks to end would wait for itself.
      FACE::TS::Unregister_Callback(kIn, result);
      act_code = result;
      return;
    case Act::kDestroy:
      if (acted.exchange(true)) return;
      FACE::TS::Destroy_Connection(kIn, result);
      act_code = result;
      return;
    case Act::kReply:
      // Long enough that a destroy comes while a callback runs.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      // The reply leaves through kOut, which stays open while the main thread destroys kIn, so it
      // has to succeed even during that destroy.
      result = send(kOut, message.timestamp);
      if (result != FACE::NO_ERROR) bad_reply_code = result;
      return;
  }
}

struct CallbackCase {
  const char* name;
  Act act;
  bool sender_here;  // the messages come from this process, else from the peer
};

// The three acts, each with messages from this process and from the peer.
const CallbackCase kCallbackCases[] = {
    {"UnregistersItselfSenderHere", Act::kUnregister, true},
    {"UnregistersItselfSenderElsewhere", Act::kUnregister, false},
    {"DestroysItsConnectionSenderHere", Act::kDestroy, true},
    {"DestroysItsConnectionSenderElsewhere", Act::kDestroy, false},
    {"RepliesWhileDestroyedSenderHere", Act::kReply, true},
    {"RepliesWhileDestroyedSenderElsewhere", Act::kReply, false},
};

void PrintTo(const CallbackCase& test_case, std::ostream* out) {
  *out << test_case.name;
}

class CallbackCalls : public WithPeer, public ::testing::WithParamInterface<CallbackCase> {
 protected:
  void SetUp() override {
    // The globals keep their values from the previous case, so they are reset before
    // Register_Callback, after which the callback may run at any moment.
    act = GetParam().act;
    callback_calls = 0;
    acted = false;
    act_code = -1;
    bad_reply_code = -1;
    initialize();
    ASSERT_EQ(create("test_out"), FACE::NO_ERROR);
    ASSERT_EQ(create("test_in"), FACE::NO_ERROR);
    if (GetParam().sender_here) {
      ASSERT_EQ(create("peer_out"), FACE::NO_ERROR);  // to test_in
      // Sends about every half millisecond until TearDown, ignoring the codes; the flow must
      // continue after the act, or the checks for further calls would prove nothing.
      sender_ = std::thread([this] {
        for (long long timestamp = 1; !stop_sending_; ++timestamp) {
          send(kPeerOut, timestamp);
          std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
      });
    } else {
      start_peer("flood");
    }
    const FACE::WAITSET_TYPE waitset = {};
    FACE::RETURN_CODE_TYPE rc;
    FACE::TS::Register_Callback(kIn, waitset, &acting_callback, kMaxMessageSize, rc);
    ASSERT_EQ(rc, FACE::NO_ERROR);
  }

  void TearDown() override {
    // The sender stops before the base class destroys the connection it sends on. It must also be
    // joined, as destroying a joinable std::thread ends the process; with a peer as sender there
    // is no thread to join.
    stop_sending_ = true;
    if (sender_.joinable()) sender_.join();
    WithPeer::TearDown();
  }

  static void wait_for_calls(int count) {
    // Waits at most 2000 times 10 ms, 20 s.
    for (int i = 0; i < 2000 && callback_calls < count; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_GE(callback_calls, count) << "the callback was not called";
  }

  // No callback runs from `calls` on, while messages keep coming.
  static void expect_no_more_calls(int calls) {
    // With a message roughly every 0.5 ms, 300 ms brings up to some 600 chances for a wrong call.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(callback_calls, calls);
  }

  std::atomic<bool> stop_sending_{false};
  std::thread sender_;
};

TEST_P(CallbackCalls, ReturnAndTakeEffect) {
  Message message;
  switch (GetParam().act) {
    case Act::kUnregister:
      wait_for_calls(1);
      while (act_code < 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      EXPECT_EQ(act_code, FACE::NO_ERROR);
      expect_no_more_calls(1);
      // Without its callback the connection has to serve Receive_Message again; the wait is at
      // most 10 s.
      EXPECT_EQ(receive(kIn, 10000 * kMillisecond, message), FACE::NO_ERROR)
          << "messages still come";
      break;
    case Act::kDestroy: {
      wait_for_calls(1);
      while (act_code < 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      EXPECT_EQ(act_code, FACE::NO_ERROR);
      expect_no_more_calls(1);
      EXPECT_EQ(receive(kIn, 0, message), FACE::INVALID_PARAM) << "the connection is gone";
      // Created again under the same name, the connection gets its configured id back, so the
      // receive on kIn now reaches the new one.
      ASSERT_EQ(create("test_in"), FACE::NO_ERROR);
      EXPECT_EQ(receive(kIn, 10000 * kMillisecond, message), FACE::NO_ERROR)
          << "the DDS engine still delivers";
      break;
    }
    case Act::kReply:
      // Five calls show that replies are flowing before the destroy comes from this thread,
      // outside the callback.
      wait_for_calls(5);
      EXPECT_EQ(destroy(kIn), FACE::NO_ERROR);
      // The count is read after the destroy has returned, so calls up to then are accepted and a
      // later one fails the test.
      expect_no_more_calls(callback_calls);
      EXPECT_EQ(bad_reply_code, -1) << "a reply failed";
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Lifecycle, CallbackCalls, ::testing::ValuesIn(kCallbackCases),
                         [](const ::testing::TestParamInfo<CallbackCase>& info) {
                           return info.param.name;
                         });

class Lifecycle : public WithPeer {};

TEST_F(Lifecycle, AProcessExitsWhileAReplyingCallbackRuns) {
  initialize();
  ASSERT_EQ(create("test_out"), FACE::NO_ERROR);
  start_peer("reply-exit");
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Keeps messages coming until the peer has exited, so that its callback is busy at that moment;
  // 30 s bounds a peer that hangs.
  for (long long timestamp = 1; peer_->running() && std::chrono::steady_clock::now() < give_up;
       ++timestamp) {
    send(kOut, timestamp);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(peer_->wait(std::chrono::seconds(1)), 0) << "the peer hung at exit or failed";
}

// The peer sends 3000 messages as fast as a reader that holds at most 1000
// and takes one every 3 ms lets it, then destroys its connection at once
// and exits: every message it sent arrives.
TEST_F(Lifecycle, DestroyConnectionWaitsUntilTheReadersHaveTheMessages) {
  const long kMessages = 3000;
  // A write that finds no room may block for 60 s instead of failing. Reading 3000 messages at 3
  // ms apiece takes at least 9 s, well within that.
  initialize("history.kind = KEEP_ALL\nreliability.max_blocking_time.sec = 60\n",
             "history.kind = KEEP_ALL\nresource_limits.max_samples = 1000\n");
  ASSERT_EQ(create("test_out"), FACE::NO_ERROR);
  ASSERT_EQ(create("test_in"), FACE::NO_ERROR);
  const std::string report = directory_.path() + "/sent";
  start_peer("burst", kMessages, report);
  Message message;
  FACE::RETURN_CODE_TYPE rc = FACE::TIMED_OUT;
  // Messages sent before the two sides match are lost, so the hello is repeated until something
  // comes back: 200 attempts of 100 ms, about 20 s.
  for (int attempt = 0; attempt < 200 && rc != FACE::NO_ERROR; ++attempt) {
    ASSERT_EQ(send(kOut, facetss_test::kHello), FACE::NO_ERROR);
    rc = receive(kIn, 100 * kMillisecond, message);
  }
  ASSERT_EQ(rc, FACE::NO_ERROR) << "the peer never answered";
  long long expected = 1;
  // Five seconds without a message end the loop; the check after it tells that silence from any
  // other failure.
  while ((rc = receive(kIn, 5000 * kMillisecond, message)) == FACE::NO_ERROR) {
    // Several hellos may have got through, so further answers can turn up among the numbered
    // messages.
    if (message.timestamp == facetss_test::kHello) continue;
    ASSERT_EQ(message.timestamp, expected) << "none lost, none out of order";
    ++expected;
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
  }
  EXPECT_EQ(rc, FACE::TIMED_OUT);
  // The report is read only after the peer has exited, when it is complete.
  ASSERT_EQ(peer_->wait(std::chrono::seconds(30)), 0);
  // Stays 0 if the report is missing or empty, which then fails the comparison with kMessages.
  long sent = 0;
  std::ifstream(report) >> sent;
  EXPECT_EQ(sent, kMessages) << "a send was refused";
  // expected is the next number awaited: after message 3000 it is 3001, so 3000 arrived.
  EXPECT_EQ(expected - 1, sent) << "every message sent arrives";
}

// A transient-local source keeps its last history.depth messages for a
// reader that comes after they were sent: a FACE one and a native Cyclone
// one, each in a process of its own.
TEST_F(Lifecycle, LateReadersGetTheLastDepthMessagesOfATransientLocalSource) {
  use_loopback_configuration();
  const std::string topic = "Interop_Position_EGI";  // the native peer's topic name
  // Written here rather than by initialize(), because the topic has to be the native peer's and
  // both durabilities transient-local: a volatile reader would not be given earlier messages.
  config_ = directory_.write(
      "late.ini",
      "[connection/test_out]\nid = 1\ndomain = " + std::to_string(domain_) +
          "\ndirection = source\ntopic = " + topic +
          "\ndatawriterqos = kept\n"
          "[connection/peer_out]\nid = 4\ndomain = " +
          std::to_string(domain_) + "\ndirection = source\ntopic = " + topic +
          "\ndatawriterqos = kept\n"
          "[connection/peer_in]\nid = 3\ndomain = " +
          std::to_string(domain_) + "\ndirection = destination\ntopic = " + topic +
          "\ndatareaderqos = late\n"
          "[topic/" +
          topic + "]\ntype_name = Messenger::Position_EGI\nmax_message_size = " +
          std::to_string(kMaxMessageSize) +
          "\nplatform_view_guid = 1\n"
          "[datawriterqos/kept]\nreliability.kind = RELIABLE\ndurability.kind = TRANSIENT_LOCAL\n"
          "history.kind = KEEP_LAST\nhistory.depth = 10\n"
          "[datareaderqos/late]\nreliability.kind = RELIABLE\ndurability.kind = TRANSIENT_LOCAL\n"
          "history.kind = KEEP_ALL\n");
  FACE::RETURN_CODE_TYPE rc;
  FACE::TS::Initialize(config_.c_str(), rc);
  ASSERT_EQ(rc, FACE::NO_ERROR);
  ASSERT_EQ(create("test_out"), FACE::NO_ERROR);
  // Each timestamp is an instance of its own, so a depth of 10 applied per instance would keep all
  // 100 messages. The test expects 10 for the whole source, 91 to 100.
  for (long long timestamp = 1; timestamp <= 100; ++timestamp)
    ASSERT_EQ(send(kOut, timestamp), FACE::NO_ERROR);

  const std::string report = directory_.path() + "/late";
  // Both readers start after the last send, so whatever they get comes from the kept history.
  start_peer("late", 0, report);
  ChildProcess native(directory_.path(), "native", CYCLONE_PEER_PATH,
                      {std::to_string(domain_), "Position_EGI", "late", "0"});
  ASSERT_EQ(peer_->wait(std::chrono::seconds(30)), 0);
  ASSERT_EQ(native.wait(std::chrono::seconds(30)), 0) << native.errors();

  std::string face_keys, native_keys;
  std::ifstream file(report);
  for (long long key; file >> key;) face_keys += std::to_string(key) + " ";
  const std::string output = native.output();
  // Picks the number after each "key " in the output; at + 4 skips those four characters, and
  // stoll stops at the first character that is not a digit.
  for (std::size_t at = output.find("key "); at != std::string::npos;
       at = output.find("key ", at + 4)) {
    native_keys += std::to_string(std::stoll(output.substr(at + 4))) + " ";
  }
  // Comparing whole strings also catches a wrong order, a duplicate or an eleventh message.
  const std::string last_ten = "91 92 93 94 95 96 97 98 99 100 ";
  EXPECT_EQ(face_keys, last_ten) << "the late FACE reader";
  EXPECT_EQ(native_keys, last_ten) << "the late native reader";

  // Destroyed, the source leaves nothing of the instances it kept in the
  // domain, which a writer of this process on the topic keeps alive.
  DDS::DomainParticipantFactory_var factory = TheParticipantFactory;
  DDS::DomainParticipant_var participant =
      factory->create_participant(domain_, PARTICIPANT_QOS_DEFAULT, nullptr, 0);
  ASSERT_TRUE(participant.in());
  DDS::Topic_var native_topic = participant->create_topic(
      topic.c_str(), OpenDDS::DCPS::DDSTraits<Message>::type_name(), TOPIC_QOS_DEFAULT, nullptr, 0);
  DDS::Publisher_var publisher = participant->create_publisher(PUBLISHER_QOS_DEFAULT, nullptr, 0);
  DDS::DataWriter_var untyped =
      publisher->create_datawriter(native_topic.in(), DATAWRITER_QOS_DEFAULT, nullptr, 0);
  Messenger::Position_EGIDataWriter_var writer =
      Messenger::Position_EGIDataWriter::_narrow(untyped);
  ASSERT_TRUE(writer.in());
  // This writer has written nothing itself; a handle other than HANDLE_NIL means the instance is
  // known in the domain through the source's messages.
  const auto known = [&](long long key) {
    return writer->lookup_instance(Kind::sample(key)) != DDS::HANDLE_NIL;
  };
  // Checked before the destroy, since a lookup that never found anything would pass the checks
  // after it.
  EXPECT_TRUE(known(100));
  ASSERT_EQ(destroy(kOut), FACE::NO_ERROR);
  for (long long key = 91; key <= 100; ++key) EXPECT_FALSE(known(key)) << key;
  // DDS refuses to delete a participant that still contains entities, so the writer, publisher and
  // topic go first.
  participant->delete_contained_entities();
  factory->delete_participant(participant.in());
}

}  // namespace
