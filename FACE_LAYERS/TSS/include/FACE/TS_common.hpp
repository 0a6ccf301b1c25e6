// Types of the FACE transport services interface.
#ifndef FACE_TS_COMMON_HPP
#define FACE_TS_COMMON_HPP

#include "FACE/types.h"

#include <cstdint>

namespace FACE {

typedef std::int64_t CONNECTION_ID_TYPE;
typedef std::int64_t TIMEOUT_TYPE;  // nanoseconds; -1 waits without limit, 0 polls
typedef std::int64_t TRANSACTION_ID_TYPE;
typedef std::int64_t MESSAGE_TYPE_GUID;
typedef std::int32_t MESSAGE_SIZE_TYPE;

enum { CONNECTION_NAME_LENGTH = 64 };
typedef char CONNECTION_NAME_TYPE[CONNECTION_NAME_LENGTH];  // NUL-terminated
typedef const char* CONFIGURATION_RESOURCE;                 // a file name

enum { MAX_WAITSET_CONNECTIONS = 32 };
typedef bool WAITSET_TYPE[MAX_WAITSET_CONNECTIONS];

enum MESSAGING_PATTERN_TYPE : std::int32_t { PUB_SUB, CLIENT, SERVER };

enum CONNECTION_DIRECTION_TYPE : std::int32_t {
  SOURCE,
  DESTINATION,
  BI_DIRECTIONAL,
  ONE_WAY_REQUEST_SOURCE,
  ONE_WAY_REQUEST_DESTINATION,
  TWO_WAY_REQUEST_SYNCHRONOUS_SOURCE,
  TWO_WAY_REQUEST_SYNCHRONOUS_DESTINATION,
  TWO_WAY_REQUEST_REPLY_ASYNCHRONOUS_SOURCE,
  TWO_WAY_REQUEST_REPLY_ASYNCHRONOUS_DESTINATION,
  NOT_DEFINED_CONNECTION_DIRECTION_TYPE
};

typedef std::int32_t MESSAGE_RANGE_TYPE;
typedef std::int32_t WAITING_RANGE_TYPE;
typedef std::int64_t SYSTEM_TIME_TYPE;
enum VALIDITY_TYPE : std::int32_t { INVALID, VALID };

// What Get_Connection_Parameters reports of a connection.
struct TRANSPORT_CONNECTION_STATUS_TYPE {
  // A destination: the messages that arrived and are not received yet (a
  // change of an instance that another writer disposes counts as one). A
  // source: 0.
  MESSAGE_RANGE_TYPE MESSAGE;
  // The messages the connection's writer or reader holds at most: its
  // resource_limits.max_samples, or for a KEEP_LAST history with
  // resource_limits.max_instances set, history.depth times that when it is
  // less; -1 without limit.
  MESSAGE_RANGE_TYPE MAX_MESSAGE;
  MESSAGE_SIZE_TYPE MAX_MESSAGE_SIZE;  // the topic's max_message_size
  CONNECTION_DIRECTION_TYPE CONNECTION_DIRECTION;
  // The callers inside Receive_Message (waiting for a message) or
  // Send_Message (held by a full history) on the connection.
  WAITING_RANGE_TYPE WAITING_PROCESSES_OR_MESSAGES;
  // The deadline.period of the writer or reader in nanoseconds; 0 when it
  // is infinite (no deadline).
  SYSTEM_TIME_TYPE REFRESH_PERIOD;
  VALIDITY_TYPE LAST_MSG_VALIDITY;  // of the last message received
};

}  // namespace FACE

#endif
