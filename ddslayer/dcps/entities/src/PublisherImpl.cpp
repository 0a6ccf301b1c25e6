#include "PublisherImpl.h"

#include "Times.h"
#include "dds/DCPS/DataWriterImpl.h"
#include "dds/DCPS/Marked_Default_Qos.h"
#include "dds/DCPS/cyclone/ReturnCodes.h"

namespace OpenDDS {
namespace DCPS {

dds_entity_t PublisherKind::create_cyclone_entity(dds_entity_t participant, const dds_qos_t* qos) {
  return dds_create_publisher(participant, qos, nullptr);
}

TopicImpl* PublisherKind::topic_impl(DDS::Topic_ptr topic) {
  return dynamic_cast<TopicImpl*>(topic);
}

const DDS::DataWriterQos& PublisherKind::marked_default() {
  return Marked_Default_Qos::DataWriterDefault();
}

DDS::DataWriter_ptr PublisherKind::make_front(TopicImpl& topic) {
  return topic.type_support()->create_datawriter();
}

DDS::TopicDescription_ptr PublisherKind::topic_of(DDS::DataWriter_ptr writer) {
  return writer->get_topic();
}

PublisherImpl::PublisherImpl(DomainParticipantImpl* participant, const DDS::PublisherQos& qos,
                             DDS::PublisherListener_ptr listener)
    : EndpointFactory(participant, qos, listener) {}

DDS::DataWriter_ptr PublisherImpl::create_datawriter(DDS::Topic_ptr a_topic,
                                                     const DDS::DataWriterQos& qos,
                                                     DDS::DataWriterListener_ptr a_listener,
                                                     DDS::StatusMask mask) {
  return create_endpoint(a_topic, qos, a_listener, mask);
}

DDS::ReturnCode_t PublisherImpl::delete_datawriter(DDS::DataWriter_ptr a_datawriter) {
  return delete_endpoint(a_datawriter);
}

DDS::DataWriter_ptr PublisherImpl::lookup_datawriter(const char* topic_name) {
  return lookup_endpoint(topic_name);
}

DDS::ReturnCode_t PublisherImpl::suspend_publications() {
  const DDS::ReturnCode_t state = usable();
  return state != DDS::RETCODE_OK ? state : Cyclone::to_return_code(dds_suspend(cyclone_entity()));
}

DDS::ReturnCode_t PublisherImpl::resume_publications() {
  const DDS::ReturnCode_t state = usable();
  return state != DDS::RETCODE_OK ? state : Cyclone::to_return_code(dds_resume(cyclone_entity()));
}

DDS::ReturnCode_t PublisherImpl::begin_coherent_changes() {
  const DDS::ReturnCode_t state = usable();
  return state != DDS::RETCODE_OK ? state
                                  : Cyclone::to_return_code(dds_begin_coherent(cyclone_entity()));
}

DDS::ReturnCode_t PublisherImpl::end_coherent_changes() {
  const DDS::ReturnCode_t state = usable();
  return state != DDS::RETCODE_OK ? state
                                  : Cyclone::to_return_code(dds_end_coherent(cyclone_entity()));
}

DDS::ReturnCode_t PublisherImpl::wait_for_acknowledgments(const DDS::Duration_t& max_wait) {
  const DDS::ReturnCode_t state = usable();
  return state != DDS::RETCODE_OK ? state
                                  : Cyclone::to_return_code(dds_wait_for_acks(
                                        cyclone_entity(), to_cyclone_duration(max_wait)));
}

DDS::ReturnCode_t PublisherImpl::set_default_datawriter_qos(const DDS::DataWriterQos& qos) {
  return set_default_endpoint_qos(qos);
}

DDS::ReturnCode_t PublisherImpl::get_default_datawriter_qos(DDS::DataWriterQos& qos) {
  return get_default_endpoint_qos(qos);
}

DDS::ReturnCode_t PublisherImpl::copy_from_topic_qos(DDS::DataWriterQos& w,
                                                     const DDS::TopicQos& t) {
  w.durability = t.durability;
  w.durability_service = t.durability_service;
  w.deadline = t.deadline;
  w.latency_budget = t.latency_budget;
  w.liveliness = t.liveliness;
  w.reliability = t.reliability;
  w.destination_order = t.destination_order;
  w.history = t.history;
  w.resource_limits = t.resource_limits;
  w.transport_priority = t.transport_priority;
  w.lifespan = t.lifespan;
  w.ownership = t.ownership;
  w.representation = t.representation;
  return DDS::RETCODE_OK;
}

}  // namespace DCPS
}  // namespace OpenDDS
