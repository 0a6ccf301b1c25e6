// Return codes of the FACE interfaces. Every fallible operation reports one
// through a trailing out-parameter; the numbers are what the programs print.
#ifndef FACE_TYPES_H
#define FACE_TYPES_H

#include <cstdint>

namespace FACE {

enum RETURN_CODE_TYPE : std::int32_t {
  NO_ERROR = 0,
  NO_ACTION = 1,
  NOT_AVAILABLE = 2,
  INVALID_PARAM = 3,
  ADDR_IN_USE = 4,
  INVALID_CONFIG = 5,
  PERMISSION_DENIED = 6,
  INVALID_MODE = 7,
  TIMED_OUT = 8,
  MESSAGE_STALE = 9,
  CONNECTION_IN_PROGRESS = 10,
  CONNECTION_CLOSED = 11,
  DATA_BUFFER_TOO_SMALL = 12
};

static_assert(sizeof(RETURN_CODE_TYPE) == 4, "return codes are 32-bit");

}  // namespace FACE

#endif
