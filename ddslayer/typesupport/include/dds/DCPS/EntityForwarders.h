#ifndef DDSLAYER_DDS_DCPS_ENTITYFORWARDERS_H
#define DDSLAYER_DDS_DCPS_ENTITYFORWARDERS_H

// The operations of a typed writer or reader that do not name its topic
// type, written once for every type: until its publisher or subscriber
// enables it (hands it the untyped entity on the DDS engine) each answers
// RETCODE_NOT_ENABLED, a nil reference, HANDLE_NIL or no status; from then
// on each forwards to the untyped entity. That holds for the message
// writer and reader operations too.

#include "dds/DCPS/Export.h"
#include "dds/DCPS/MessageEntities.h"
#include "dds/DCPS/UntypedEntities.h"

#include <vector>

namespace OpenDDS {
namespace DCPS {

// The Entity operations are written in each class: a common base would
// add a pointer to every typed writer and reader, and tables to every type.
class DDSLAYER_EXPORT DataWriterForwarder : public virtual DDS::DataWriter,
                                            public TypedWriterFront,
                                            public MessageWriter {
 public:
  /// The publisher enabling this writer gives it the untyped writer.
  void enable_with(UntypedDataWriter_ptr untyped) override;

  DDS::ReturnCode_t enable() override;
  DDS::StatusCondition_ptr get_statuscondition() override;
  DDS::StatusMask get_status_changes() override;
  DDS::InstanceHandle_t get_instance_handle() override;
  DDS::ReturnCode_t set_qos(const DDS::DataWriterQos& qos) override;
  DDS::ReturnCode_t get_qos(DDS::DataWriterQos& qos) override;
  DDS::ReturnCode_t set_listener(DDS::DataWriterListener_ptr a_listener,
                                 DDS::StatusMask mask) override;
  DDS::DataWriterListener_ptr get_listener() override;
  DDS::Topic_ptr get_topic() override;
  DDS::Publisher_ptr get_publisher() override;
  DDS::ReturnCode_t wait_for_acknowledgments(const DDS::Duration_t& max_wait) override;
  DDS::ReturnCode_t get_liveliness_lost_status(DDS::LivelinessLostStatus& status) override;
  DDS::ReturnCode_t get_offered_deadline_missed_status(
      DDS::OfferedDeadlineMissedStatus& status) override;
  DDS::ReturnCode_t get_offered_incompatible_qos_status(
      DDS::OfferedIncompatibleQosStatus& status) override;
  DDS::ReturnCode_t get_publication_matched_status(DDS::PublicationMatchedStatus& status) override;
  DDS::ReturnCode_t assert_liveliness() override;
  DDS::ReturnCode_t get_matched_subscriptions(
      DDS::InstanceHandleSeq& subscription_handles) override;
  DDS::ReturnCode_t get_matched_subscription_data(
      DDS::SubscriptionBuiltinTopicData& subscription_data,
      DDS::InstanceHandle_t subscription_handle) override;

  // MessageWriter (message_type is the typed writer's)
  DDS::ReturnCode_t write_message(const void* message) override;
  DDS::ReturnCode_t unregister_message(const void* message) override;
  DDS::ReturnCode_t write_and_unregister(const void* message) override;

 protected:
  ~DataWriterForwarder() override = default;

  UntypedDataWriter_var untyped_;
};

class DDSLAYER_EXPORT DataReaderForwarder : public virtual DataReaderEx,
                                            public TypedReaderFront,
                                            public MessageReader {
 public:
  /// The subscriber enabling this reader gives it the untyped reader.
  void enable_with(UntypedDataReader_ptr untyped) override;

  DDS::ReturnCode_t enable() override;
  DDS::StatusCondition_ptr get_statuscondition() override;
  DDS::StatusMask get_status_changes() override;
  DDS::InstanceHandle_t get_instance_handle() override;
  DDS::ReadCondition_ptr create_readcondition(DDS::SampleStateMask sample_states,
                                              DDS::ViewStateMask view_states,
                                              DDS::InstanceStateMask instance_states) override;
  DDS::QueryCondition_ptr create_querycondition(DDS::SampleStateMask sample_states,
                                                DDS::ViewStateMask view_states,
                                                DDS::InstanceStateMask instance_states,
                                                const char* query_expression,
                                                const DDS::StringSeq& query_parameters) override;
  DDS::ReturnCode_t delete_readcondition(DDS::ReadCondition_ptr a_condition) override;
  DDS::ReturnCode_t delete_contained_entities() override;
  DDS::ReturnCode_t set_qos(const DDS::DataReaderQos& qos) override;
  DDS::ReturnCode_t get_qos(DDS::DataReaderQos& qos) override;
  DDS::ReturnCode_t set_listener(DDS::DataReaderListener_ptr a_listener,
                                 DDS::StatusMask mask) override;
  DDS::DataReaderListener_ptr get_listener() override;
  DDS::TopicDescription_ptr get_topicdescription() override;
  DDS::Subscriber_ptr get_subscriber() override;
  DDS::ReturnCode_t get_sample_rejected_status(DDS::SampleRejectedStatus& status) override;
  DDS::ReturnCode_t get_liveliness_changed_status(DDS::LivelinessChangedStatus& status) override;
  DDS::ReturnCode_t get_requested_deadline_missed_status(
      DDS::RequestedDeadlineMissedStatus& status) override;
  DDS::ReturnCode_t get_requested_incompatible_qos_status(
      DDS::RequestedIncompatibleQosStatus& status) override;
  DDS::ReturnCode_t get_subscription_matched_status(
      DDS::SubscriptionMatchedStatus& status) override;
  DDS::ReturnCode_t get_sample_lost_status(DDS::SampleLostStatus& status) override;
  DDS::ReturnCode_t wait_for_historical_data(const DDS::Duration_t& max_wait) override;
  DDS::ReturnCode_t get_matched_publications(DDS::InstanceHandleSeq& publication_handles) override;
  DDS::ReturnCode_t get_matched_publication_data(DDS::PublicationBuiltinTopicData& publication_data,
                                                 DDS::InstanceHandle_t publication_handle) override;

  // DataReaderEx
  void get_latency_stats(LatencyStatisticsSeq& stats) override;
  void reset_latency_stats() override;
  CORBA::Boolean statistics_enabled() override;
  void statistics_enabled(CORBA::Boolean statistics_enabled) override;

  // MessageReader (message_type is the typed reader's)
  DDS::ReturnCode_t read_next_unread(void* message, bool& valid) override;
  DDS::ReturnCode_t drop_read_samples() override;
  CORBA::Long unread_count() override;

 protected:
  ~DataReaderForwarder() override = default;

  /// Reads or takes what selection names into samples, at most room of
  /// them when room is more than 0 (a sequence with room for copies). The
  /// samples are lent until given back through untyped_->return_samples.
  DDS::ReturnCode_t read_selected(SampleSelection selection, CORBA::Long room,
                                  std::vector<void*>& samples, DDS::SampleInfoSeq& info_seq);

  UntypedDataReader_var untyped_;
};

}  // namespace DCPS
}  // namespace OpenDDS

#endif
