// Payload, parameter and status types of the FACE I/O services interface for
// serial lines.
#ifndef FACE_IOSS_SERIAL_TYPES_H
#define FACE_IOSS_SERIAL_TYPES_H

#include <cstdint>
#include <vector>

namespace FACE {
namespace IOSS {
namespace Serial {

// Largest number of bytes one Read or Write moves.
constexpr unsigned int MAX_PAYLOAD_LENGTH = 2048;

// The caller's bytes to send.
struct WRITE_PAYLOAD_TYPE {
  char* data;
};

// The caller's buffer to fill, and the monotonic time in nanoseconds at which
// the read completed.
struct READ_PAYLOAD_TYPE {
  std::int64_t timestamp;
  char* data;
};

// Kinds of parameter value: which view of the union is in use.
enum IO_PARAMETER_VALUE_KIND : std::int32_t {
  VALUE_KIND_INT16 = 0,
  VALUE_KIND_INT64 = 1,
  VALUE_KIND_UINT16 = 3
};

struct IO_PARAMETER_VALUE_TYPE {
  std::int32_t kind;
  union {
    std::int16_t int16_value;
    std::int64_t int64_value;
    std::uint16_t uint16_value;
    unsigned char raw[16];
  } value;
};

// Parameter identifiers the service knows (the value kind each needs is
// given where the operations are declared, in PortIo.h).
enum IO_PARAMETER_ID : std::uint16_t {
  PARAMETER_CHANNEL_NUMBER = 0,
  PARAMETER_FLOW_CONTROL = 1,
  PARAMETER_BAUD_RATE = 2,
  PARAMETER_SERIAL_MODE = 3,
  PARAMETER_PARITY = 11,
  PARAMETER_DATA_BITS = 17,
  PARAMETER_STOP_BITS = 18
};

struct IO_PARAMETER {
  std::uint16_t id;
  IO_PARAMETER_VALUE_TYPE value;
};

struct IO_PARAMETER_TRANSACTION_TYPE {
  std::int64_t reserved;
  std::vector<IO_PARAMETER> parameters;
};

// Status of one connection; the service keeps none of its own.
struct CONNECTION_STATUS_TYPE {
  unsigned char bytes[16];
};
static_assert(sizeof(CONNECTION_STATUS_TYPE) == 16, "status record is 16 bytes");

typedef std::uint16_t BUS_STATUS_TYPE;
typedef std::int32_t NOTIFICATION_EVENT_TYPE;

}  // namespace Serial
}  // namespace IOSS
}  // namespace FACE

#endif
