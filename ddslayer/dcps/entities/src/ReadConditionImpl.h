/*
 * Pairs a Cyclone read condition with the typed reader it belongs to and the three state masks it
 * was made for. The masks are fixed at construction and only reported back; whether the condition
 * triggers is asked of Cyclone on each call.
 */
#ifndef DDSLAYER_DCPS_ENTITIES_READCONDITIONIMPL_H
#define DDSLAYER_DCPS_ENTITIES_READCONDITIONIMPL_H

#include "dds/DCPS/DataReaderImpl.h"

namespace OpenDDS {
namespace DCPS {

/// Cyclone's read condition of a reader, with the API's three masks.
class ReadConditionImpl : public virtual LocalObject<DDS::ReadCondition>,
                          public virtual CycloneCondition {
 public:
  ReadConditionImpl(DDS::DataReader_ptr reader, dds_entity_t condition,
                    DDS::SampleStateMask sample_states, DDS::ViewStateMask view_states,
                    DDS::InstanceStateMask instance_states)
      : reader_(reader),
        condition_(condition),
        sample_states_(sample_states),
        view_states_(view_states),
        instance_states_(instance_states) {}

  // dds_triggered returns a negative code on failure, so the comparison with zero makes an error
  // read as not triggered.
  CORBA::Boolean get_trigger_value() override { return dds_triggered(condition_) > 0; }
  DDS::SampleStateMask get_sample_state_mask() override { return sample_states_; }
  DDS::ViewStateMask get_view_state_mask() override { return view_states_; }
  DDS::InstanceStateMask get_instance_state_mask() override { return instance_states_; }
  // Duplicated because the caller releases what it gets, while reader_ itself is a plain pointer
  // that holds no reference.
  DDS::DataReader_ptr get_datareader() override { return DDS::DataReader::_duplicate(reader_); }
  int cyclone_entity() const override { return condition_; }

 private:
  DDS::DataReader_ptr reader_;  // the typed reader, which owns this condition
  const dds_entity_t condition_;
  const DDS::SampleStateMask sample_states_;
  const DDS::ViewStateMask view_states_;
  const DDS::InstanceStateMask instance_states_;
};

}  // namespace DCPS
}  // namespace OpenDDS

#endif
