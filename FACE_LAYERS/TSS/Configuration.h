// The transport's configuration file: connections, topics and QoS profiles.
//
// An INI file with sections [connection/NAME], [topic/NAME] and one per QoS
// profile. Every key and value is checked while reading, so a file that
// reads is one whose connections can be created as far as the file alone
// can tell; what a connection names (its topic, its QoS profiles, the
// topic's registered type) is checked when it is created.
#ifndef FACE_TSS_CONFIGURATION_H
#define FACE_TSS_CONFIGURATION_H

#include "FACE/TS_common.hpp"
#include "dds/FACE/Export.h"

#include "dds/DdsDcpsCoreC.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>

namespace OpenDDS {
namespace FaceTSS {

struct ConnectionSettings {
  FACE::CONNECTION_ID_TYPE id = 0;
  int domain = 0;
  int participant_id = 0;
  FACE::CONNECTION_DIRECTION_TYPE direction = FACE::NOT_DEFINED_CONNECTION_DIRECTION_TYPE;
  std::string topic;
  std::string datawriter_qos;
  std::string datareader_qos;
  std::string publisher_qos;
  std::string subscriber_qos;
};

struct TopicSettings {
  std::string type_name;
  FACE::MESSAGE_SIZE_TYPE max_message_size = 0;
  FACE::MESSAGE_TYPE_GUID platform_view_guid = 0;
};

// Sections by name. A QoS profile starts from the DDS defaults and takes
// the keys its section gives.
struct Configuration {
  std::map<std::string, ConnectionSettings> connections;
  std::map<std::string, TopicSettings> topics;
  std::map<std::string, DDS::DataWriterQos> datawriter_qos;
  std::map<std::string, DDS::DataReaderQos> datareader_qos;
  std::map<std::string, DDS::PublisherQos> publisher_qos;
  std::map<std::string, DDS::SubscriberQos> subscriber_qos;
};

// The size in bytes of a message of the type named, 0 when it is not known.
typedef std::function<std::size_t(const std::string& type_name)> TypeSize;

// Reads `file` into `out`. On failure returns false, leaves `out` as it was
// and sets `error` to a message naming the file, the line and the key, for
// example "transport.ini:7: reliability.kind: 'SOMETIMES' is not one of
// RELIABLE, BEST_EFFORT". Lines may be up to 65536 characters long. A
// topic's max_message_size must hold a message of its type when
// `type_size` knows the type. Exported for the tests.
FACETSS_EXPORT bool read_configuration(const char* file, Configuration& out, std::string& error,
                                       const TypeSize& type_size = TypeSize());

}  // namespace FaceTSS
}  // namespace OpenDDS

#endif
