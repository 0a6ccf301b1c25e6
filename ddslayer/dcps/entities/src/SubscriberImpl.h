#ifndef DDSLAYER_DCPS_ENTITIES_SUBSCRIBERIMPL_H
#define DDSLAYER_DCPS_ENTITIES_SUBSCRIBERIMPL_H

#include "dds/DCPS/EntityImpl.h"

#include <vector>

namespace OpenDDS {
namespace DCPS {

class DataReaderImpl;
class DomainParticipantImpl;

/// Makes and holds data readers, each made by its topic's type support and
/// enabled here on Cyclone.
class SubscriberImpl : public virtual LocalObject<DDS::Subscriber>, public virtual EntityImpl {
public:
  SubscriberImpl(DomainParticipantImpl* participant, const DDS::SubscriberQos& qos,
                DDS::SubscriberListener_ptr listener);

  DDS::DataReader_ptr create_datareader(DDS::TopicDescription_ptr a_topic, const DDS::DataReaderQos& qos,
                                        DDS::DataReaderListener_ptr a_listener, DDS::StatusMask mask) override;
  DDS::ReturnCode_t delete_datareader(DDS::DataReader_ptr a_datareader) override;
  DDS::ReturnCode_t delete_contained_entities() override;
  DDS::DataReader_ptr lookup_datareader(const char* topic_name) override;
  DDS::ReturnCode_t get_datareaders(DDS::DataReaderSeq& readers, DDS::SampleStateMask sample_states,
                                    DDS::ViewStateMask view_states, DDS::InstanceStateMask instance_states) override;
  DDS::ReturnCode_t notify_datareaders() override;
  DDS::ReturnCode_t set_qos(const DDS::SubscriberQos& qos) override;
  DDS::ReturnCode_t get_qos(DDS::SubscriberQos& qos) override;
  DDS::ReturnCode_t set_listener(DDS::SubscriberListener_ptr a_listener, DDS::StatusMask mask) override;
  DDS::SubscriberListener_ptr get_listener() override;
  DDS::ReturnCode_t begin_access() override;
  DDS::ReturnCode_t end_access() override;
  DDS::DomainParticipant_ptr get_participant() override;
  DDS::ReturnCode_t set_default_datareader_qos(const DDS::DataReaderQos& qos) override;
  DDS::ReturnCode_t get_default_datareader_qos(DDS::DataReaderQos& qos) override;
  DDS::ReturnCode_t copy_from_topic_qos(DDS::DataReaderQos& a_datareader_qos,
                                        const DDS::TopicQos& a_topic_qos) override;

  bool is_empty() const;
  /// True while one of its readers has lent samples not given back.
  bool lends_samples() const;
  /// Deletes every reader, lent samples or not (the sequences that hold
  /// them keep their reader alive until they give them back).
  void tear_down();
  /// True while one of its readers reads or writes the topic.
  bool uses(DDS::TopicDescription_ptr topic) const;

private:
  dds_entity_t create_cyclone_entity() override;

  DomainParticipantImpl* participant_; // owns this publisher
  mutable std::mutex lock_;
  DDS::SubscriberQos qos_;
  DDS::SubscriberListener_var listener_;
  DDS::DataReaderQos default_reader_qos_;
  /// Each typed reader the program holds, with the reader on Cyclone behind it.
  struct Reader {
    DDS::DataReader_var front;
    DDS::DataReader_var back;
  };
  static DataReaderImpl* reader_impl(const Reader& reader);

  std::vector<Reader> readers_;
};

} // namespace DCPS
} // namespace OpenDDS

#endif
