/*
 * Declares the publisher side of the entity layer. PublisherKind is a traits type: it supplies
 * EndpointFactory with the DDS types and the static steps for making data writers. PublisherImpl
 * derives from that instantiation and exposes the DDS publisher operations on top of it. It adds
 * no fields of its own, so whatever it holds lives in the base.
 */
#ifndef DDSLAYER_DCPS_ENTITIES_PUBLISHERIMPL_H
#define DDSLAYER_DCPS_ENTITIES_PUBLISHERIMPL_H

#include "EndpointFactory.h"

namespace OpenDDS {
namespace DCPS {

class DataWriterImpl;

/// The types of a publisher and the steps in which it differs from a
/// subscriber.
struct PublisherKind {
  typedef DDS::Publisher Interface;
  typedef DDS::PublisherQos Qos;
  typedef DDS::PublisherListener Listener;
  typedef DDS::DataWriter Endpoint;
  typedef DDS::DataWriterQos EndpointQos;
  typedef DDS::DataWriterListener EndpointListener;
  // DDS::Topic, where SubscriberKind takes the wider DDS::TopicDescription: a writer cannot be
  // created on a content-filtered topic.
  typedef DDS::Topic Topic;
  typedef TypedWriterFront Front;
  typedef UntypedDataWriter Untyped;
  typedef DataWriterImpl Impl;

  static dds_entity_t create_cyclone_entity(dds_entity_t participant, const dds_qos_t* qos);
  static TopicImpl* topic_impl(DDS::Topic_ptr topic);
  static const DDS::DataWriterQos& marked_default();
  static DDS::DataWriter_ptr make_front(TopicImpl& topic);
  static DDS::TopicDescription_ptr topic_of(DDS::DataWriter_ptr writer);
  // A constant false: a loan of samples can hold back the deletion of a reader, but not of a
  // writer.
  static bool lends_samples(DDS::DataWriter_ptr) { return false; }
  // Empty counterpart of the subscriber's step, which clears the conditions a reader holds; a
  // writer contains none to clear.
  static void delete_contained(DDS::DataWriter_ptr) {}
};

/// Makes and holds data writers.
class PublisherImpl : public EndpointFactory<PublisherKind> {
 public:
  PublisherImpl(DomainParticipantImpl* participant, const DDS::PublisherQos& qos,
                DDS::PublisherListener_ptr listener);

  DDS::DataWriter_ptr create_datawriter(DDS::Topic_ptr a_topic, const DDS::DataWriterQos& qos,
                                        DDS::DataWriterListener_ptr a_listener,
                                        DDS::StatusMask mask) override;
  DDS::ReturnCode_t delete_datawriter(DDS::DataWriter_ptr a_datawriter) override;
  DDS::DataWriter_ptr lookup_datawriter(const char* topic_name) override;
  DDS::ReturnCode_t suspend_publications() override;
  DDS::ReturnCode_t resume_publications() override;
  DDS::ReturnCode_t begin_coherent_changes() override;
  DDS::ReturnCode_t end_coherent_changes() override;
  DDS::ReturnCode_t wait_for_acknowledgments(const DDS::Duration_t& max_wait) override;
  DDS::ReturnCode_t set_default_datawriter_qos(const DDS::DataWriterQos& qos) override;
  DDS::ReturnCode_t get_default_datawriter_qos(DDS::DataWriterQos& qos) override;
  DDS::ReturnCode_t copy_from_topic_qos(DDS::DataWriterQos& a_datawriter_qos,
                                        const DDS::TopicQos& a_topic_qos) override;
};

}  // namespace DCPS
}  // namespace OpenDDS

#endif
