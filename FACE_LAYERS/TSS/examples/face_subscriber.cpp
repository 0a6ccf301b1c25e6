// A FACE application that receives EGI positions.
//
//   face_subscriber CONFIGURATION COUNT [TIMEOUT_MS]
//
// Receives COUNT positions on the connection "egi_in" of the configuration
// file and prints each one; gives up when none comes for TIMEOUT_MS
// milliseconds (default 10000).
#include "FaceMessage_TS.hpp"

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s CONFIGURATION COUNT [TIMEOUT_MS]\n", argv[0]);
    return 2;
  }
  const long count = std::atol(argv[2]);
  const long long timeout_ms = argc > 3 ? std::atoll(argv[3]) : 10000;

  FACE::RETURN_CODE_TYPE rc;
  FACE::TS::Initialize(argv[1], rc);
  if (rc != FACE::NO_ERROR) return 1;

  FACE::CONNECTION_ID_TYPE id;
  FACE::CONNECTION_DIRECTION_TYPE direction;
  FACE::MESSAGE_SIZE_TYPE max_size;
  FACE::TS::Create_Connection("egi_in", FACE::PUB_SUB, id, direction, max_size, 0, rc);
  if (rc != FACE::NO_ERROR) return 1;

  for (long received = 0; received < count;) {
    Messenger::Position_EGI egi;
    FACE::TRANSACTION_ID_TYPE transaction;
    FACE::TS::Receive_Message(id, timeout_ms * 1000000, transaction, egi, max_size, rc);
    if (rc != FACE::NO_ERROR) {
      std::fprintf(stderr, "Receive_Message: %d after %ld messages\n", static_cast<int>(rc),
                   received);
      return 1;
    }
    ++received;
    std::printf("received %lld (transaction %lld): lat %.4f lon %.4f alt %d\n",
                static_cast<long long>(egi.timestamp), static_cast<long long>(transaction),
                egi.pos.lat, egi.pos.lon, static_cast<int>(egi.pos.alt));
    std::fflush(stdout);
  }
  FACE::TS::Destroy_Connection(id, rc);
  return 0;
}
