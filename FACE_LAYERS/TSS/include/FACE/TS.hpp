// The FACE transport services: connections named in a configuration file,
// each a DDS data writer or data reader of one topic.
//
// A program calls Initialize with its configuration file, then
// Create_Connection for each connection it uses, then the Send_Message,
// Receive_Message and Register_Callback overloads of its message types
// (declared by the type library, codes below). Every call reports through
// its last argument and prints the reason of a failure to standard error (a
// receive that times out has not failed).
#ifndef FACE_TS_HPP
#define FACE_TS_HPP

#include "FACE/TS_common.hpp"
#include "dds/FACE/Export.h"

namespace FACE {
namespace TS {

// Reads the configuration file. A null name; a file that is missing,
// unreadable or malformed; a line longer than 65536 characters; an unknown
// section kind or key, or a bad value; a connection name longer than the
// 63 characters CONNECTION_NAME_TYPE holds; a topic's max_message_size
// below the size of its type (sizeof the message, for a type the process
// has registered): INVALID_PARAM, with a message naming the file, the line
// and the key; the configuration read before (if any) stays. Connections
// already created are kept.
FACETSS_EXPORT void Initialize(const CONFIGURATION_RESOURCE configuration,
                               RETURN_CODE_TYPE& return_code);

// Creates the connection of that name as the configuration gives it, and
// returns its id, direction and the topic's maximum message size.
//   INVALID_MODE    Initialize has not succeeded yet
//   INVALID_CONFIG  a pattern other than PUB_SUB; a name, topic or QoS
//                   profile the configuration does not have
//   INVALID_PARAM   the topic's type is not registered; an entity that
//                   cannot be made
//   NO_ACTION       the connection exists already (outputs filled)
// The timeout is not used: a publish-subscribe connection does not wait.
FACETSS_EXPORT void Create_Connection(const CONNECTION_NAME_TYPE connection_name,
                                      MESSAGING_PATTERN_TYPE pattern,
                                      CONNECTION_ID_TYPE& connection_id,
                                      CONNECTION_DIRECTION_TYPE& connection_direction,
                                      MESSAGE_SIZE_TYPE& max_message_size, TIMEOUT_TYPE timeout,
                                      RETURN_CODE_TYPE& return_code);

// The parameters of a created connection, found by its id or, when the id
// is 0, by its name; both are filled in. An unknown id or name:
// INVALID_PARAM.
FACETSS_EXPORT void Get_Connection_Parameters(CONNECTION_NAME_TYPE& connection_name,
                                              CONNECTION_ID_TYPE& connection_id,
                                              TRANSPORT_CONNECTION_STATUS_TYPE& connection_status,
                                              RETURN_CODE_TYPE& return_code);

// Removes every callback of the connection; once it returns none runs (a
// callback may unregister its own connection: none runs after it
// returns). An unknown id: INVALID_PARAM; no callback registered:
// NO_ACTION; a connection being destroyed: CONNECTION_CLOSED.
FACETSS_EXPORT void Unregister_Callback(CONNECTION_ID_TYPE connection_id,
                                        RETURN_CODE_TYPE& return_code);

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
FACETSS_EXPORT void Destroy_Connection(CONNECTION_ID_TYPE connection_id,
                                       RETURN_CODE_TYPE& return_code);

// The typed calls, for each message type T of the type library
// (FaceMessage_TS.hpp). A connection id that no created connection has, a
// connection of the other direction, a size below the topic's
// max_message_size or a message of another type than the topic's:
// INVALID_PARAM in each.
//
// Send_Message(id, timeout, transaction_id&, const T&, size&, rc) writes the
// message; the timeout is not used and the size is left as it is.
//   NO_ERROR           sent; transaction_id is that of the message
//   TIMED_OUT          the writer's history stayed full (a reliable reader
//                      behind) for its reliability.max_blocking_time
//   CONNECTION_CLOSED  the connection is being destroyed
//
// Receive_Message(id, timeout, transaction_id&, T&, size, rc) takes the next
// message, waiting for it up to the timeout in nanoseconds (-1 without
// limit, 0 not at all, any other up to INT64_MAX). Threads receiving on one
// connection take turns in the order they called, each message going to
// one of them; the timeout counts the wait for the turn too.
//   NO_ERROR           the message and its transaction id
//   TIMED_OUT          none came in time (or the turn did not)
//   INVALID_PARAM      also a timeout below -1
//   CONNECTION_CLOSED  the connection was destroyed while it waited
//
// Register_Callback(id, waitset, callback, max_message_size, rc) adds a
// callback that gets every message the connection receives from then on.
//   NO_ERROR
//   INVALID_PARAM      also a null callback
//
// Any other code is the DDS layer's answer (its number printed with it).

}  // namespace TS
}  // namespace FACE

#endif
