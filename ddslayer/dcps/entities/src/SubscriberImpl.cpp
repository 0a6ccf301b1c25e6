/*
 * Supplies the reader-specific steps of EndpointFactory and the DDS subscriber operations on top
 * of it. Creating, deleting and looking up readers, and the default reader QoS, are forwarded to
 * the base. Listing readers works on the base's endpoints_ under its lock_, while notifying goes
 * to Cyclone after a check that the subscriber is usable.
 */
#include "SubscriberImpl.h"

#include "dds/DCPS/DataReaderImpl.h"
#include "dds/DCPS/Marked_Default_Qos.h"
#include "dds/DCPS/cyclone/ReturnCodes.h"

namespace OpenDDS {
namespace DCPS {

dds_entity_t SubscriberKind::create_cyclone_entity(dds_entity_t participant, const dds_qos_t* qos) {
  // No Cyclone listener is attached; a failure comes back as a negative handle.
  return dds_create_subscriber(participant, qos, nullptr);
}

TopicImpl* SubscriberKind::topic_impl(DDS::TopicDescription_ptr topic) {
  // A content-filtered topic is resolved to the topic it filters, so make_front gets its type
  // support from there.
  return topic_behind(topic);
}

const DDS::DataReaderQos& SubscriberKind::marked_default() {
  return Marked_Default_Qos::DataReaderDefault();
}

DDS::DataReader_ptr SubscriberKind::make_front(TopicImpl& topic) {
  return topic.type_support()->create_datareader();
}

DDS::TopicDescription_ptr SubscriberKind::topic_of(DDS::DataReader_ptr reader) {
  return reader->get_topicdescription();
}

bool SubscriberKind::lends_samples(DDS::DataReader_ptr reader) {
  // lends_samples belongs to DataReaderImpl and not to the DDS interface, hence the cast. The
  // reader must be one built on DataReaderImpl.
  return dynamic_cast<DataReaderImpl*>(reader)->lends_samples();
}

void SubscriberKind::delete_contained(DDS::DataReader_ptr reader) {
  reader->delete_contained_entities();
}

SubscriberImpl::SubscriberImpl(DomainParticipantImpl* participant, const DDS::SubscriberQos& qos,
                               DDS::SubscriberListener_ptr listener)
    : EndpointFactory(participant, qos, listener) {}

DDS::DataReader_ptr SubscriberImpl::create_datareader(DDS::TopicDescription_ptr a_topic,
                                                      const DDS::DataReaderQos& qos,
                                                      DDS::DataReaderListener_ptr a_listener,
                                                      DDS::StatusMask mask) {
  return create_endpoint(a_topic, qos, a_listener, mask);
}

DDS::ReturnCode_t SubscriberImpl::delete_datareader(DDS::DataReader_ptr a_datareader) {
  return delete_endpoint(a_datareader);
}

DDS::DataReader_ptr SubscriberImpl::lookup_datareader(const char* topic_name) {
  return lookup_endpoint(topic_name);
}

DDS::ReturnCode_t SubscriberImpl::get_datareaders(DDS::DataReaderSeq& readers, DDS::SampleStateMask,
                                                  DDS::ViewStateMask, DDS::InstanceStateMask) {
  // Every reader: which of them hold samples in the states is the
  // reader's to tell (read with the masks).
  std::lock_guard<std::mutex> guard(lock_);
  // Length and copies are taken under one hold of the lock, so the list cannot change in between.
  // With no readers the sequence becomes empty. Each entry is duplicated, because the sequence
  // owns its references and releases them.
  readers.length(static_cast<CORBA::ULong>(endpoints_.size()));
  for (CORBA::ULong i = 0; i < endpoints_.size(); ++i) {
    readers[i] = DDS::DataReader::_duplicate(endpoints_[i].front.in());
  }
  return DDS::RETCODE_OK;
}

DDS::ReturnCode_t SubscriberImpl::notify_datareaders() {
  const DDS::ReturnCode_t state = usable();
  return state != DDS::RETCODE_OK ? state
                                  : Cyclone::to_return_code(dds_notify_readers(cyclone_entity()));
}

DDS::ReturnCode_t SubscriberImpl::begin_access() {
  return usable();
}

DDS::ReturnCode_t SubscriberImpl::end_access() {
  return usable();
}

DDS::ReturnCode_t SubscriberImpl::set_default_datareader_qos(const DDS::DataReaderQos& qos) {
  return set_default_endpoint_qos(qos);
}

DDS::ReturnCode_t SubscriberImpl::get_default_datareader_qos(DDS::DataReaderQos& qos) {
  return get_default_endpoint_qos(qos);
}

DDS::ReturnCode_t SubscriberImpl::copy_from_topic_qos(DDS::DataReaderQos& r,
                                                      const DDS::TopicQos& t) {
  // Only policies that topics and readers share are written, so user_data, time_based_filter and
  // reader_data_lifecycle keep what the caller had in r. Nothing is checked here for consistency.
  r.durability = t.durability;
  r.deadline = t.deadline;
  r.latency_budget = t.latency_budget;
  r.liveliness = t.liveliness;
  r.reliability = t.reliability;
  r.destination_order = t.destination_order;
  r.history = t.history;
  r.resource_limits = t.resource_limits;
  r.ownership = t.ownership;
  r.representation = t.representation;
  return DDS::RETCODE_OK;
}

}  // namespace DCPS
}  // namespace OpenDDS
