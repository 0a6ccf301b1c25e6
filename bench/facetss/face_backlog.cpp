// Draining a backlog through Receive_Message beside a native Cyclone reader
// of the same topic in the same process: a FACE source sends COUNT messages,
// which both readers hold, then each takes them one by one until none is
// left. Once with every message on one key (a sender that never sets the
// timestamp) and once with a key each. Prints the cost of one message for
// both readers (the median of five rounds) and their ratio.
//
//   face_backlog CONFIGURATION [COUNT]   COUNT 100000 unless given
#include "FaceMessage_TS.hpp"
#include "face_connection.h"

#include <dds/dds.h>

#include "FaceMessage.h"  // Cyclone idlc's C types of the same IDL

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
const FACE::MESSAGE_SIZE_TYPE kSize = 256;
const dds_domainid_t kDomain = 231;  // that of the configuration's connections
const char* const kLoopback =
    "<CycloneDDS><Domain><General><Interfaces><NetworkInterface "
    "address=\"127.0.0.1\"/></Interfaces>"
    "<AllowMulticast>false</AllowMulticast></General></Domain></CycloneDDS>";

using face_test::create_or_exit;

dds_entity_t native_reader() {
  const dds_entity_t participant = dds_create_participant(kDomain, nullptr, nullptr);
  const dds_entity_t topic =
      dds_create_topic(participant, &Messenger_Position_EGI_desc, "FaceBacklog", nullptr, nullptr);
  dds_qos_t* qos = dds_create_qos();
  dds_qset_reliability(qos, DDS_RELIABILITY_RELIABLE, DDS_SECS(1));
  dds_qset_history(qos, DDS_HISTORY_KEEP_ALL, 0);
  const dds_entity_t reader = dds_create_reader(participant, topic, qos, nullptr);
  dds_delete_qos(qos);
  if (reader < 0) std::exit(1);
  return reader;
}

void send(FACE::CONNECTION_ID_TYPE out, long long timestamp) {
  Messenger::Position_EGI message{};
  message.timestamp = timestamp;
  message.pos.lat = 45.0;
  FACE::TRANSACTION_ID_TYPE transaction;
  FACE::MESSAGE_SIZE_TYPE size = kSize;
  FACE::RETURN_CODE_TYPE rc;
  FACE::TS::Send_Message(out, 0, transaction, message, size, rc);
  if (rc != FACE::NO_ERROR) std::exit(1);
}

// Messages Receive_Message gives until it has none.
long drain_face(FACE::CONNECTION_ID_TYPE in) {
  Messenger::Position_EGI message;
  FACE::TRANSACTION_ID_TYPE transaction;
  FACE::RETURN_CODE_TYPE rc;
  long received = 0;
  for (;;) {
    FACE::TS::Receive_Message(in, 0, transaction, message, kSize, rc);
    if (rc != FACE::NO_ERROR) return received;
    ++received;
  }
}

// Valid samples the native reader takes, one at a time, until it has none.
long drain_native(dds_entity_t reader) {
  Messenger_Position_EGI sample;
  void* samples[1] = {&sample};
  dds_sample_info_t info;
  long received = 0;
  while (dds_take(reader, samples, &info, 1, 1) == 1) {
    if (info.valid_data) ++received;
  }
  return received;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

template <typename Drain>
double microseconds_each(long count, Drain drain) {
  const auto start = Clock::now();
  const long received = drain();
  const double elapsed = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
  if (received != count) {
    std::fprintf(stderr, "received %ld of %ld\n", received, count);
    std::exit(1);
  }
  return elapsed / static_cast<double>(count);
}

// Both readers see the source before the backlog is sent.
void wait_for_match(FACE::CONNECTION_ID_TYPE out, FACE::CONNECTION_ID_TYPE in,
                    dds_entity_t reader) {
  for (int attempt = 0; attempt < 500; ++attempt) {
    send(out, -1);
    dds_sleepfor(DDS_MSECS(10));
    dds_subscription_matched_status_t matched;
    dds_get_subscription_matched_status(reader, &matched);
    if (matched.current_count > 0 && drain_face(in) > 0) {
      dds_sleepfor(DDS_MSECS(100));
      drain_face(in);
      drain_native(reader);
      return;
    }
  }
  std::exit(1);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s CONFIGURATION [COUNT]\n", argv[0]);
    return 2;
  }
  const long count = argc > 2 ? std::atol(argv[2]) : 100000;
  setenv("CYCLONEDDS_URI", kLoopback, 0);
  FACE::RETURN_CODE_TYPE rc;
  FACE::TS::Initialize(argv[1], rc);
  if (rc != FACE::NO_ERROR) return 1;
  const FACE::CONNECTION_ID_TYPE out = create_or_exit("backlog_out");
  const FACE::CONNECTION_ID_TYPE in = create_or_exit("backlog_in");
  const dds_entity_t reader = native_reader();
  wait_for_match(out, in, reader);

  // Rounds in turn, the native reader first in every other one; the median
  // of the rounds is printed.
  const int rounds = 5;
  std::printf("%-13s %16s %16s %7s\n", "", "FACE (us/msg)", "native (us/msg)", "ratio");
  for (const bool one_key : {true, false}) {
    std::vector<double> face(rounds);
    std::vector<double> native(rounds);
    for (int round = 0; round < rounds; ++round) {
      for (long i = 1; i <= count; ++i) send(out, one_key ? 0 : i);
      const auto drain_native_reader = [&] {
        native[round] = microseconds_each(count, [&] { return drain_native(reader); });
      };
      if (round % 2 == 1) drain_native_reader();
      face[round] = microseconds_each(count, [&] { return drain_face(in); });
      if (round % 2 == 0) drain_native_reader();
    }
    const double face_median = median(face);
    const double native_median = median(native);
    std::printf("%-13s %16.2f %16.2f %7.2f\n", one_key ? "one key" : "distinct keys", face_median,
                native_median, face_median / native_median);
  }
  return 0;
}
