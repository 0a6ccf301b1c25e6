// Create_Connection of a publish-subscribe connection, as the transport's
// tests and benchmarks call it.
#ifndef TOOLS_TEST_SUPPORT_FACE_CONNECTION_H
#define TOOLS_TEST_SUPPORT_FACE_CONNECTION_H

#include "FACE/TS.hpp"

#include <cstdlib>

namespace face_test {

// What Create_Connection answered.
struct CreatedConnection {
  FACE::CONNECTION_ID_TYPE id = 0;
  FACE::MESSAGE_SIZE_TYPE size = 0;
  FACE::RETURN_CODE_TYPE rc = FACE::NO_ERROR;
};

inline CreatedConnection create_connection(const char* name) {
  CreatedConnection created;
  FACE::CONNECTION_DIRECTION_TYPE direction;
  FACE::TS::Create_Connection(name, FACE::PUB_SUB, created.id, direction, created.size, 0,
                              created.rc);
  return created;
}

// The connection's id; 0 when it could not be created.
inline FACE::CONNECTION_ID_TYPE create(const char* name) {
  const CreatedConnection created = create_connection(name);
  return created.rc == FACE::NO_ERROR ? created.id : 0;
}

// The connection's id, for a program that cannot go on without it: exits
// with 1 when it could not be created.
inline FACE::CONNECTION_ID_TYPE create_or_exit(const char* name) {
  const FACE::CONNECTION_ID_TYPE id = create(name);
  if (id == 0) std::exit(1);
  return id;
}

}  // namespace face_test

#endif
