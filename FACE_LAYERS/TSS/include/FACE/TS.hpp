// The FACE transport services: connections named in a configuration file,
// each a DDS data writer or data reader of one topic.
//
// A program calls Initialize with its configuration file, then
// Create_Connection for each connection it uses, then the Send_Message,
// Receive_Message and Register_Callback overloads of its message types
// (declared by the type library). Every call reports through its last
// argument and prints the reason of a failure to standard error.
#ifndef FACE_TS_HPP
#define FACE_TS_HPP

#include "FACE/TS_common.hpp"

namespace FACE {
namespace TS {

// Reads the configuration file. A file that is missing, unreadable or
// malformed, an unknown section kind or key, or a bad value: INVALID_PARAM,
// with a message naming the file, the line and the key; the configuration
// read before (if any) stays. Connections already created are kept.
void Initialize(const CONFIGURATION_RESOURCE configuration, RETURN_CODE_TYPE& return_code);

// Creates the connection of that name as the configuration gives it, and
// returns its id, direction and the topic's maximum message size.
//   INVALID_MODE    Initialize has not succeeded yet
//   INVALID_CONFIG  a pattern other than PUB_SUB; a name, topic or QoS
//                   profile the configuration does not have
//   INVALID_PARAM   the topic's type is not registered; an entity that
//                   cannot be made
//   NO_ACTION       the connection exists already (outputs filled)
// The timeout is not used: a publish-subscribe connection does not wait.
void Create_Connection(const CONNECTION_NAME_TYPE connection_name,
                       MESSAGING_PATTERN_TYPE pattern,
                       CONNECTION_ID_TYPE& connection_id,
                       CONNECTION_DIRECTION_TYPE& connection_direction,
                       MESSAGE_SIZE_TYPE& max_message_size,
                       TIMEOUT_TYPE timeout,
                       RETURN_CODE_TYPE& return_code);

// The parameters of a created connection, found by its id or, when the id
// is 0, by its name; both are filled in. An unknown id or name:
// INVALID_PARAM.
void Get_Connection_Parameters(CONNECTION_NAME_TYPE& connection_name,
                               CONNECTION_ID_TYPE& connection_id,
                               TRANSPORT_CONNECTION_STATUS_TYPE& connection_status,
                               RETURN_CODE_TYPE& return_code);

// Removes every callback of the connection; once it returns none runs (a
// callback may unregister its own connection: none runs after it
// returns). An unknown id: INVALID_PARAM; no callback registered:
// NO_ACTION; a connection being destroyed: CONNECTION_CLOSED.
void Unregister_Callback(CONNECTION_ID_TYPE connection_id, RETURN_CODE_TYPE& return_code);

// Deletes the connection's writer or reader, and its publisher or
// subscriber, topic and participant once no other connection uses them.
// A reliable source first waits until the matched readers have
// acknowledged the messages it sent, for at most its writer's
// reliability.max_blocking_time (100 ms unless the datawriterqos profile
// says otherwise); a message not acknowledged by then may be lost.
// Calls on the connection in other threads return: a waiting
// Receive_Message and any later call answer CONNECTION_CLOSED, or
// INVALID_PARAM once the id is gone; callbacks that run elsewhere finish
// first. Called from a callback (of this connection or another), it takes
// effect at once and the DDS entities are deleted on a thread of the
// transport once the callback has returned. The connections still open
// when the process exits are destroyed the same way. An unknown id:
// INVALID_PARAM.
void Destroy_Connection(CONNECTION_ID_TYPE connection_id, RETURN_CODE_TYPE& return_code);

}  // namespace TS
}  // namespace FACE

#endif
