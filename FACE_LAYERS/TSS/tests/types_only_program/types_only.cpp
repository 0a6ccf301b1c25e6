// Creates the connection named on the command line; exits 0 when it was
// made, that is when the type library had registered the topic's type.
// Prints the size of the library's Position_EGI, from its own headers.
//
//   types_only CONFIGURATION CONNECTION
#include "FACE/TS.hpp"
#include "FaceMessageC.h"

#include <cstdio>

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s CONFIGURATION CONNECTION\n", argv[0]);
    return 2;
  }
  FACE::RETURN_CODE_TYPE rc;
  FACE::TS::Initialize(argv[1], rc);
  if (rc != FACE::NO_ERROR) return 1;
  FACE::CONNECTION_ID_TYPE id;
  FACE::CONNECTION_DIRECTION_TYPE direction;
  FACE::MESSAGE_SIZE_TYPE max_size;
  FACE::TS::Create_Connection(argv[2], FACE::PUB_SUB, id, direction, max_size, 0, rc);
  std::printf("Create_Connection: %d, Position_EGI of %zu bytes\n", static_cast<int>(rc),
              sizeof(Messenger::Position_EGI));
  return rc == FACE::NO_ERROR ? 0 : 1;
}
