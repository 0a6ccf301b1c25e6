// The other process of the transport's tests, using the FACE calls only.
//
//   facetss_peer CONFIGURATION TYPE echo COUNT
//       sends back each of COUNT messages received on "peer_in"
//   facetss_peer CONFIGURATION TYPE send COUNT REPORT
//       sends COUNT messages with timestamps 1..COUNT on "peer_out", then
//       waits for the test's goodbye; writes its resident memory after
//       10^4 messages and at the end to the file REPORT
//   facetss_peer CONFIGURATION TYPE burst COUNT REPORT
//       sends messages with timestamps 1..COUNT on "peer_out" until one is
//       refused, writes how many were sent to REPORT, destroys the
//       connection at once and exits
//   facetss_peer CONFIGURATION TYPE reply-exit 0
//       a callback on "peer_in" answers each message on "peer_out", taking
//       20 ms; the program exits while the first one runs
//   facetss_peer CONFIGURATION TYPE flood 0
//       sends messages on "peer_out", one every half millisecond, until it
//       is killed or the test ends (no hello)
//   facetss_peer CONFIGURATION TYPE late 0 REPORT
//       receives on "peer_in" until nothing comes for two seconds, and
//       writes the timestamps to REPORT (no hello)
//
// The others first answer the test's hellos (timestamp -1) with a hello, so
// that the test knows both ways are matched. TYPE is Position_EGI,
// Position_GPS or Monitor. Exits 0 when all went as described.
#include "peer_protocol.h"
#include "test_files.h"

#include "face_connection.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

using face_test::create;

const FACE::TIMEOUT_TYPE kGiveUp = 30000000000LL;  // 30 s

template <typename Msg>
bool send(FACE::CONNECTION_ID_TYPE out, Msg message) {
  FACE::TRANSACTION_ID_TYPE transaction;
  FACE::MESSAGE_SIZE_TYPE size = facetss_test::kMaxMessageSize;
  FACE::RETURN_CODE_TYPE rc;
  FACE::TS::Send_Message(out, 0, transaction, message, size, rc);
  return rc == FACE::NO_ERROR;
}

// The next message that is not a hello (hellos are answered); false when
// none comes in time.
template <typename Msg>
bool next_message(FACE::CONNECTION_ID_TYPE in, FACE::CONNECTION_ID_TYPE out, Msg& message) {
  for (;;) {
    FACE::TRANSACTION_ID_TYPE transaction;
    FACE::RETURN_CODE_TYPE rc;
    FACE::TS::Receive_Message(in, kGiveUp, transaction, message, facetss_test::kMaxMessageSize, rc);
    if (rc != FACE::NO_ERROR) return false;
    if (message.timestamp != facetss_test::kHello) return true;
    send(out, InteropSample<Msg>::sample(facetss_test::kHello));
  }
}

long resident_kb() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * 4;
}

std::atomic<bool> reply_entered{false};
FACE::CONNECTION_ID_TYPE reply_connection = 0;

template <typename Msg>
void reply_slowly(FACE::TRANSACTION_ID_TYPE, Msg& message, FACE::MESSAGE_TYPE_GUID,
                  FACE::MESSAGE_SIZE_TYPE, const FACE::WAITSET_TYPE, FACE::RETURN_CODE_TYPE& rc) {
  reply_entered = true;
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  send(reply_connection, message);
  rc = FACE::NO_ERROR;
}

template <typename Msg>
int run(const std::string& mode, long count, const char* report) {
  const FACE::CONNECTION_ID_TYPE in = create("peer_in");
  const FACE::CONNECTION_ID_TYPE out = create("peer_out");
  if (!in || !out) return 1;
  Msg message;
  FACE::TRANSACTION_ID_TYPE transaction;
  FACE::RETURN_CODE_TYPE rc;
  if (mode == "echo") {
    for (long i = 0; i < count; ++i) {
      if (!next_message(in, out, message) || !send(out, message)) return 1;
    }
    return 0;
  }
  if (mode == "flood") {
    // Ends with the test, should it die without killing the peer.
    const pid_t test = getppid();
    for (long long timestamp = 1; getppid() == test; ++timestamp) {
      send(out, InteropSample<Msg>::sample(timestamp));
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return 1;
  }
  if (mode == "late") {
    std::ofstream received(report);
    for (;;) {
      FACE::TS::Receive_Message(in, 2000000000LL, transaction, message,
                                facetss_test::kMaxMessageSize, rc);
      if (rc != FACE::NO_ERROR) return rc == FACE::TIMED_OUT ? 0 : 1;
      received << message.timestamp << "\n" << std::flush;
    }
  }
  if (mode == "reply-exit") {
    reply_connection = out;
    const FACE::WAITSET_TYPE waitset = {};
    FACE::TS::Register_Callback(in, waitset, &reply_slowly<Msg>, facetss_test::kMaxMessageSize, rc);
    if (rc != FACE::NO_ERROR) return 1;
    while (!reply_entered) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return 0;  // the callback is running
  }
  // send and burst: after the first hello, COUNT messages.
  FACE::TS::Receive_Message(in, kGiveUp, transaction, message, facetss_test::kMaxMessageSize, rc);
  if (rc != FACE::NO_ERROR || !send(out, InteropSample<Msg>::sample(facetss_test::kHello)))
    return 1;
  if (mode == "burst") {
    long sent = 0;
    while (sent < count && send(out, InteropSample<Msg>::sample(sent + 1))) ++sent;
    std::ofstream(report) << sent << "\n";
    FACE::TS::Destroy_Connection(out, rc);
    return rc == FACE::NO_ERROR ? 0 : 1;
  }
  std::ofstream memory(report ? report : "/dev/null");
  for (long timestamp = 1; timestamp <= count; ++timestamp) {
    if (!send(out, InteropSample<Msg>::sample(timestamp))) return 1;
    if (timestamp == 10000) memory << resident_kb() << "\n" << std::flush;
  }
  if (!next_message(in, out, message) || message.timestamp != facetss_test::kGoodbye) return 1;
  memory << resident_kb() << "\n";
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s CONFIGURATION TYPE MODE COUNT [REPORT]\n", argv[0]);
    return 2;
  }
  FACE::RETURN_CODE_TYPE rc;
  FACE::TS::Initialize(argv[1], rc);
  if (rc != FACE::NO_ERROR) return 1;
  const std::string type = argv[2];
  const long count = std::atol(argv[4]);
  const char* report = argc > 5 ? argv[5] : nullptr;
  if (type == "Position_EGI") return run<Messenger::Position_EGI>(argv[3], count, report);
  if (type == "Position_GPS") return run<Messenger::Position_GPS>(argv[3], count, report);
  if (type == "Monitor") return run<Messenger::Monitor>(argv[3], count, report);
  return 2;
}
