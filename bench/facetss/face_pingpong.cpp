// Round trips through FACE connections, to set beside `ddsperf ping`/`pong`.
//
//   face_pingpong CONFIGURATION pong [callback]
//       sends back every EGI position received on "pong_in" on "pong_out"
//       until one with timestamp -2 comes
//   face_pingpong CONFIGURATION ping COUNT RATE_HZ [callback]
//       sends COUNT positions on "ping_out", each when the answer to the one
//       before came on "ping_in" (RATE_HZ 0) or at RATE_HZ, and prints the
//       median and 90th percentile of half the round trip, in microseconds,
//       as ddsperf reports its latency
//
// Each side receives with Receive_Message, or with "callback" through
// Register_Callback: the callback answers on the DDS engine's thread, as
// ddsperf's listener mode does (back to back, ping's callback sends the
// next position itself).
#include "FaceMessage_TS.hpp"
#include "face_connection.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
const long long kHello = -1;
const long long kStop = -2;
const FACE::MESSAGE_SIZE_TYPE kSize = 256;

using face_test::create_or_exit;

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
  const FACE::CONNECTION_ID_TYPE in = create_or_exit("pong_in");
  const FACE::CONNECTION_ID_TYPE out = create_or_exit("pong_out");
  Messenger::Position_EGI message;
  do {
    if (receive(in, -1, message) != FACE::NO_ERROR) return 1;
    send(out, message);
  } while (message.timestamp != kStop);
  return 0;
}

Messenger::Position_EGI position(long long timestamp) {
  Messenger::Position_EGI sample{};
  sample.timestamp = timestamp;
  sample.pos.lat = 45.0;
  return sample;
}

// What the callbacks share with the main thread (a callback has no context
// of its own).
struct Shared {
  std::mutex lock;
  std::condition_variable changed;
  FACE::CONNECTION_ID_TYPE out = 0;
  bool stopped = false;                  // pong: the last position came
  long count = 0;                        // ping: positions to send
  bool back_to_back = true;              // ping: the callback sends the next one
  long long expected = 0;                // ping: the answer awaited
  Clock::time_point sent;                // ping: when it was sent
  std::vector<double> half_round_trips;  // ping
};
Shared shared;

void register_callback(FACE::CONNECTION_ID_TYPE in,
                       OpenDDS::FaceTSS::MessageCallback<Messenger::Position_EGI> callback) {
  FACE::RETURN_CODE_TYPE rc;
  FACE::TS::Register_Callback(in, nullptr, callback, kSize, rc);
  if (rc != FACE::NO_ERROR) std::exit(1);
}

// Unregistered from the main thread, so that no callback runs while the
// process ends.
void unregister_callback(FACE::CONNECTION_ID_TYPE in) {
  FACE::RETURN_CODE_TYPE rc;
  FACE::TS::Unregister_Callback(in, rc);
}

void answer(FACE::TRANSACTION_ID_TYPE, Messenger::Position_EGI& message, FACE::MESSAGE_TYPE_GUID,
            FACE::MESSAGE_SIZE_TYPE, const FACE::WAITSET_TYPE, FACE::RETURN_CODE_TYPE& rc) {
  send(shared.out, message);
  rc = FACE::NO_ERROR;
  if (message.timestamp == kStop) {
    const std::lock_guard<std::mutex> guard(shared.lock);
    shared.stopped = true;
    shared.changed.notify_one();
  }
}

int pong_by_callback() {
  const FACE::CONNECTION_ID_TYPE in = create_or_exit("pong_in");
  shared.out = create_or_exit("pong_out");
  register_callback(in, answer);
  std::unique_lock<std::mutex> guard(shared.lock);
  shared.changed.wait(guard, [] { return shared.stopped; });
  guard.unlock();
  unregister_callback(in);
  return 0;
}

// Sends the hello until pong answers, then lets its late answers pass.
bool meet_pong(FACE::CONNECTION_ID_TYPE out, FACE::CONNECTION_ID_TYPE in) {
  Messenger::Position_EGI message = position(kHello);
  FACE::RETURN_CODE_TYPE rc = FACE::TIMED_OUT;
  for (int attempt = 0; attempt < 300 && rc != FACE::NO_ERROR; ++attempt) {
    send(out, message);
    rc = receive(in, 100000000, message);
  }
  while (rc == FACE::NO_ERROR && receive(in, 300000000, message) == FACE::NO_ERROR) {
  }
  return rc == FACE::NO_ERROR;
}

int report(FACE::CONNECTION_ID_TYPE out, std::vector<double> half_round_trips) {
  Messenger::Position_EGI stop = position(kStop);
  send(out, stop);
  std::sort(half_round_trips.begin(), half_round_trips.end());
  std::printf("count %zu median %.2f us p90 %.2f us\n", half_round_trips.size(),
              half_round_trips[half_round_trips.size() / 2],
              half_round_trips[half_round_trips.size() * 9 / 10]);
  return 0;
}

Clock::duration period_of(double rate_hz) {
  return std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(rate_hz > 0 ? 1.0 / rate_hz : 0.0));
}

int ping(long count, double rate_hz) {
  const FACE::CONNECTION_ID_TYPE out = create_or_exit("ping_out");
  const FACE::CONNECTION_ID_TYPE in = create_or_exit("ping_in");
  if (!meet_pong(out, in)) return 1;
  std::vector<double> half_round_trips;
  half_round_trips.reserve(count);
  auto next = Clock::now();
  Messenger::Position_EGI message;
  for (long timestamp = 1; timestamp <= count; ++timestamp) {
    if (rate_hz > 0) std::this_thread::sleep_until(next += period_of(rate_hz));
    Messenger::Position_EGI sample = position(timestamp);
    const auto sent = Clock::now();
    send(out, sample);
    if (receive(in, 10000000000LL, message) != FACE::NO_ERROR || message.timestamp != timestamp)
      return 1;
    half_round_trips.push_back(
        std::chrono::duration<double, std::micro>(Clock::now() - sent).count() / 2);
  }
  return report(out, half_round_trips);
}

// Sends the position awaited next; with shared.lock held.
void send_expected() {
  Messenger::Position_EGI sample = position(shared.expected);
  shared.sent = Clock::now();
  send(shared.out, sample);
}

void take_answer(FACE::TRANSACTION_ID_TYPE, Messenger::Position_EGI& message,
                 FACE::MESSAGE_TYPE_GUID, FACE::MESSAGE_SIZE_TYPE, const FACE::WAITSET_TYPE,
                 FACE::RETURN_CODE_TYPE& rc) {
  const auto now = Clock::now();
  rc = FACE::NO_ERROR;
  const std::lock_guard<std::mutex> guard(shared.lock);
  if (message.timestamp != shared.expected) return;  // a late answer to the hello
  shared.half_round_trips.push_back(
      std::chrono::duration<double, std::micro>(now - shared.sent).count() / 2);
  if (shared.back_to_back && shared.expected < shared.count) {
    ++shared.expected;
    send_expected();
    return;
  }
  shared.changed.notify_one();
}

int ping_by_callback(long count, double rate_hz) {
  shared.out = create_or_exit("ping_out");
  const FACE::CONNECTION_ID_TYPE in = create_or_exit("ping_in");
  if (!meet_pong(shared.out, in)) return 1;
  shared.count = count;
  shared.back_to_back = rate_hz <= 0;
  shared.half_round_trips.reserve(count);
  register_callback(in, take_answer);
  auto next = Clock::now();
  std::unique_lock<std::mutex> guard(shared.lock);
  for (long timestamp = 1; timestamp <= (shared.back_to_back ? 1 : count); ++timestamp) {
    if (!shared.back_to_back) {
      guard.unlock();
      std::this_thread::sleep_until(next += period_of(rate_hz));
      guard.lock();
    }
    shared.expected = timestamp;
    send_expected();
  }
  const bool answered = shared.changed.wait_for(guard, std::chrono::seconds(60), [&] {
    return shared.half_round_trips.size() == static_cast<std::size_t>(count);
  });
  guard.unlock();
  unregister_callback(in);
  return answered ? report(shared.out, shared.half_round_trips) : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fprintf(
        stderr,
        "usage: %s CONFIGURATION pong [callback] | CONFIGURATION ping COUNT RATE_HZ [callback]\n",
        argv[0]);
    return 2;
  }
  FACE::RETURN_CODE_TYPE rc;
  FACE::TS::Initialize(argv[1], rc);
  if (rc != FACE::NO_ERROR) return 1;
  const std::string mode = argv[2];
  if (mode == "pong")
    return argc > 3 && std::string(argv[3]) == "callback" ? pong_by_callback() : pong();
  if (argc < 5) return 2;
  const long count = std::atol(argv[3]);
  const double rate_hz = std::atof(argv[4]);
  return argc > 5 && std::string(argv[5]) == "callback" ? ping_by_callback(count, rate_hz)
                                                        : ping(count, rate_hz);
}
