#ifndef DDSLAYER_DDS_DCPS_DATAREADERIMPL_H
#define DDSLAYER_DDS_DCPS_DATAREADERIMPL_H

#include "dds/DCPS/EntityImpl.h"
#include "dds/DCPS/UntypedEntities.h"
#include "dds/DCPS/cyclone/LostSampleWatch.h"
#include "dds/DCPS/cyclone/ReaderCore.h"
#include "dds/DdsDcpsSubscriptionExtC.h"

#include <atomic>
#include <memory>
#include <vector>

namespace OpenDDS {
namespace DCPS {

/// The data reader on Cyclone behind every typed reader: QoS, listener,
/// statuses, read conditions, and the samples (of the topic's type, behind
/// void pointers) that it lends the typed reader.
class DataReaderImpl : public virtual LocalObject<UntypedDataReader>, public virtual EntityImpl {
 public:
  /// Ties the reader to its subscriber, its topic and the typed reader in
  /// front of it (which listeners are given); the subscriber calls this
  /// before it enables the reader.
  DataReaderImpl(DDS::Subscriber_ptr subscriber, DDS::TopicDescription_ptr topic,
                 DDS::DataReader_ptr front, const DDS::DataReaderQos& qos,
                 DDS::DataReaderListener_ptr listener, DDS::StatusMask mask);

  DDS::ReturnCode_t read_samples(const SampleSelection& selection, std::vector<void*>& samples,
                                 DDS::SampleInfoSeq& infos) override;
  DDS::ReturnCode_t read_next_unread(void* sample, bool& valid) override;
  DDS::ReturnCode_t drop_read_samples() override;
  DDS::ReturnCode_t get_key_value(void* key_holder, DDS::InstanceHandle_t handle) override;
  DDS::InstanceHandle_t lookup_instance(const void* instance) override;
  CORBA::Long unread_count() override;
  void return_samples(void* const* samples, CORBA::ULong count) override;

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
  void get_latency_stats(LatencyStatisticsSeq& stats) override;
  void reset_latency_stats() override;
  CORBA::Boolean statistics_enabled() override;
  void statistics_enabled(CORBA::Boolean statistics_enabled) override;

  /// The listener as Cyclone calls it (its callbacks are ours).
  DDS::DataReaderListener_ptr listener_for(DDS::StatusKind kind);
  /// True while samples it lent are not given back: the reader may not be
  /// deleted then.
  bool lends_samples() const;
  /// The typed reader the program holds.
  DDS::DataReader_ptr front() const { return front_; }
  DDS::Entity_ptr front_entity() override { return front_; }

 protected:
  ~DataReaderImpl() override;

 private:
  /// The Cyclone read condition of one of this reader's conditions, 0 if
  /// the condition is not one of them.
  dds_entity_t condition_entity(DDS::ReadCondition_ptr condition);
  /// read_samples through a query condition that filters.
  DDS::ReturnCode_t read_through_query(const SampleSelection& selection, dds_entity_t condition,
                                       std::vector<void*>& samples, DDS::SampleInfoSeq& infos);
  dds_entity_t create_cyclone_entity() override;
  /// Samples lent by one read, and what holds them.
  struct Loan;
  /// Hands out a loan: until it comes back through return_samples the
  /// reader keeps it and itself alive, so a sequence that outlives the
  /// reader's deletion still gives it back.
  void lend(std::unique_ptr<Loan> loan, const std::vector<void*>& samples);
  /// An empty loan for the next read: the one given back last, whose
  /// vectors keep their room (a take per callback allocates nothing for
  /// them), or a new one.
  std::unique_ptr<Loan> empty_loan();

  mutable std::mutex lock_;
  DDS::Subscriber_ptr subscriber_;  // owns this reader
  DDS::DataReader_ptr front_;       // owns this reader too
  DDS::TopicDescription_var topic_;
  DDS::DataReaderQos qos_;
  DDS::DataReaderListener_var listener_;
  DDS::StatusMask listener_mask_ = 0;
  std::vector<DDS::ReadCondition_var> conditions_;
  std::vector<std::unique_ptr<Loan>> loans_;
  /// Given back and emptied, for the next read: exchanged without the lock.
  std::atomic<Loan*> spare_loan_{nullptr};
  std::unique_ptr<Cyclone::ReaderCore> core_;
  std::unique_ptr<Cyclone::LostSampleWatch> lost_watch_;
};

}  // namespace DCPS
}  // namespace OpenDDS

#endif
