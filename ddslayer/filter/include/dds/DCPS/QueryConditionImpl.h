#ifndef DDSLAYER_DDS_DCPS_QUERYCONDITIONIMPL_H
#define DDSLAYER_DDS_DCPS_QUERYCONDITIONIMPL_H

#include "dds/DCPS/FilterExpression.h"
#include "dds/DCPS/LocalObject.h"
#include "dds/DdsDcpsEntitiesC.h"

#include <dds/dds.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace OpenDDS {
namespace DCPS {

/// A read condition that also filters by a query expression: Cyclone's
/// query condition, whose filter function is one slot of the process's
/// pool running this condition's compiled expression. New parameters make a
/// new Cyclone condition (Cyclone tests each sample once, when it is stored
/// or the condition made), attached to the same wait sets. Cyclone does not
/// sort: what is read through the condition is put in its ORDER BY order
/// by the reader (put_in_query_order).
class QueryConditionImpl : public virtual LocalObject<DDS::QueryCondition>,
                           public virtual CycloneCondition {
 public:
  /// A new condition on the Cyclone reader `reader`, whose typed reader is
  /// `front` and whose type `meta` describes; or nil, with the reason on
  /// standard error, for a malformed expression, a member the type lacks, a
  /// kind mismatch, bad parameters, or a reader that has 32 already.
  static DDS::QueryCondition_ptr create(DDS::DataReader_ptr front, dds_entity_t reader,
                                        const MetaStruct& meta, DDS::SampleStateMask sample_states,
                                        DDS::ViewStateMask view_states,
                                        DDS::InstanceStateMask instance_states,
                                        const char* expression, const DDS::StringSeq& parameters);

  CORBA::Boolean get_trigger_value() override;
  DDS::SampleStateMask get_sample_state_mask() override { return sample_states_; }
  DDS::ViewStateMask get_view_state_mask() override { return view_states_; }
  DDS::InstanceStateMask get_instance_state_mask() override { return instance_states_; }
  DDS::DataReader_ptr get_datareader() override { return DDS::DataReader::_duplicate(front_); }
  char* get_query_expression() override;
  DDS::ReturnCode_t get_query_parameters(DDS::StringSeq& query_parameters) override;
  /// BAD_PARAMETER, the condition unchanged, for parameters the expression cannot use.
  DDS::ReturnCode_t set_query_parameters(const DDS::StringSeq& query_parameters) override;

  int cyclone_entity() const override;
  int attach_to(int waitset, std::intptr_t arg) override;
  int detach_from(int waitset) override;

  /// Whether Cyclone's condition runs the expression (it has more than ORDER BY).
  bool tests_samples() const { return expression_->has_condition(); }
  /// The ORDER BY chain; empty without ORDER BY.
  const ComparatorBase::Ptr& order() const { return expression_->order(); }
  const FilterExpression& expression() const { return *expression_; }
  /// Deletes the Cyclone condition and gives back its pool slot.
  void release();

 protected:
  ~QueryConditionImpl() override;

 private:
  QueryConditionImpl(DDS::DataReader_ptr front, dds_entity_t reader, std::uint32_t mask,
                     DDS::SampleStateMask sample_states, DDS::ViewStateMask view_states,
                     DDS::InstanceStateMask instance_states, std::shared_ptr<const Filter> filter);
  /// Makes the Cyclone condition for the installed filter; Cyclone's code on failure.
  dds_entity_t make_cyclone_condition();

  DDS::DataReader_ptr front_;  // the typed reader, which owns this condition
  const dds_entity_t reader_;
  const std::uint32_t mask_;
  const DDS::SampleStateMask sample_states_;
  const DDS::ViewStateMask view_states_;
  const DDS::InstanceStateMask instance_states_;
  const std::shared_ptr<const FilterExpression> expression_;
  mutable std::mutex lock_;
  std::shared_ptr<const Filter> filter_;
  std::size_t slot_;
  dds_entity_t condition_ = 0;
  std::vector<std::pair<int, std::intptr_t> >
      waitsets_;  // Cyclone wait sets and what they hand back
};

namespace Cyclone {
class SampleCodec;
}

/// Whether `condition` is a query condition that tests samples: Cyclone
/// applies its filter only when it hands out samples, not serdata.
bool filters_samples(DDS::ReadCondition_ptr condition);

/// A block of samples of a codec's size, as a reader lends them.
using SampleBlock = std::unique_ptr<unsigned char, decltype(&std::free)>;

/// Puts the samples read through `condition` and their infos in the
/// condition's ORDER BY order: copies of the samples in a new block, which
/// replaces `block` (the samples need nothing of the old one then); false
/// when they could not be moved.
bool put_in_query_order(DDS::ReadCondition_ptr condition, const Cyclone::SampleCodec& codec,
                        std::vector<void*>& samples, DDS::SampleInfoSeq& infos, SampleBlock& block);

}  // namespace DCPS
}  // namespace OpenDDS

#endif
