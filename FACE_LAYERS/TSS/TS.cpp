// The FACE calls that take no message type, and what the typed templates
// ask of the transport.
#include "FACE/TS.hpp"

#include "Transport.h"

#include "dds/FACE/FaceTSS.h"

#include <cstdio>
#include <string>

namespace FACE {
namespace TS {

using OpenDDS::FaceTSS::Transport;

// May be called again: a successful read replaces the configuration for later creations and leaves
// existing connections as they are, while a failed one changes nothing.
void Initialize(const CONFIGURATION_RESOURCE configuration, RETURN_CODE_TYPE& return_code) {
  return_code = Transport::instance().initialize(configuration);
}

// The timeout is ignored. Creating a connection that exists under the same name and id returns
// NO_ACTION with the outputs filled in; on a failure the outputs keep their values.
void Create_Connection(const CONNECTION_NAME_TYPE connection_name, MESSAGING_PATTERN_TYPE pattern,
                       CONNECTION_ID_TYPE& connection_id,
                       CONNECTION_DIRECTION_TYPE& connection_direction,
                       MESSAGE_SIZE_TYPE& max_message_size, TIMEOUT_TYPE /*timeout*/,
                       RETURN_CODE_TYPE& return_code) {
  return_code = Transport::instance().create_connection(connection_name, pattern, connection_id,
                                                        connection_direction, max_message_size);
}

// A nonzero id selects the connection and the name passed in is ignored; with id 0 the name
// selects it. On success both are overwritten with the connection's own.
void Get_Connection_Parameters(CONNECTION_NAME_TYPE& connection_name,
                               CONNECTION_ID_TYPE& connection_id,
                               TRANSPORT_CONNECTION_STATUS_TYPE& connection_status,
                               RETURN_CODE_TYPE& return_code) {
  return_code = Transport::instance().connection_parameters(connection_name, connection_id,
                                                            connection_status);
}

void Unregister_Callback(CONNECTION_ID_TYPE connection_id, RETURN_CODE_TYPE& return_code) {
  return_code = Transport::instance().unregister_callback(connection_id);
}

// The id is unknown to other calls as soon as this returns NO_ERROR. Called from a callback, the
// closing itself goes to the closer, since it waits for running callbacks, this one included.
void Destroy_Connection(CONNECTION_ID_TYPE connection_id, RETURN_CODE_TYPE& return_code) {
  return_code = Transport::instance().destroy_connection(connection_id);
}

}  // namespace TS
}  // namespace FACE

namespace OpenDDS {
namespace FaceTSS {

// The shared pointer keeps the connection object alive for the caller even if another thread
// destroys the connection meanwhile. return_code is written only on failure, so the caller sets it
// on success.
std::shared_ptr<Connection> find_connection(const char* call,
                                            FACE::CONNECTION_ID_TYPE connection_id,
                                            FACE::CONNECTION_DIRECTION_TYPE direction,
                                            FACE::MESSAGE_SIZE_TYPE size,
                                            FACE::RETURN_CODE_TYPE& return_code) {
  std::shared_ptr<Connection> connection = Transport::instance().connection(connection_id);
  std::string why;
  if (!connection) {
    why = "no connection has id " + std::to_string(connection_id);
  } else if (connection->direction() != direction) {
    why = connection->name() + " is a " +
          (connection->direction() == FACE::SOURCE ? "source" : "destination") + " connection";
  } else if (size < connection->max_message_size()) {
    // With a max_message_size of 256, a size of 256 passes and 255 is refused.
    why = connection->name() + ": a size of " + std::to_string(size) +
          " is below the topic's max_message_size " +
          std::to_string(connection->max_message_size());
  }
  if (why.empty()) return connection;
  std::fprintf(stderr, "FACE::TS::%s: %s\n", call, why.c_str());
  return_code = FACE::INVALID_PARAM;
  return nullptr;
}

FACE::RETURN_CODE_TYPE wrong_type(const char* call, const Connection& connection,
                                  const char* type_name) {
  std::fprintf(stderr, "FACE::TS::%s: %s does not carry %s\n", call, connection.name().c_str(),
               type_name);
  return FACE::INVALID_PARAM;
}

FACE::RETURN_CODE_TYPE invalid_argument(const char* call, const Connection& connection,
                                        const std::string& why) {
  std::fprintf(stderr, "FACE::TS::%s: %s: %s\n", call, connection.name().c_str(), why.c_str());
  return FACE::INVALID_PARAM;
}

FACE::RETURN_CODE_TYPE dds_outcome(const char* call, const Connection& connection,
                                   DDS::ReturnCode_t code) {
  const FACE::RETURN_CODE_TYPE face_code = to_face_code(code);
  if (face_code != FACE::NO_ERROR) {
    // Both codes are printed because the FACE one alone is ambiguous: RETCODE_ERROR and
    // RETCODE_ALREADY_DELETED both give CONNECTION_CLOSED. Timeouts and missing data are printed
    // too.
    std::fprintf(stderr, "FACE::TS::%s: %s: the DDS layer answered %d (FACE code %d)\n", call,
                 connection.name().c_str(), static_cast<int>(code), static_cast<int>(face_code));
  }
  return face_code;
}

}  // namespace FaceTSS
}  // namespace OpenDDS
