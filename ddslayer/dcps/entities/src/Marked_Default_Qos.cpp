#include "dds/DCPS/Marked_Default_Qos.h"

namespace OpenDDS {
namespace DCPS {

namespace {
const DDS::DomainParticipantQos participant_marker{};
const DDS::TopicQos topic_marker{};
const DDS::PublisherQos publisher_marker{};
const DDS::SubscriberQos subscriber_marker{};
const DDS::DataWriterQos writer_marker{};
const DDS::DataReaderQos reader_marker{};
}  // namespace

const DDS::DomainParticipantQos& Marked_Default_Qos::DomainParticipantDefault() {
  return participant_marker;
}
const DDS::TopicQos& Marked_Default_Qos::TopicDefault() {
  return topic_marker;
}
const DDS::PublisherQos& Marked_Default_Qos::PublisherDefault() {
  return publisher_marker;
}
const DDS::SubscriberQos& Marked_Default_Qos::SubscriberDefault() {
  return subscriber_marker;
}
const DDS::DataWriterQos& Marked_Default_Qos::DataWriterDefault() {
  return writer_marker;
}
const DDS::DataReaderQos& Marked_Default_Qos::DataReaderDefault() {
  return reader_marker;
}

}  // namespace DCPS
}  // namespace OpenDDS
