#ifndef DDSLAYER_DDS_DCPS_DATAREADERIMPL_T_H
#define DDSLAYER_DDS_DCPS_DATAREADERIMPL_T_H

#include "dds/DCPS/EntityForwarders.h"
#include "dds/DCPS/LocalObject.h"
#include "dds/DCPS/PoolAllocationBase.h"
#include "dds/DCPS/TypeTraits.h"

#include <utility>
#include <vector>

namespace OpenDDS {
namespace DCPS {

/// The typed reader of topic type T: the operations that name T, which
/// forward as those of DataReaderForwarder do. A read into a sequence of
/// maximum 0 lends it the untyped reader's samples; any other sequence gets
/// copies.
template <typename T>
class DataReaderImpl_T : public virtual LocalObject<typename DDSTraits<T>::DataReaderType>,
                         public PoolAllocationBase,
                         public DataReaderForwarder {
 public:
  typedef TAO::DCPS::ZeroCopyDataSeq<T, 20> SampleSeq;

  // The typed operations
  DDS::ReturnCode_t read(SampleSeq& received_data, DDS::SampleInfoSeq& info_seq,
                         CORBA::Long max_samples, DDS::SampleStateMask sample_states,
                         DDS::ViewStateMask view_states,
                         DDS::InstanceStateMask instance_states) override {
    return select(received_data, info_seq,
                  {false, max_samples, sample_states, view_states, instance_states, nullptr,
                   SampleSelection::ANY_INSTANCE, DDS::HANDLE_NIL});
  }
  DDS::ReturnCode_t take(SampleSeq& received_data, DDS::SampleInfoSeq& info_seq,
                         CORBA::Long max_samples, DDS::SampleStateMask sample_states,
                         DDS::ViewStateMask view_states,
                         DDS::InstanceStateMask instance_states) override {
    return select(received_data, info_seq,
                  {true, max_samples, sample_states, view_states, instance_states, nullptr,
                   SampleSelection::ANY_INSTANCE, DDS::HANDLE_NIL});
  }
  DDS::ReturnCode_t read_w_condition(SampleSeq& received_data, DDS::SampleInfoSeq& info_seq,
                                     CORBA::Long max_samples,
                                     DDS::ReadCondition_ptr condition) override {
    return select(received_data, info_seq,
                  by_condition(false, max_samples, condition, SampleSelection::ANY_INSTANCE,
                               DDS::HANDLE_NIL));
  }
  DDS::ReturnCode_t take_w_condition(SampleSeq& received_data, DDS::SampleInfoSeq& info_seq,
                                     CORBA::Long max_samples,
                                     DDS::ReadCondition_ptr condition) override {
    return select(
        received_data, info_seq,
        by_condition(true, max_samples, condition, SampleSelection::ANY_INSTANCE, DDS::HANDLE_NIL));
  }
  DDS::ReturnCode_t read_next_sample(T& received_data, DDS::SampleInfo& sample_info) override {
    return next_sample(false, received_data, sample_info);
  }
  DDS::ReturnCode_t take_next_sample(T& received_data, DDS::SampleInfo& sample_info) override {
    return next_sample(true, received_data, sample_info);
  }
  DDS::ReturnCode_t read_instance(SampleSeq& received_data, DDS::SampleInfoSeq& info_seq,
                                  CORBA::Long max_samples, DDS::InstanceHandle_t a_handle,
                                  DDS::SampleStateMask sample_states,
                                  DDS::ViewStateMask view_states,
                                  DDS::InstanceStateMask instance_states) override {
    return select(received_data, info_seq,
                  {false, max_samples, sample_states, view_states, instance_states, nullptr,
                   SampleSelection::THIS_INSTANCE, a_handle});
  }
  DDS::ReturnCode_t take_instance(SampleSeq& received_data, DDS::SampleInfoSeq& info_seq,
                                  CORBA::Long max_samples, DDS::InstanceHandle_t a_handle,
                                  DDS::SampleStateMask sample_states,
                                  DDS::ViewStateMask view_states,
                                  DDS::InstanceStateMask instance_states) override {
    return select(received_data, info_seq,
                  {true, max_samples, sample_states, view_states, instance_states, nullptr,
                   SampleSelection::THIS_INSTANCE, a_handle});
  }
  DDS::ReturnCode_t read_instance_w_condition(SampleSeq& received_data,
                                              DDS::SampleInfoSeq& info_seq, CORBA::Long max_samples,
                                              DDS::InstanceHandle_t a_handle,
                                              DDS::ReadCondition_ptr condition) override {
    return select(
        received_data, info_seq,
        by_condition(false, max_samples, condition, SampleSelection::THIS_INSTANCE, a_handle));
  }
  DDS::ReturnCode_t take_instance_w_condition(SampleSeq& received_data,
                                              DDS::SampleInfoSeq& info_seq, CORBA::Long max_samples,
                                              DDS::InstanceHandle_t a_handle,
                                              DDS::ReadCondition_ptr condition) override {
    return select(
        received_data, info_seq,
        by_condition(true, max_samples, condition, SampleSelection::THIS_INSTANCE, a_handle));
  }
  DDS::ReturnCode_t read_next_instance(SampleSeq& received_data, DDS::SampleInfoSeq& info_seq,
                                       CORBA::Long max_samples, DDS::InstanceHandle_t a_handle,
                                       DDS::SampleStateMask sample_states,
                                       DDS::ViewStateMask view_states,
                                       DDS::InstanceStateMask instance_states) override {
    return select(received_data, info_seq,
                  {false, max_samples, sample_states, view_states, instance_states, nullptr,
                   SampleSelection::NEXT_INSTANCE, a_handle});
  }
  DDS::ReturnCode_t take_next_instance(SampleSeq& received_data, DDS::SampleInfoSeq& info_seq,
                                       CORBA::Long max_samples, DDS::InstanceHandle_t a_handle,
                                       DDS::SampleStateMask sample_states,
                                       DDS::ViewStateMask view_states,
                                       DDS::InstanceStateMask instance_states) override {
    return select(received_data, info_seq,
                  {true, max_samples, sample_states, view_states, instance_states, nullptr,
                   SampleSelection::NEXT_INSTANCE, a_handle});
  }
  DDS::ReturnCode_t read_next_instance_w_condition(SampleSeq& received_data,
                                                   DDS::SampleInfoSeq& info_seq,
                                                   CORBA::Long max_samples,
                                                   DDS::InstanceHandle_t a_handle,
                                                   DDS::ReadCondition_ptr condition) override {
    return select(
        received_data, info_seq,
        by_condition(false, max_samples, condition, SampleSelection::NEXT_INSTANCE, a_handle));
  }
  DDS::ReturnCode_t take_next_instance_w_condition(SampleSeq& received_data,
                                                   DDS::SampleInfoSeq& info_seq,
                                                   CORBA::Long max_samples,
                                                   DDS::InstanceHandle_t a_handle,
                                                   DDS::ReadCondition_ptr condition) override {
    return select(
        received_data, info_seq,
        by_condition(true, max_samples, condition, SampleSelection::NEXT_INSTANCE, a_handle));
  }
  DDS::ReturnCode_t return_loan(SampleSeq& received_data, DDS::SampleInfoSeq& info_seq) override {
    if (!untyped_) {
      return DDS::RETCODE_NOT_ENABLED;
    }
    received_data.return_loan();
    info_seq.length(0);
    return DDS::RETCODE_OK;
  }
  DDS::ReturnCode_t get_key_value(T& key_holder, DDS::InstanceHandle_t handle) override {
    return untyped_ ? untyped_->get_key_value(&key_holder, handle) : DDS::RETCODE_NOT_ENABLED;
  }
  /// The message reader's read_next_unread, into a sample of T.
  using DataReaderForwarder::read_next_unread;
  DDS::ReturnCode_t read_next_unread(T& received_data, bool& valid) {
    return DataReaderForwarder::read_next_unread(&received_data, valid);
  }
  DDS::InstanceHandle_t lookup_instance(const T& instance) override {
    return untyped_ ? untyped_->lookup_instance(&instance) : DDS::HANDLE_NIL;
  }
  const char* message_type() const override { return DDSTraits<T>::type_name(); }

 private:
  static SampleSelection by_condition(bool take, CORBA::Long max_samples,
                                      DDS::ReadCondition_ptr condition,
                                      SampleSelection::Instances instances,
                                      DDS::InstanceHandle_t handle) {
    return {take, max_samples, 0, 0, 0, condition, instances, handle};
  }

  /// Reads or takes what selection names into received_data: on loan into a
  /// sequence of maximum 0, as copies (at most its maximum) into any other.
  DDS::ReturnCode_t select(SampleSeq& received_data, DDS::SampleInfoSeq& info_seq,
                           const SampleSelection& selection) {
    const CORBA::Long room = static_cast<CORBA::Long>(received_data.maximum());
    std::vector<void*> samples;
    const DDS::ReturnCode_t result = read_selected(selection, room, samples, info_seq);
    if (result != DDS::RETCODE_OK) {
      return result;
    }
    if (room == 0) {
      received_data.loan(untyped_.in(), std::move(samples));
      return DDS::RETCODE_OK;
    }
    const CORBA::ULong count = static_cast<CORBA::ULong>(samples.size());
    received_data.length(count);
    for (CORBA::ULong i = 0; i < count; ++i) {
      received_data[i] = *static_cast<T*>(samples[i]);
    }
    untyped_->return_samples(samples.data(), count);
    return DDS::RETCODE_OK;
  }

  DDS::ReturnCode_t next_sample(bool take, T& received_data, DDS::SampleInfo& sample_info) {
    std::vector<void*> samples;
    DDS::SampleInfoSeq infos;
    const SampleSelection selection = {take,
                                       1,
                                       DDS::NOT_READ_SAMPLE_STATE,
                                       DDS::ANY_VIEW_STATE,
                                       DDS::ANY_INSTANCE_STATE,
                                       nullptr,
                                       SampleSelection::ANY_INSTANCE,
                                       DDS::HANDLE_NIL};
    const DDS::ReturnCode_t result = read_selected(selection, 0, samples, infos);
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
};

}  // namespace DCPS
}  // namespace OpenDDS

#endif
