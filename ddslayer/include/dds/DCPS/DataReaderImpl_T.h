#ifndef DDSLAYER_DDS_DCPS_DATAREADERIMPL_T_H
#define DDSLAYER_DDS_DCPS_DATAREADERIMPL_T_H

#include "dds/DCPS/LocalObject.h"
#include "dds/DCPS/PoolAllocationBase.h"
#include "dds/DCPS/TypeTraits.h"
#include "dds/DCPS/UntypedEntities.h"

#include <vector>

namespace OpenDDS {
namespace DCPS {

/// The typed reader of topic type T. Until its subscriber enables it (hands
/// it the untyped reader on the DDS engine) every operation answers
/// RETCODE_NOT_ENABLED, a nil reference, HANDLE_NIL or no status; from then
/// on each forwards to the untyped reader. A read into a sequence of
/// maximum 0 lends it the untyped reader's samples; any other sequence gets
/// copies.
template <typename T>
class DataReaderImpl_T
  : public virtual LocalObject<typename DDSTraits<T>::DataReaderType>,
    public PoolAllocationBase,
    public TypedReaderFront {
public:
  typedef TAO::DCPS::ZeroCopyDataSeq<T, 20> SampleSeq;

  /// The subscriber enabling this reader gives it the untyped reader.
  void enable_with(UntypedDataReader_ptr untyped) override { untyped_ = UntypedDataReader::_duplicate(untyped); }

  // Entity
  DDS::ReturnCode_t enable() override { return untyped_ ? untyped_->enable() : DDS::RETCODE_NOT_ENABLED; }
  DDS::StatusCondition_ptr get_statuscondition() override
  {
    return untyped_ ? untyped_->get_statuscondition() : nullptr;
  }
  DDS::StatusMask get_status_changes() override { return untyped_ ? untyped_->get_status_changes() : 0; }
  DDS::InstanceHandle_t get_instance_handle() override
  {
    return untyped_ ? untyped_->get_instance_handle() : DDS::HANDLE_NIL;
  }

  // DataReader
  DDS::ReadCondition_ptr create_readcondition(DDS::SampleStateMask sample_states,
                                              DDS::ViewStateMask view_states,
                                              DDS::InstanceStateMask instance_states) override
  {
    return untyped_ ? untyped_->create_readcondition(sample_states, view_states, instance_states) : nullptr;
  }
  DDS::QueryCondition_ptr create_querycondition(DDS::SampleStateMask sample_states,
                                                DDS::ViewStateMask view_states,
                                                DDS::InstanceStateMask instance_states,
                                                const char* query_expression,
                                                const DDS::StringSeq& query_parameters) override
  {
    return untyped_ ? untyped_->create_querycondition(sample_states, view_states, instance_states,
                                                      query_expression, query_parameters)
                    : nullptr;
  }
  DDS::ReturnCode_t delete_readcondition(DDS::ReadCondition_ptr a_condition) override
  {
    return untyped_ ? untyped_->delete_readcondition(a_condition) : DDS::RETCODE_NOT_ENABLED;
  }
  DDS::ReturnCode_t delete_contained_entities() override
  {
    return untyped_ ? untyped_->delete_contained_entities() : DDS::RETCODE_NOT_ENABLED;
  }
  DDS::ReturnCode_t set_qos(const DDS::DataReaderQos& qos) override
  {
    return untyped_ ? untyped_->set_qos(qos) : DDS::RETCODE_NOT_ENABLED;
  }
  DDS::ReturnCode_t get_qos(DDS::DataReaderQos& qos) override
  {
    return untyped_ ? untyped_->get_qos(qos) : DDS::RETCODE_NOT_ENABLED;
  }
  DDS::ReturnCode_t set_listener(DDS::DataReaderListener_ptr a_listener, DDS::StatusMask mask) override
  {
    return untyped_ ? untyped_->set_listener(a_listener, mask) : DDS::RETCODE_NOT_ENABLED;
  }
  DDS::DataReaderListener_ptr get_listener() override { return untyped_ ? untyped_->get_listener() : nullptr; }
  DDS::TopicDescription_ptr get_topicdescription() override
  {
    return untyped_ ? untyped_->get_topicdescription() : nullptr;
  }
  DDS::Subscriber_ptr get_subscriber() override { return untyped_ ? untyped_->get_subscriber() : nullptr; }
  DDS::ReturnCode_t get_sample_rejected_status(DDS::SampleRejectedStatus& status) override
  {
    return untyped_ ? untyped_->get_sample_rejected_status(status) : DDS::RETCODE_NOT_ENABLED;
  }
  DDS::ReturnCode_t get_liveliness_changed_status(DDS::LivelinessChangedStatus& status) override
  {
    return untyped_ ? untyped_->get_liveliness_changed_status(status) : DDS::RETCODE_NOT_ENABLED;
  }
  DDS::ReturnCode_t get_requested_deadline_missed_status(DDS::RequestedDeadlineMissedStatus& status) override
  {
    return untyped_ ? untyped_->get_requested_deadline_missed_status(status) : DDS::RETCODE_NOT_ENABLED;
  }
  DDS::ReturnCode_t get_requested_incompatible_qos_status(DDS::RequestedIncompatibleQosStatus& status) override
  {
    return untyped_ ? untyped_->get_requested_incompatible_qos_status(status) : DDS::RETCODE_NOT_ENABLED;
  }
  DDS::ReturnCode_t get_subscription_matched_status(DDS::SubscriptionMatchedStatus& status) override
  {
    return untyped_ ? untyped_->get_subscription_matched_status(status) : DDS::RETCODE_NOT_ENABLED;
  }
  DDS::ReturnCode_t get_sample_lost_status(DDS::SampleLostStatus& status) override
  {
    return untyped_ ? untyped_->get_sample_lost_status(status) : DDS::RETCODE_NOT_ENABLED;
  }
  DDS::ReturnCode_t wait_for_historical_data(const DDS::Duration_t& max_wait) override
  {
    return untyped_ ? untyped_->wait_for_historical_data(max_wait) : DDS::RETCODE_NOT_ENABLED;
  }
  DDS::ReturnCode_t get_matched_publications(DDS::InstanceHandleSeq& publication_handles) override
  {
    return untyped_ ? untyped_->get_matched_publications(publication_handles) : DDS::RETCODE_NOT_ENABLED;
  }
  DDS::ReturnCode_t get_matched_publication_data(DDS::PublicationBuiltinTopicData& publication_data,
                                                 DDS::InstanceHandle_t publication_handle) override
  {
    return untyped_ ? untyped_->get_matched_publication_data(publication_data, publication_handle)
                    : DDS::RETCODE_NOT_ENABLED;
  }

  // DataReaderEx
  void get_latency_stats(LatencyStatisticsSeq& stats) override
  {
    if (untyped_) {
      untyped_->get_latency_stats(stats);
    } else {
      stats.length(0);
    }
  }
  void reset_latency_stats() override
  {
    if (untyped_) {
      untyped_->reset_latency_stats();
    }
  }
  CORBA::Boolean statistics_enabled() override { return untyped_ ? untyped_->statistics_enabled() : false; }
  void statistics_enabled(CORBA::Boolean statistics_enabled) override
  {
    if (untyped_) {
      untyped_->statistics_enabled(statistics_enabled);
    }
  }

  // The typed operations
  DDS::ReturnCode_t read(SampleSeq& received_data, DDS::SampleInfoSeq& info_seq, CORBA::Long max_samples,
                         DDS::SampleStateMask sample_states, DDS::ViewStateMask view_states,
                         DDS::InstanceStateMask instance_states) override
  {
    return select(received_data, info_seq, {false, max_samples, sample_states, view_states, instance_states,
                                            nullptr, SampleSelection::ANY_INSTANCE, DDS::HANDLE_NIL});
  }
  DDS::ReturnCode_t take(SampleSeq& received_data, DDS::SampleInfoSeq& info_seq, CORBA::Long max_samples,
                         DDS::SampleStateMask sample_states, DDS::ViewStateMask view_states,
                         DDS::InstanceStateMask instance_states) override
  {
    return select(received_data, info_seq, {true, max_samples, sample_states, view_states, instance_states,
                                            nullptr, SampleSelection::ANY_INSTANCE, DDS::HANDLE_NIL});
  }
  DDS::ReturnCode_t read_w_condition(SampleSeq& received_data, DDS::SampleInfoSeq& info_seq,
                                     CORBA::Long max_samples, DDS::ReadCondition_ptr condition) override
  {
    return select(received_data, info_seq, by_condition(false, max_samples, condition,
                                                         SampleSelection::ANY_INSTANCE, DDS::HANDLE_NIL));
  }
  DDS::ReturnCode_t take_w_condition(SampleSeq& received_data, DDS::SampleInfoSeq& info_seq,
                                     CORBA::Long max_samples, DDS::ReadCondition_ptr condition) override
  {
    return select(received_data, info_seq, by_condition(true, max_samples, condition,
                                                         SampleSelection::ANY_INSTANCE, DDS::HANDLE_NIL));
  }
  DDS::ReturnCode_t read_next_sample(T& received_data, DDS::SampleInfo& sample_info) override
  {
    return next_sample(false, received_data, sample_info);
  }
  DDS::ReturnCode_t take_next_sample(T& received_data, DDS::SampleInfo& sample_info) override
  {
    return next_sample(true, received_data, sample_info);
  }
  DDS::ReturnCode_t read_instance(SampleSeq& received_data, DDS::SampleInfoSeq& info_seq,
                                  CORBA::Long max_samples, DDS::InstanceHandle_t a_handle,
                                  DDS::SampleStateMask sample_states, DDS::ViewStateMask view_states,
                                  DDS::InstanceStateMask instance_states) override
  {
    return select(received_data, info_seq, {false, max_samples, sample_states, view_states, instance_states,
                                            nullptr, SampleSelection::THIS_INSTANCE, a_handle});
  }
  DDS::ReturnCode_t take_instance(SampleSeq& received_data, DDS::SampleInfoSeq& info_seq,
                                  CORBA::Long max_samples, DDS::InstanceHandle_t a_handle,
                                  DDS::SampleStateMask sample_states, DDS::ViewStateMask view_states,
                                  DDS::InstanceStateMask instance_states) override
  {
    return select(received_data, info_seq, {true, max_samples, sample_states, view_states, instance_states,
                                            nullptr, SampleSelection::THIS_INSTANCE, a_handle});
  }
  DDS::ReturnCode_t read_instance_w_condition(SampleSeq& received_data, DDS::SampleInfoSeq& info_seq,
                                              CORBA::Long max_samples, DDS::InstanceHandle_t a_handle,
                                              DDS::ReadCondition_ptr condition) override
  {
    return select(received_data, info_seq, by_condition(false, max_samples, condition,
                                                         SampleSelection::THIS_INSTANCE, a_handle));
  }
  DDS::ReturnCode_t take_instance_w_condition(SampleSeq& received_data, DDS::SampleInfoSeq& info_seq,
                                              CORBA::Long max_samples, DDS::InstanceHandle_t a_handle,
                                              DDS::ReadCondition_ptr condition) override
  {
    return select(received_data, info_seq, by_condition(true, max_samples, condition,
                                                         SampleSelection::THIS_INSTANCE, a_handle));
  }
  DDS::ReturnCode_t read_next_instance(SampleSeq& received_data, DDS::SampleInfoSeq& info_seq,
                                       CORBA::Long max_samples, DDS::InstanceHandle_t a_handle,
                                       DDS::SampleStateMask sample_states, DDS::ViewStateMask view_states,
                                       DDS::InstanceStateMask instance_states) override
  {
    return select(received_data, info_seq, {false, max_samples, sample_states, view_states, instance_states,
                                            nullptr, SampleSelection::NEXT_INSTANCE, a_handle});
  }
  DDS::ReturnCode_t take_next_instance(SampleSeq& received_data, DDS::SampleInfoSeq& info_seq,
                                       CORBA::Long max_samples, DDS::InstanceHandle_t a_handle,
                                       DDS::SampleStateMask sample_states, DDS::ViewStateMask view_states,
                                       DDS::InstanceStateMask instance_states) override
  {
    return select(received_data, info_seq, {true, max_samples, sample_states, view_states, instance_states,
                                            nullptr, SampleSelection::NEXT_INSTANCE, a_handle});
  }
  DDS::ReturnCode_t read_next_instance_w_condition(SampleSeq& received_data, DDS::SampleInfoSeq& info_seq,
                                                   CORBA::Long max_samples, DDS::InstanceHandle_t a_handle,
                                                   DDS::ReadCondition_ptr condition) override
  {
    return select(received_data, info_seq, by_condition(false, max_samples, condition,
                                                         SampleSelection::NEXT_INSTANCE, a_handle));
  }
  DDS::ReturnCode_t take_next_instance_w_condition(SampleSeq& received_data, DDS::SampleInfoSeq& info_seq,
                                                   CORBA::Long max_samples, DDS::InstanceHandle_t a_handle,
                                                   DDS::ReadCondition_ptr condition) override
  {
    return select(received_data, info_seq, by_condition(true, max_samples, condition,
                                                         SampleSelection::NEXT_INSTANCE, a_handle));
  }
  DDS::ReturnCode_t return_loan(SampleSeq& received_data, DDS::SampleInfoSeq& info_seq) override
  {
    if (!untyped_) {
      return DDS::RETCODE_NOT_ENABLED;
    }
    received_data.return_loan();
    info_seq.length(0);
    return DDS::RETCODE_OK;
  }
  DDS::ReturnCode_t get_key_value(T& key_holder, DDS::InstanceHandle_t handle) override
  {
    return untyped_ ? untyped_->get_key_value(&key_holder, handle) : DDS::RETCODE_NOT_ENABLED;
  }
  /// Reads the oldest sample not read yet, of any instance state, and marks
  /// it read; `valid` tells whether it carried data (an instance change
  /// carries none), and only then is received_data set. The sample and its
  /// instance stay in the reader until drop_read_samples: a receiver that
  /// drops them before it waits for the next sample gives back each message's
  /// instance after the message, not on the way to it.
  DDS::ReturnCode_t read_next_unread(T& received_data, bool& valid)
  {
    return untyped_ ? untyped_->read_next_unread(&received_data, valid) : DDS::RETCODE_NOT_ENABLED;
  }
  /// Takes and drops every sample read already.
  DDS::ReturnCode_t drop_read_samples() { return untyped_ ? untyped_->drop_read_samples() : DDS::RETCODE_NOT_ENABLED; }
  DDS::InstanceHandle_t lookup_instance(const T& instance) override
  {
    return untyped_ ? untyped_->lookup_instance(&instance) : DDS::HANDLE_NIL;
  }
  CORBA::Long unread_count() override { return untyped_ ? untyped_->unread_count() : 0; }

private:
  static SampleSelection by_condition(bool take, CORBA::Long max_samples, DDS::ReadCondition_ptr condition,
                                      SampleSelection::Instances instances, DDS::InstanceHandle_t handle)
  {
    return {take, max_samples, 0, 0, 0, condition, instances, handle};
  }

  /// Reads or takes what selection names into received_data: on loan into a
  /// sequence of maximum 0, as copies (at most its maximum) into any other.
  DDS::ReturnCode_t select(SampleSeq& received_data, DDS::SampleInfoSeq& info_seq, SampleSelection selection)
  {
    if (!untyped_) {
      return DDS::RETCODE_NOT_ENABLED;
    }
    const CORBA::Long room = static_cast<CORBA::Long>(received_data.maximum());
    if (room > 0 && (selection.max_samples == DDS::LENGTH_UNLIMITED || selection.max_samples > room)) {
      selection.max_samples = room;
    }
    std::vector<void*> samples;
    const DDS::ReturnCode_t result = untyped_->read_samples(selection, samples, info_seq);
    if (result != DDS::RETCODE_OK) {
      return result;
    }
    const CORBA::ULong count = static_cast<CORBA::ULong>(samples.size());
    std::vector<T*> typed(count);
    for (CORBA::ULong i = 0; i < count; ++i) {
      typed[i] = static_cast<T*>(samples[i]);
    }
    if (room == 0) {
      received_data.loan(untyped_.in(), typed.data(), count);
      return DDS::RETCODE_OK;
    }
    received_data.length(count);
    for (CORBA::ULong i = 0; i < count; ++i) {
      received_data[i] = *typed[i];
    }
    untyped_->return_samples(samples.data(), count);
    return DDS::RETCODE_OK;
  }

  DDS::ReturnCode_t next_sample(bool take, T& received_data, DDS::SampleInfo& sample_info)
  {
    if (!untyped_) {
      return DDS::RETCODE_NOT_ENABLED;
    }
    std::vector<void*> samples;
    DDS::SampleInfoSeq infos;
    const SampleSelection selection = {take, 1, DDS::NOT_READ_SAMPLE_STATE, DDS::ANY_VIEW_STATE,
                                       DDS::ANY_INSTANCE_STATE, nullptr, SampleSelection::ANY_INSTANCE,
                                       DDS::HANDLE_NIL};
    const DDS::ReturnCode_t result = untyped_->read_samples(selection, samples, infos);
    if (result != DDS::RETCODE_OK) {
      return result;
    }
    if (!samples.empty()) {
      received_data = *static_cast<T*>(samples[0]);
      sample_info = infos[0];
    }
    untyped_->return_samples(samples.data(), static_cast<CORBA::ULong>(samples.size()));
    return samples.empty() ? DDS::RETCODE_NO_DATA : DDS::RETCODE_OK;
  }

  UntypedDataReader_var untyped_;
};

} // namespace DCPS
} // namespace OpenDDS

#endif
