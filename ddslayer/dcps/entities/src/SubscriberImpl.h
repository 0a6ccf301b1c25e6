/*
 * Declares the subscriber side of the entity layer, the mirror of the publisher's. SubscriberKind
 * hands EndpointFactory the DDS reader types and the static steps on them. SubscriberImpl derives
 * from that instantiation, adds no fields, and implements the DDS subscriber interface largely by
 * way of the base.
 */
#ifndef DDSLAYER_DCPS_ENTITIES_SUBSCRIBERIMPL_H
#define DDSLAYER_DCPS_ENTITIES_SUBSCRIBERIMPL_H

#include "EndpointFactory.h"

namespace OpenDDS {
namespace DCPS {

class DataReaderImpl;

/// The types of a subscriber and the steps in which it differs from a
/// publisher: a reader with samples on loan is not deleted, and a reader's
/// conditions go with it.
struct SubscriberKind {
  typedef DDS::Subscriber Interface;
  typedef DDS::SubscriberQos Qos;
  typedef DDS::SubscriberListener Listener;
  typedef DDS::DataReader Endpoint;
  typedef DDS::DataReaderQos EndpointQos;
  typedef DDS::DataReaderListener EndpointListener;
  // The wider description type, so that a reader can be created on a content-filtered topic as
  // well as on a plain one.
  typedef DDS::TopicDescription Topic;
  typedef TypedReaderFront Front;
  typedef UntypedDataReader Untyped;
  typedef DataReaderImpl Impl;

  static dds_entity_t create_cyclone_entity(dds_entity_t participant, const dds_qos_t* qos);
  // Gives the plain topic under the description, or null when there is none.
  static TopicImpl* topic_impl(DDS::TopicDescription_ptr topic);
  static const DDS::DataReaderQos& marked_default();
  static DDS::DataReader_ptr make_front(TopicImpl& topic);
  static DDS::TopicDescription_ptr topic_of(DDS::DataReader_ptr reader);
  // Asked of the reader's DataReaderImpl; the publisher's counterpart is a constant false.
  static bool lends_samples(DDS::DataReader_ptr reader);
  // Uses the reader's own delete_contained_entities, so that conditions still attached do not
  // outlive it.
  static void delete_contained(DDS::DataReader_ptr reader);
};

/// Makes and holds data readers.
class SubscriberImpl : public EndpointFactory<SubscriberKind> {
 public:
  SubscriberImpl(DomainParticipantImpl* participant, const DDS::SubscriberQos& qos,
                 DDS::SubscriberListener_ptr listener);

  DDS::DataReader_ptr create_datareader(DDS::TopicDescription_ptr a_topic,
                                        const DDS::DataReaderQos& qos,
                                        DDS::DataReaderListener_ptr a_listener,
                                        DDS::StatusMask mask) override;
  DDS::ReturnCode_t delete_datareader(DDS::DataReader_ptr a_datareader) override;
  DDS::DataReader_ptr lookup_datareader(const char* topic_name) override;
  DDS::ReturnCode_t get_datareaders(DDS::DataReaderSeq& readers, DDS::SampleStateMask sample_states,
                                    DDS::ViewStateMask view_states,
                                    DDS::InstanceStateMask instance_states) override;
  // Returns the subscriber's state without asking Cyclone when it is not usable.
  DDS::ReturnCode_t notify_datareaders() override;
  DDS::ReturnCode_t begin_access() override;
  DDS::ReturnCode_t end_access() override;
  DDS::ReturnCode_t set_default_datareader_qos(const DDS::DataReaderQos& qos) override;
  DDS::ReturnCode_t get_default_datareader_qos(DDS::DataReaderQos& qos) override;
  DDS::ReturnCode_t copy_from_topic_qos(DDS::DataReaderQos& a_datareader_qos,
                                        const DDS::TopicQos& a_topic_qos) override;
};

}  // namespace DCPS
}  // namespace OpenDDS

#endif
