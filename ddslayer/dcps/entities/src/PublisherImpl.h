#ifndef DDSLAYER_DCPS_ENTITIES_PUBLISHERIMPL_H
#define DDSLAYER_DCPS_ENTITIES_PUBLISHERIMPL_H

#include "dds/DCPS/EntityImpl.h"

#include <vector>

namespace OpenDDS {
namespace DCPS {

class DomainParticipantImpl;

/// Makes and holds data writers, each made by its topic's type support and
/// enabled here on Cyclone.
class PublisherImpl : public virtual LocalObject<DDS::Publisher>, public virtual EntityImpl {
public:
  PublisherImpl(DomainParticipantImpl* participant, const DDS::PublisherQos& qos,
                DDS::PublisherListener_ptr listener);

  DDS::DataWriter_ptr create_datawriter(DDS::Topic_ptr a_topic, const DDS::DataWriterQos& qos,
                                        DDS::DataWriterListener_ptr a_listener, DDS::StatusMask mask) override;
  DDS::ReturnCode_t delete_datawriter(DDS::DataWriter_ptr a_datawriter) override;
  DDS::DataWriter_ptr lookup_datawriter(const char* topic_name) override;
  DDS::ReturnCode_t delete_contained_entities() override;
  DDS::ReturnCode_t set_qos(const DDS::PublisherQos& qos) override;
  DDS::ReturnCode_t get_qos(DDS::PublisherQos& qos) override;
  DDS::ReturnCode_t set_listener(DDS::PublisherListener_ptr a_listener, DDS::StatusMask mask) override;
  DDS::PublisherListener_ptr get_listener() override;
  DDS::ReturnCode_t suspend_publications() override;
  DDS::ReturnCode_t resume_publications() override;
  DDS::ReturnCode_t begin_coherent_changes() override;
  DDS::ReturnCode_t end_coherent_changes() override;
  DDS::ReturnCode_t wait_for_acknowledgments(const DDS::Duration_t& max_wait) override;
  DDS::DomainParticipant_ptr get_participant() override;
  DDS::ReturnCode_t set_default_datawriter_qos(const DDS::DataWriterQos& qos) override;
  DDS::ReturnCode_t get_default_datawriter_qos(DDS::DataWriterQos& qos) override;
  DDS::ReturnCode_t copy_from_topic_qos(DDS::DataWriterQos& a_datawriter_qos,
                                        const DDS::TopicQos& a_topic_qos) override;

  bool is_empty() const;
  /// True while one of its writers reads or writes the topic.
  bool uses(DDS::TopicDescription_ptr topic) const;

private:
  dds_entity_t create_cyclone_entity() override;

  DomainParticipantImpl* participant_; // owns this publisher
  mutable std::mutex lock_;
  DDS::PublisherQos qos_;
  DDS::PublisherListener_var listener_;
  DDS::DataWriterQos default_writer_qos_;
  /// Each typed writer the program holds, with the writer on Cyclone behind it.
  struct Writer {
    DDS::DataWriter_var front;
    DDS::DataWriter_var back;
  };
  std::vector<Writer> writers_;
};

} // namespace DCPS
} // namespace OpenDDS

#endif
