// A long stream through one connection: every message has a key of its
// own, yet neither process keeps anything per message.
#include "peer_protocol.h"
#include "test_files.h"

#include "child_process.h"
#include "face_connection.h"
#include "loopback_configuration.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

using face_test::create;
using facetss_test::kMaxMessageSize;
using Kind = InteropSample<Messenger::Position_EGI>;

const long kMessages = FACETSS_VOLUME_MESSAGES;
// FACETSS_VOLUME_MESSAGES must be at least this large; otherwise settled_kb stays 0 and the final
// check compares the whole resident size with the limit.
const long kSettled = 10000;          // messages after which memory stays flat
const long kAllowedGrowthKb = 16384;  // far below one kept instance per message

// The second field of statm is the resident set in pages, counted here as 4 kB each.
long resident_kb() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * 4;
}

// The senders' writer profile: a volatile source gives each instance back
// with its message, a transient-local one after `history.depth` newer ones.
// Either way neither process keeps anything of a message once it is done.
struct Durability {
  // Becomes the last part of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  // Both processes read the same file, so these keys apply to test_out here and to the peer's
  // peer_out.
  const char* writer_keys;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would show the
// parameter as raw bytes.
void PrintTo(const Durability& durability, std::ostream* out) {
  *out << durability.name;
}

class Volume : public ::testing::TestWithParam<Durability> {
 protected:
  // The transport is the process's: the next case starts without these.
  void TearDown() override {
    FACE::RETURN_CODE_TYPE rc;
    FACE::TS::Destroy_Connection(1, rc);
    FACE::TS::Destroy_Connection(2, rc);
  }
};

TEST_P(Volume, DistinctTimestampsArriveAllAndMemoryStaysFlat) {
  use_loopback_configuration();
  facetss_test::TestDirectory directory;
  const std::string config = directory.write(
      "transport.ini", facetss_test::two_way_configuration(
                           "Position_EGI", facetss_test::test_domain(), GetParam().writer_keys));
  const std::string report = directory.path() + "/peer_memory";
  FACE::RETURN_CODE_TYPE rc;
  FACE::TS::Initialize(config.c_str(), rc);
  ASSERT_EQ(rc, FACE::NO_ERROR);
  const FACE::CONNECTION_ID_TYPE out = create("test_out");
  const FACE::CONNECTION_ID_TYPE in = create("test_in");
  ASSERT_TRUE(out && in);
  // Declared after `directory`, so the child is gone before the files it uses are removed.
  ChildProcess peer(
      {FACETSS_PEER_PATH, config, "Position_EGI", "send", std::to_string(kMessages), report});
  ASSERT_TRUE(peer.started());

  // Writes the outer rc as well as returning it; in the loop below the receive then overwrites it,
  // so the loop ends on an answer and not on a successful send.
  auto send = [&](long long timestamp) {
    Messenger::Position_EGI message = Kind::sample(timestamp);
    FACE::TRANSACTION_ID_TYPE transaction;
    FACE::MESSAGE_SIZE_TYPE size = kMaxMessageSize;
    FACE::TS::Send_Message(out, 0, transaction, message, size, rc);
    return rc;
  };
  Messenger::Position_EGI message;
  FACE::TRANSACTION_ID_TYPE transaction;
  rc = FACE::TIMED_OUT;
  for (int attempt = 0; attempt < 200 && rc != FACE::NO_ERROR; ++attempt) {
    ASSERT_EQ(send(facetss_test::kHello), FACE::NO_ERROR);
    // Waits 100 ms for each hello, so the peer has about 20 seconds to answer.
    FACE::TS::Receive_Message(in, 100000000, transaction, message, kMaxMessageSize, rc);
  }
  ASSERT_EQ(rc, FACE::NO_ERROR) << "the peer never answered";

  long settled_kb = 0;
  long long expected = 1;
  while (expected <= kMessages) {
    FACE::TS::Receive_Message(in, 20000000000LL, transaction, message, kMaxMessageSize, rc);
    ASSERT_EQ(rc, FACE::NO_ERROR) << "after " << expected - 1 << " messages";
    // More than one hello may have been sent, so late answers can turn up among the numbered
    // messages; they are skipped without advancing `expected`.
    if (message.timestamp == facetss_test::kHello) continue;
    ASSERT_EQ(message.timestamp, expected) << "none lost, none out of order";
    ASSERT_TRUE(Kind::holds(message)) << "none changed: " << expected;
    // Measured in mid-stream, once buffers and caches have had 10000 messages to reach their
    // working size.
    if (expected == kSettled) settled_kb = resident_kb();
    ++expected;
  }
  const long end_kb = resident_kb();
  ASSERT_EQ(send(facetss_test::kGoodbye), FACE::NO_ERROR);
  // Waiting for the exit makes sure that the peer has finished with the report before it is read.
  ASSERT_EQ(peer.wait(std::chrono::seconds(30)), 0);

  // Stays 0 if the report is missing or unreadable, which the ASSERT_GT below turns into a failure
  // instead of a growth of nothing.
  long peer_settled_kb = 0, peer_end_kb = 0;
  std::ifstream(report) >> peer_settled_kb >> peer_end_kb;
  RecordProperty("receiver_kb_settled", std::to_string(settled_kb));
  RecordProperty("receiver_kb_end", std::to_string(end_kb));
  RecordProperty("sender_kb_settled", std::to_string(peer_settled_kb));
  RecordProperty("sender_kb_end", std::to_string(peer_end_kb));
  std::printf(
      "%s: resident memory after %ld and %ld messages: receiver %ld -> %ld kB, sender %ld -> %ld "
      "kB\n",
      GetParam().name, kSettled, kMessages, settled_kb, end_kb, peer_settled_kb, peer_end_kb);
  // Growth from 50000 to 60000 kB passes, to 70000 kB fails. EXPECT lets the sender be judged even
  // when the receiver has failed.
  EXPECT_LT(end_kb - settled_kb, kAllowedGrowthKb)
      << "the receiving process grows with the messages";
  ASSERT_GT(peer_settled_kb, 0);
  EXPECT_LT(peer_end_kb - peer_settled_kb, kAllowedGrowthKb)
      << "the sending process grows with the messages";
}

// The keys replace the default argument of two_way_configuration() instead of adding to it, so
// each case has to state its own history.kind. The readers keep the KEEP_ALL default in both
// cases.
INSTANTIATE_TEST_SUITE_P(
    Facetss, Volume,
    ::testing::Values(Durability{"Volatile", "history.kind = KEEP_ALL\n"},
                      Durability{"TransientLocalDepth10",
                                 "durability.kind = TRANSIENT_LOCAL\nhistory.kind = KEEP_LAST\n"
                                 "history.depth = 10\n"}),
    [](const ::testing::TestParamInfo<Durability>& info) { return info.param.name; });

}  // namespace
