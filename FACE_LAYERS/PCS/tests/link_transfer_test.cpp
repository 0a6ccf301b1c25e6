// Moving records over an established link: the blocking DF record helpers
// and the non-blocking HM and kill helpers, on real loopback sockets.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "DF_utils.h"
#include "loopback_sockets.h"

namespace {

using FACE::DF2navpanel_message_s;
using FACE::RETURN_CODE_TYPE;

// A record whose every byte is known.
DF2navpanel_message_s patterned_record(unsigned char seed) {
  // Byte i holds seed + 7 * i modulo 256: seed 3 gives 3, 10, 17 and so on up to 255 at i = 36,
  // then wraps to 6. Two records with different seeds differ at every byte, because the distance
  // between them stays the same, so a stale byte cannot pass for a received one.
  DF2navpanel_message_s record;
  auto* bytes = reinterpret_cast<unsigned char*>(&record);
  for (std::size_t i = 0; i < sizeof(record); ++i)
    bytes[i] = static_cast<unsigned char>(seed + i * 7);
  return record;
}

// Compares raw memory, padding included, since the records travel as memory images and not field
// by field.
bool same_bytes(const void* a, const void* b, std::size_t size) {
  return std::memcmp(a, b, size) == 0;
}

// Returns void because ASSERT_EQ needs that. A failed assertion leaves only this helper, so the
// calling test or thread carries on. One send must take everything, which holds for the small
// sizes used here.
void write_all(int fd, const void* data, std::size_t size) {
  ASSERT_EQ(send(fd, data, size, 0), static_cast<ssize_t>(size));
}

TEST(RecordTransfer, SentRecordIsItsMemoryImageOnTheWire) {
  loopback::Pair pair;
  const DF2navpanel_message_s record = patterned_record(3);
  RETURN_CODE_TYPE rc = FACE::NO_ACTION;
  FACE::send_msg(pair.server, record, rc);
  EXPECT_EQ(rc, FACE::NO_ERROR);
  const auto wire = loopback::read_exactly(pair.client, sizeof(record));
  EXPECT_TRUE(same_bytes(wire.data(), &record, sizeof(record)));
}

TEST(RecordTransfer, RecordSentInTwoPiecesArrivesWholeAndInStep) {
  loopback::Pair pair;
  const DF2navpanel_message_s first = patterned_record(1);
  DF2navpanel_message_s second = patterned_record(90);
  second.type = 7;  // the helper does not look at the type

  // The peer writes from its own thread so that its pause falls while recv_msg is already waiting
  // on the client end.
  std::thread peer([&] {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&first);
    // 100 + 172 = 272 bytes, the whole record. After the first piece the receiver has to keep
    // reading instead of returning a short record.
    write_all(pair.server, bytes, 100);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    write_all(pair.server, bytes + 100, 172);
    // Follows the first record without a pause, so a receiver that read past byte 272 would lose
    // the start of this one, and the second comparison would fail.
    write_all(pair.server, &second, sizeof(second));
  });

  DF2navpanel_message_s received{};
  RETURN_CODE_TYPE rc = FACE::NO_ACTION;
  FACE::recv_msg(pair.client, &received, rc);
  EXPECT_EQ(rc, FACE::NO_ERROR);
  EXPECT_TRUE(same_bytes(&received, &first, sizeof(first)));

  FACE::recv_msg(pair.client, &received, rc);
  EXPECT_EQ(rc, FACE::NO_ERROR);
  EXPECT_TRUE(same_bytes(&received, &second, sizeof(second)));
  // The thread uses pair and both records by reference, and destroying a std::thread that is still
  // joinable ends the program.
  peer.join();
}

TEST(RecordTransfer, PeerClosingMidRecordLeavesTheBytesThatArrived) {
  loopback::Pair pair;
  const DF2navpanel_message_s sent = patterned_record(5);
  // An orderly close queues the end of the stream behind these 100 bytes, so the receiver gets
  // them first and only then sees the end.
  write_all(pair.server, &sent, 100);
  pair.close_server();

  // The target starts with a different pattern, which shows exactly which bytes the call wrote:
  // the first 100 come from seed 5, the other 172 must still be those of seed 77.
  const DF2navpanel_message_s before = patterned_record(77);
  DF2navpanel_message_s received = before;
  RETURN_CODE_TYPE rc = FACE::NO_ACTION;
  testing::internal::CaptureStderr();
  FACE::recv_msg(pair.client, &received, rc);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(rc, FACE::DATA_BUFFER_TOO_SMALL);
  EXPECT_TRUE(same_bytes(&received, &sent, 100));
  EXPECT_TRUE(same_bytes(reinterpret_cast<const unsigned char*>(&received) + 100,
                         reinterpret_cast<const unsigned char*>(&before) + 100, 172));

  // The connection's end is reported on the next receive.
  testing::internal::CaptureStderr();
  FACE::recv_msg(pair.client, &received, rc);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(rc, FACE::ADDR_IN_USE);
}

// Part of a record has arrived when the link fails: the record keeps what it
// held before the call, not a mix of old and new bytes.
TEST(RecordTransfer, FailureMidRecordLeavesTheRecordAsItWas) {
  loopback::Pair pair;
  const DF2navpanel_message_s sent = patterned_record(5);
  std::thread peer([&] {
    write_all(pair.server, &sent, 100);
    // Gives recv_msg time to take the 100 bytes and wait for more, so that the reset hits it in
    // the middle of a record.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    pair.reset_server();
  });

  const DF2navpanel_message_s before = patterned_record(77);
  DF2navpanel_message_s received = before;
  RETURN_CODE_TYPE rc = FACE::NO_ACTION;
  testing::internal::CaptureStderr();
  FACE::recv_msg(pair.client, &received, rc);
  const std::string printed = testing::internal::GetCapturedStderr();
  peer.join();
  EXPECT_EQ(rc, FACE::CONNECTION_CLOSED);
  EXPECT_EQ(printed, "ahhh: Connection reset by peer\n");
  // All 272 bytes are compared: unlike after an orderly close, even the 100 bytes that did arrive
  // must not show up in the caller's record.
  EXPECT_TRUE(same_bytes(&received, &before, sizeof(before)));
}

TEST(KillRequest, PutsTheApplicationNumberOnTheWire) {
  loopback::Pair pair;
  for (std::int16_t app : {FACE::HM_APP_DF, FACE::HM_APP_EGI, FACE::HM_APP_GPS}) {
    RETURN_CODE_TYPE rc = FACE::NO_ACTION;
    FACE::send_kill_msg(pair.client, FACE::HM_KILL_s{app}, rc);
    EXPECT_EQ(rc, FACE::NO_ERROR);
    const auto wire = loopback::read_exactly(pair.server, 2);
    // The number travels as a 16-bit integer, low byte first, so an application number below 256
    // is followed by a zero byte.
    EXPECT_EQ(wire, (std::vector<unsigned char>{static_cast<unsigned char>(app), 0}))
        << "app " << app;
  }
}

TEST(KillRequest, ServerReadsWhatTheClientSent) {
  loopback::Pair pair;
  RETURN_CODE_TYPE rc = FACE::NO_ACTION;
  FACE::send_kill_msg(pair.client, FACE::HM_KILL_s{FACE::HM_APP_GPS}, rc);
  ASSERT_EQ(rc, FACE::NO_ERROR);
  FACE::HM_KILL_s kill{0};
  // recv_kill_msg does not wait for data, so the two bytes must have crossed the loopback link
  // before it is called.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  FACE::recv_kill_msg(pair.server, &kill, rc);
  EXPECT_EQ(rc, FACE::NO_ERROR);
  EXPECT_EQ(kill.app, FACE::HM_APP_GPS);
}

TEST(HealthRecord, BytesMeanDfAliveEgiDeadGpsAlive) {
  loopback::Pair pair;
  // Three 16-bit values, low byte first: 0,0 is 0 for DF, 1,0 is 1 for EGI and 0,0 is 0 for GPS.
  const unsigned char wire[6] = {0, 0, 1, 0, 0, 0};
  write_all(pair.server, wire, sizeof(wire));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));

  // Starting from 9 proves that the zeros were read from the link and were not there before.
  FACE::HM_APP_s health{9, 9, 9};
  RETURN_CODE_TYPE rc = FACE::NO_ACTION;
  FACE::recv_HM_msg(pair.client, &health, rc);
  EXPECT_EQ(rc, FACE::NO_ERROR);
  EXPECT_EQ(health.df_status, 0);
  EXPECT_EQ(health.egi_status, 1);
  EXPECT_EQ(health.gps_status, 0);
}

// One failing or short transfer: how the link is prepared, the call on the
// client end, and what it must report and print ("ahhh" alone: any reason).
// A helper that switches the mode for its call is handed a non-blocking
// socket and must leave it blocking.
struct FailureCase {
  // Becomes the last part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  void (*prepare)(loopback::Pair&);
  void (*call)(int client, RETURN_CODE_TYPE&);
  bool switches_mode;
  RETURN_CODE_TYPE expected_rc;
  // An empty text means the helper must print nothing.
  std::string expected_stderr;
};

// These wrappers give helpers with different record types one signature, so the table can hold
// them as plain function pointers.
void recv_df(int fd, RETURN_CODE_TYPE& rc) {
  DF2navpanel_message_s record{};
  FACE::recv_msg(fd, &record, rc);
}
void recv_hm(int fd, RETURN_CODE_TYPE& rc) {
  FACE::HM_APP_s record{};
  FACE::recv_HM_msg(fd, &record, rc);
}
void recv_kill(int fd, RETURN_CODE_TYPE& rc) {
  FACE::HM_KILL_s record{};
  FACE::recv_kill_msg(fd, &record, rc);
}
void send_df(int fd, RETURN_CODE_TYPE& rc) {
  FACE::send_msg(fd, patterned_record(0), rc);
}
void send_hm(int fd, RETURN_CODE_TYPE& rc) {
  FACE::send_HM_msg(fd, FACE::HM_APP_s{}, rc);
}
void send_kill(int fd, RETURN_CODE_TYPE& rc) {
  FACE::send_kill_msg(fd, FACE::HM_KILL_s{1}, rc);
}
// Ignores the descriptor it is given and uses -1, so the pair stays untouched and the mode check
// at the end still looks at a valid socket.
void recv_df_on_bad_descriptor(int, RETURN_CODE_TYPE& rc) {
  recv_df(-1, rc);
}
void recv_hm_on_bad_descriptor(int, RETURN_CODE_TYPE& rc) {
  recv_hm(-1, rc);
}

void nothing(loopback::Pair&) {}
void peer_closes(loopback::Pair& pair) {
  pair.close_server();
}
// The pause lets the reset reach the client before the call under test. Without it the call could
// start on a link that still looks open.
void peer_resets(loopback::Pair& pair) {
  pair.reset_server();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
}
// After this, a send on the client fails at once with EPIPE. Nothing has to come from the peer, so
// no pause is needed.
void own_side_shut(loopback::Pair& pair) {
  shutdown(pair.client, SHUT_WR);
}
// Half of the six-byte health record.
void three_bytes_waiting(loopback::Pair& pair) {
  write_all(pair.server, "abc", 3);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
}
// Half of the two-byte kill record.
void one_byte_waiting(loopback::Pair& pair) {
  write_all(pair.server, "a", 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
}
// Fills the client's way out until a non-blocking send would block.
void send_path_full(loopback::Pair& pair) {
  // Small buffers on both ends make the path fill after little data, as the server never reads.
  const int small = 1024;
  setsockopt(pair.client, SOL_SOCKET, SO_SNDBUF, &small, sizeof(small));
  setsockopt(pair.server, SOL_SOCKET, SO_RCVBUF, &small, sizeof(small));
  const std::vector<char> chunk(4096, 'x');
  // MSG_DONTWAIT acts on this one call and leaves the socket's mode alone. A partial send still
  // counts as progress, and the loop ends when send returns -1 because no room is left.
  while (send(pair.client, chunk.data(), chunk.size(), MSG_DONTWAIT) > 0) {
  }
}

// Used where the peer closed in an orderly way: recv then returns 0 and sets no errno, so the
// reason after the colon is not predictable.
const std::string kAnyReason = "ahhh";
const std::string kWouldBlock = "ahhh: Resource temporarily unavailable\n";
const std::string kBrokenPipe = "ahhh: Broken pipe\n";
const std::string kBadDescriptor = "ahhh: Bad file descriptor\n";

// GoogleTest finds this through the argument's namespace and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << c.name;
}

class TransferFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(TransferFailure, ReportsItsCodeAndText) {
  const FailureCase& c = GetParam();
  loopback::Pair pair;
  c.prepare(pair);
  // Set after prepare and before the call. A helper that only put back the mode it found would
  // leave the socket non-blocking and fail the last check, so it must clear the flag itself, even
  // when the transfer fails.
  if (c.switches_mode) fcntl(pair.client, F_SETFL, fcntl(pair.client, F_GETFL) | O_NONBLOCK);

  RETURN_CODE_TYPE rc = FACE::NO_ERROR;
  testing::internal::CaptureStderr();
  c.call(pair.client, rc);
  const std::string printed = testing::internal::GetCapturedStderr();

  EXPECT_EQ(rc, c.expected_rc);
  if (c.expected_stderr == kAnyReason) {
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(printed.rfind("ahhh: ", 0), 0u) << printed;
  } else {
    EXPECT_EQ(printed, c.expected_stderr);
  }
  // Checked for the other helpers too: they got a blocking socket and must not have changed it.
  EXPECT_FALSE(loopback::is_nonblocking(pair.client));
}

// Closed peers, broken pipes and bad descriptors share ADDR_IN_USE, a reset gives
// CONNECTION_CLOSED, a call that would block gives PERMISSION_DENIED, and a short record gives
// DATA_BUFFER_TOO_SMALL with no text. The last case expects three lines, since the helper goes on
// to the transfer and the switch back after the first mode switch has failed. Its switches_mode is
// false because the helper never sees the pair's client socket.
INSTANTIATE_TEST_SUITE_P(
    Links, TransferFailure,
    testing::Values(
        FailureCase{"DfPeerClosed", peer_closes, recv_df, false, FACE::ADDR_IN_USE, kAnyReason},
        FailureCase{"DfPeerReset", peer_resets, recv_df, false, FACE::CONNECTION_CLOSED,
                    "ahhh: Connection reset by peer\n"},
        FailureCase{"DfBadDescriptor", nothing, recv_df_on_bad_descriptor, false, FACE::ADDR_IN_USE,
                    kBadDescriptor},
        FailureCase{"DfSendAfterShutdown", own_side_shut, send_df, false, FACE::ADDR_IN_USE,
                    kBrokenPipe},
        FailureCase{"HealthNothingWaiting", nothing, recv_hm, true, FACE::PERMISSION_DENIED,
                    kWouldBlock},
        FailureCase{"KillNothingWaiting", nothing, recv_kill, true, FACE::PERMISSION_DENIED,
                    kWouldBlock},
        FailureCase{"HealthPeerClosed", peer_closes, recv_hm, true, FACE::ADDR_IN_USE, kAnyReason},
        FailureCase{"HealthShort", three_bytes_waiting, recv_hm, true, FACE::DATA_BUFFER_TOO_SMALL,
                    ""},
        FailureCase{"KillShort", one_byte_waiting, recv_kill, true, FACE::DATA_BUFFER_TOO_SMALL,
                    ""},
        FailureCase{"HealthSendWouldBlock", send_path_full, send_hm, true, FACE::PERMISSION_DENIED,
                    kWouldBlock},
        FailureCase{"HealthSendAfterShutdown", own_side_shut, send_hm, true, FACE::ADDR_IN_USE,
                    kBrokenPipe},
        FailureCase{"KillSendAfterShutdown", own_side_shut, send_kill, true, FACE::ADDR_IN_USE,
                    kBrokenPipe},
        FailureCase{"HealthBadDescriptor", nothing, recv_hm_on_bad_descriptor, false,
                    FACE::ADDR_IN_USE,
                    "DF=>Socket to non blocking...: Bad file descriptor\n" + kBadDescriptor +
                        "DF=>Socket to blocking...: Bad file descriptor\n"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

}  // namespace
