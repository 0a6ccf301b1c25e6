// The keys of the configuration's QoS sections, named after the members of
// the DDS QoS structs they set ("reliability.kind", "history.depth", ...).
#ifndef FACE_TSS_QOS_KEYS_H
#define FACE_TSS_QOS_KEYS_H

#include "ConfigValues.h"

#include "dds/DdsDcpsCoreC.h"

namespace OpenDDS {
namespace FaceTSS {

const KeyTable<DDS::DataWriterQos>& datawriter_qos_keys();
const KeyTable<DDS::DataReaderQos>& datareader_qos_keys();
const KeyTable<DDS::PublisherQos>& publisher_qos_keys();
const KeyTable<DDS::SubscriberQos>& subscriber_qos_keys();

}  // namespace FaceTSS
}  // namespace OpenDDS

#endif
