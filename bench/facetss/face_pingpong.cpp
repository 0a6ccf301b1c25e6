// Round trips through FACE connections, to set beside `ddsperf ping`/`pong`.
//
//   face_pingpong CONFIGURATION pong
//       sends back every EGI position received on "pong_in" on "pong_out"
//       until one with timestamp -2 comes
//   face_pingpong CONFIGURATION ping COUNT RATE_HZ
//       sends COUNT positions on "ping_out", each when the answer to the one
//       before came on "ping_in" (RATE_HZ 0) or at RATE_HZ, and prints the
//       median and 90th percentile of half the round trip, in microseconds,
//       as ddsperf reports its latency
#include "FaceMessage_TS.hpp"
#include "face_connection.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
const long long kHello = -1;
const long long kStop = -2;
const FACE::MESSAGE_SIZE_TYPE kSize = 256;

FACE::CONNECTION_ID_TYPE create(const char* name) {
  const face_test::CreatedConnection created = face_test::create_connection(name);
  if (created.rc != FACE::NO_ERROR) std::exit(1);
  return created.id;
}

void send(FACE::CONNECTION_ID_TYPE out, Messenger::Position_EGI& message) {
  FACE::TRANSACTION_ID_TYPE transaction;
  FACE::MESSAGE_SIZE_TYPE size = kSize;
  FACE::RETURN_CODE_TYPE rc;
  FACE::TS::Send_Message(out, 0, transaction, message, size, rc);
  if (rc != FACE::NO_ERROR) std::exit(1);
}

FACE::RETURN_CODE_TYPE receive(FACE::CONNECTION_ID_TYPE in, FACE::TIMEOUT_TYPE timeout,
                               Messenger::Position_EGI& message) {
  FACE::TRANSACTION_ID_TYPE transaction;
  FACE::RETURN_CODE_TYPE rc;
  FACE::TS::Receive_Message(in, timeout, transaction, message, kSize, rc);
  return rc;
}

int pong() {
  const FACE::CONNECTION_ID_TYPE in = create("pong_in");
  const FACE::CONNECTION_ID_TYPE out = create("pong_out");
  Messenger::Position_EGI message;
  do {
    if (receive(in, -1, message) != FACE::NO_ERROR) return 1;
    send(out, message);
  } while (message.timestamp != kStop);
  return 0;
}

int ping(long count, double rate_hz) {
  const FACE::CONNECTION_ID_TYPE out = create("ping_out");
  const FACE::CONNECTION_ID_TYPE in = create("ping_in");
  Messenger::Position_EGI message{};
  message.timestamp = kHello;
  FACE::RETURN_CODE_TYPE rc = FACE::TIMED_OUT;
  for (int attempt = 0; attempt < 300 && rc != FACE::NO_ERROR; ++attempt) {
    send(out, message);
    rc = receive(in, 100000000, message);
  }
  if (rc != FACE::NO_ERROR) return 1;
  while (receive(in, 300000000, message) == FACE::NO_ERROR) {
  }

  std::vector<double> half_round_trips;
  half_round_trips.reserve(count);
  const auto period = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(rate_hz > 0 ? 1.0 / rate_hz : 0.0));
  auto next = Clock::now();
  for (long timestamp = 1; timestamp <= count; ++timestamp) {
    if (rate_hz > 0) std::this_thread::sleep_until(next += period);
    Messenger::Position_EGI sample{};
    sample.timestamp = timestamp;
    sample.pos.lat = 45.0;
    const auto sent = Clock::now();
    send(out, sample);
    if (receive(in, 10000000000LL, message) != FACE::NO_ERROR || message.timestamp != timestamp) return 1;
    half_round_trips.push_back(std::chrono::duration<double, std::micro>(Clock::now() - sent).count() / 2);
  }
  message.timestamp = kStop;
  send(out, message);
  std::sort(half_round_trips.begin(), half_round_trips.end());
  std::printf("count %zu median %.2f us p90 %.2f us\n", half_round_trips.size(),
              half_round_trips[half_round_trips.size() / 2],
              half_round_trips[half_round_trips.size() * 9 / 10]);
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s CONFIGURATION pong | CONFIGURATION ping COUNT RATE_HZ\n", argv[0]);
    return 2;
  }
  FACE::RETURN_CODE_TYPE rc;
  FACE::TS::Initialize(argv[1], rc);
  if (rc != FACE::NO_ERROR) return 1;
  if (std::string(argv[2]) == "pong") return pong();
  if (argc < 5) return 2;
  return ping(std::atol(argv[3]), std::atof(argv[4]));
}
