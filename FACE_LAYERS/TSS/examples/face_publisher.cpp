// A FACE application that sends EGI positions.
//
//   face_publisher CONFIGURATION COUNT [PERIOD_MS]
//
// Sends COUNT positions on the connection "egi_out" of the configuration
// file, one every PERIOD_MS milliseconds (default 10), each with its own
// timestamp, and prints each one sent.
#include "FaceMessage_TS.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s CONFIGURATION COUNT [PERIOD_MS]\n", argv[0]);
    return 2;
  }
  const long count = std::atol(argv[2]);
  const long period_ms = argc > 3 ? std::atol(argv[3]) : 10;

  FACE::RETURN_CODE_TYPE rc;
  FACE::TS::Initialize(argv[1], rc);
  if (rc != FACE::NO_ERROR) return 1;

  FACE::CONNECTION_ID_TYPE id;
  FACE::CONNECTION_DIRECTION_TYPE direction;
  FACE::MESSAGE_SIZE_TYPE max_size;
  FACE::TS::Create_Connection("egi_out", FACE::PUB_SUB, id, direction, max_size, 0, rc);
  if (rc != FACE::NO_ERROR) return 1;

  for (long i = 1; i <= count; ++i) {
    Messenger::Position_EGI egi{};
    egi.pos.lat = 45.0 + i * 1e-4;
    egi.pos.lon = 9.0 + i * 1e-4;
    egi.pos.alt = 1000 + static_cast<int>(i);
    egi.att.heading = 90.0f;
    egi.speed = 120.0;
    egi.timestamp = i;
    FACE::TRANSACTION_ID_TYPE transaction;
    FACE::TS::Send_Message(id, 0, transaction, egi, max_size, rc);
    if (rc != FACE::NO_ERROR) {
      std::fprintf(stderr, "Send_Message: %d\n", static_cast<int>(rc));
      return 1;
    }
    std::printf("sent %lld: lat %.4f lon %.4f alt %d\n", static_cast<long long>(egi.timestamp),
                egi.pos.lat, egi.pos.lon, static_cast<int>(egi.pos.alt));
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::milliseconds(period_ms));
  }
  FACE::TS::Destroy_Connection(id, rc);
  return 0;
}
