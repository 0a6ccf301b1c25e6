/*
 * Builds query conditions on a Cyclone reader, replaces their parameters and sorts the samples
 * read through them. An expression is compiled into a filter, the filter goes into a pool slot,
 * and only then is a Cyclone condition made; teardown deletes the condition before it gives up the
 * slot. lock_ guards the filter, slot, Cyclone handle and wait set list once the object is in use.
 * Sorting needs none of these: it works from the expression, which stays the same for the
 * condition's life.
 */
#include "dds/DCPS/QueryConditionImpl.h"

#include "FilterErrors.h"
#include "QueryFilterPool.h"
#include "dds/DCPS/cyclone/ReturnCodes.h"
#include "dds/DCPS/cyclone/SampleCodec.h"
#include "dds/DCPS/cyclone/StateMasks.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace OpenDDS {
namespace DCPS {

namespace {

const char* const CREATE = "create_querycondition";

}  // namespace

DDS::QueryCondition_ptr QueryConditionImpl::create(DDS::DataReader_ptr front, dds_entity_t reader,
                                                   const MetaStruct& meta,
                                                   DDS::SampleStateMask sample_states,
                                                   DDS::ViewStateMask view_states,
                                                   DDS::InstanceStateMask instance_states,
                                                   const char* expression,
                                                   const DDS::StringSeq& parameters) {
  std::uint32_t mask = 0;
  // Cyclone reads an empty group as "any": a condition on nothing is refused.
  if (!expression || !Cyclone::to_cyclone_mask(sample_states, view_states, instance_states, mask)) {
    report_filter_error(CREATE, "needs an expression and states to select");
    return nullptr;
  }
  std::shared_ptr<const Filter> filter;
  try {
    // Compiling the expression and binding its parameters both throw FilterError, so one handler
    // serves both, and there is no slot or condition to undo yet.
    filter = std::make_shared<const Filter>(
        std::make_shared<const FilterExpression>(meta, expression, FilterExpression::QUERY),
        parameters);
  } catch (const FilterError& e) {
    report_filter_error(CREATE, e.what());
    return nullptr;
  }
  // The var owns the object from here: an early return below drops it, and the destructor then
  // gives back its slot.
  DDS::QueryCondition_var made = new QueryConditionImpl(front, reader, mask, sample_states,
                                                        view_states, instance_states, filter);
  QueryConditionImpl* impl = dynamic_cast<QueryConditionImpl*>(made.in());
  // A slot_ equal to SLOTS means that none is held. That is normal for an expression without a
  // condition, so has_condition() tells that case from a refusal by the pool.
  if (impl->expression_->has_condition() && impl->slot_ == QueryFilterPool::SLOTS) {
    report_filter_error(
        CREATE, ("the reader has " + std::to_string(QueryFilterPool::PER_READER) +
                 " query conditions already, or all " + std::to_string(QueryFilterPool::SLOTS) +
                 " of the process are in use")
                    .c_str());
    return nullptr;
  }
  impl->condition_ = impl->make_cyclone_condition();
  if (impl->condition_ < 0) {
    report_filter_error(CREATE, "Cyclone refused the condition");
    return nullptr;
  }
  return made._retn();
}

// The members are initialized in the order the class declares them: expression_ is read from the
// filter before the filter is moved away, and slot_ then asks expression_. Moving these
// declarations would break that.
QueryConditionImpl::QueryConditionImpl(DDS::DataReader_ptr front, dds_entity_t reader,
                                       std::uint32_t mask, DDS::SampleStateMask sample_states,
                                       DDS::ViewStateMask view_states,
                                       DDS::InstanceStateMask instance_states,
                                       std::shared_ptr<const Filter> filter)
    : front_(front),
      reader_(reader),
      mask_(mask),
      sample_states_(sample_states),
      view_states_(view_states),
      instance_states_(instance_states),
      expression_(filter->shared_expression()),
      filter_(std::move(filter)),
      slot_(expression_->has_condition() ? QueryFilterPool::acquire(reader)
                                         : QueryFilterPool::SLOTS) {
  if (slot_ != QueryFilterPool::SLOTS) {
    QueryFilterPool::install(slot_, filter_.get());
  }
}

QueryConditionImpl::~QueryConditionImpl() {
  release();
}

dds_entity_t QueryConditionImpl::make_cyclone_condition() {
  // Without a condition to test, the query selects by state alone.
  return slot_ == QueryFilterPool::SLOTS
             ? dds_create_readcondition(reader_, mask_)
             : dds_create_querycondition(reader_, mask_, QueryFilterPool::function(slot_));
}

// A second call does nothing, since the first leaves condition_ at 0 and slot_ at SLOTS; the
// destructor relies on this after an explicit release.
void QueryConditionImpl::release() {
  std::lock_guard<std::mutex> guard(lock_);
  if (condition_ > 0) {
    dds_delete(condition_);
  }
  condition_ = 0;
  // Once Cyclone's condition is gone, nothing runs the slot's function.
  if (slot_ != QueryFilterPool::SLOTS) {
    QueryFilterPool::release(slot_);
    slot_ = QueryFilterPool::SLOTS;
  }
}

// A negative result is an error code, such as for a deleted condition, and counts as not
// triggered.
CORBA::Boolean QueryConditionImpl::get_trigger_value() {
  return dds_triggered(cyclone_entity()) > 0;
}

char* QueryConditionImpl::get_query_expression() {
  return CORBA::string_dup(expression_->text().c_str());
}

DDS::ReturnCode_t QueryConditionImpl::get_query_parameters(DDS::StringSeq& query_parameters) {
  std::lock_guard<std::mutex> guard(lock_);
  query_parameters = filter_->parameters();
  return DDS::RETCODE_OK;
}

DDS::ReturnCode_t QueryConditionImpl::set_query_parameters(const DDS::StringSeq& query_parameters) {
  std::shared_ptr<const Filter> next;
  try {
    // Only the parameters are bound anew, against the expression compiled at creation. This
    // happens before anything is changed, so a refusal leaves the old filter running.
    next = std::make_shared<const Filter>(expression_, query_parameters);
  } catch (const FilterError& e) {
    report_filter_error("set_query_parameters", e.what());
    return DDS::RETCODE_BAD_PARAMETER;
  }
  std::lock_guard<std::mutex> guard(lock_);
  // Either the expression has no condition or release() has run; condition_ tells the two apart.
  if (slot_ == QueryFilterPool::SLOTS) {
    filter_ = next;  // nothing is tested, so Cyclone's condition stays
    return condition_ > 0 ? DDS::RETCODE_OK : DDS::RETCODE_ALREADY_DELETED;
  }
  // A slot is still held but there is no Cyclone condition: an earlier replacement failed below.
  if (condition_ <= 0) {
    return DDS::RETCODE_ALREADY_DELETED;
  }
  for (const auto& waitset : waitsets_) {
    dds_waitset_detach(waitset.first, condition_);
  }
  // The old condition must go first: assigning filter_ may destroy the filter that the slot still
  // points to, and Cyclone could otherwise be running it.
  dds_delete(condition_);
  filter_ = next;
  QueryFilterPool::install(slot_, filter_.get());
  condition_ = make_cyclone_condition();
  if (condition_ < 0) {
    // The code is kept for the return value, while condition_ becomes 0 so that later calls find
    // no condition.
    const dds_return_t failure = condition_;
    condition_ = 0;
    return Cyclone::to_return_code(failure);
  }
  // The new condition has a new handle, so each wait set is given it with the same argument as
  // before.
  for (const auto& waitset : waitsets_) {
    dds_waitset_attach(waitset.first, condition_, waitset.second);
  }
  return DDS::RETCODE_OK;
}

int QueryConditionImpl::cyclone_entity() const {
  std::lock_guard<std::mutex> guard(lock_);
  return condition_;
}

// Only a successful attachment is remembered, as set_query_parameters repeats whatever is listed
// here.
int QueryConditionImpl::attach_to(int waitset, std::intptr_t arg) {
  std::lock_guard<std::mutex> guard(lock_);
  const dds_return_t rc = dds_waitset_attach(waitset, condition_, arg);
  if (rc >= 0) {
    waitsets_.emplace_back(waitset, arg);
  }
  return rc;
}

int QueryConditionImpl::detach_from(int waitset) {
  std::lock_guard<std::mutex> guard(lock_);
  waitsets_.erase(std::remove_if(waitsets_.begin(), waitsets_.end(),
                                 [waitset](const std::pair<int, std::intptr_t>& w) {
                                   return w.first == waitset;
                                 }),
                  waitsets_.end());
  return dds_waitset_detach(waitset, condition_);
}

bool filters_samples(DDS::ReadCondition_ptr condition) {
  const QueryConditionImpl* query = dynamic_cast<const QueryConditionImpl*>(condition);
  return query && query->tests_samples();
}

bool put_in_query_order(DDS::ReadCondition_ptr condition, const Cyclone::SampleCodec& codec,
                        std::vector<void*>& samples, DDS::SampleInfoSeq& infos,
                        SampleBlock& block) {
  // A plain read condition gives null here and keeps its samples as they are, as does a query
  // without ORDER BY.
  const QueryConditionImpl* query = dynamic_cast<const QueryConditionImpl*>(condition);
  if (!query || !query->order() || samples.size() < 2) {
    return true;
  }
  // Each entry names an old position: keys 3, 1, 2 give the order 1, 2, 0, so the first target is
  // filled from samples[1].
  const std::vector<std::size_t> order = query->expression().sorted_positions(
      std::vector<const void*>(samples.begin(), samples.end()));
  // The samples move through their encoding: the codec knows no other copy.
  SampleBlock ordered_block(
      static_cast<unsigned char*>(std::calloc(samples.size(), codec.sample_size())), std::free);
  if (!ordered_block) {
    return false;
  }
  std::vector<void*> ordered;
  DDS::SampleInfoSeq ordered_infos;
  ordered_infos.length(infos.length());
  std::vector<unsigned char> bytes;
  bool moved = true;
  for (std::size_t i = 0; i < order.size(); ++i) {
    void* target = ordered_block.get() + i * codec.sample_size();
    const void* source = samples[order[i]];
    bytes.resize(codec.encoded_size(source));
    codec.set_default(target);
    // The running result comes last in the chain, so later samples are still copied after one has
    // failed, and a single failure makes the final result false.
    moved = codec.encode(source, bytes.data(), bytes.size(), ENDIAN_NATIVE) &&
            codec.decode(bytes.data(), bytes.size(), ENDIAN_NATIVE, target) && moved;
    ordered.push_back(target);
    ordered_infos[static_cast<CORBA::ULong>(i)] = infos[static_cast<CORBA::ULong>(order[i])];
  }
  // After the swap ordered_block holds the old block and frees it on return, so samples must take
  // the new pointers too. This happens even when a copy failed.
  block.swap(ordered_block);
  samples.swap(ordered);
  infos = ordered_infos;
  return moved;
}

}  // namespace DCPS
}  // namespace OpenDDS
