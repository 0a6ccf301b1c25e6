#ifndef DDSLAYER_DDS_DCPS_MARKED_DEFAULT_QOS_H
#define DDSLAYER_DDS_DCPS_MARKED_DEFAULT_QOS_H

#include "dds/DCPS/Export.h"
#include "dds/DdsDcpsCoreC.h"

namespace OpenDDS {
namespace DCPS {

/// Markers that ask a create operation for its factory's current default
/// QoS. Each is one object, recognised by its address.
class DDSLAYER_EXPORT Marked_Default_Qos {
 public:
  static const DDS::DomainParticipantQos& DomainParticipantDefault();
  static const DDS::TopicQos& TopicDefault();
  static const DDS::PublisherQos& PublisherDefault();
  static const DDS::SubscriberQos& SubscriberDefault();
  static const DDS::DataWriterQos& DataWriterDefault();
  static const DDS::DataReaderQos& DataReaderDefault();
};

}  // namespace DCPS
}  // namespace OpenDDS

#define PARTICIPANT_QOS_DEFAULT OpenDDS::DCPS::Marked_Default_Qos::DomainParticipantDefault()
#define TOPIC_QOS_DEFAULT OpenDDS::DCPS::Marked_Default_Qos::TopicDefault()
#define PUBLISHER_QOS_DEFAULT OpenDDS::DCPS::Marked_Default_Qos::PublisherDefault()
#define SUBSCRIBER_QOS_DEFAULT OpenDDS::DCPS::Marked_Default_Qos::SubscriberDefault()
#define DATAWRITER_QOS_DEFAULT OpenDDS::DCPS::Marked_Default_Qos::DataWriterDefault()
#define DATAREADER_QOS_DEFAULT OpenDDS::DCPS::Marked_Default_Qos::DataReaderDefault()

#endif
