#ifndef DDSLAYER_DCPS_ENTITIES_QOSMAPPING_H
#define DDSLAYER_DCPS_ENTITIES_QOSMAPPING_H

#include "dds/DdsDcpsCoreC.h"

#include <dds/dds.h>

#include <memory>

namespace OpenDDS {
namespace DCPS {

struct CycloneQosDeleter {
  void operator()(dds_qos_t* qos) const { dds_delete_qos(qos); }
};
using CycloneQos = std::unique_ptr<dds_qos_t, CycloneQosDeleter>;

/// Cyclone's QoS for each entity kind, every policy set from the DDS one
/// (so Cyclone's own defaults, which differ, never apply). Writers and
/// readers always use XCDR2: the only representation our sertype has.
CycloneQos to_cyclone(const DDS::DomainParticipantQos& qos);
CycloneQos to_cyclone(const DDS::TopicQos& qos);
CycloneQos to_cyclone(const DDS::PublisherQos& qos);
CycloneQos to_cyclone(const DDS::SubscriberQos& qos);
CycloneQos to_cyclone(const DDS::DataWriterQos& qos);
CycloneQos to_cyclone(const DDS::DataReaderQos& qos);

/// RETCODE_OK, or RETCODE_INCONSISTENT_POLICY when history, resource limits
/// and deadline contradict each other as DDS defines it.
DDS::ReturnCode_t check_consistency(const DDS::DataWriterQos& qos);
DDS::ReturnCode_t check_consistency(const DDS::DataReaderQos& qos);
DDS::ReturnCode_t check_consistency(const DDS::TopicQos& qos);

}  // namespace DCPS
}  // namespace OpenDDS

#endif
