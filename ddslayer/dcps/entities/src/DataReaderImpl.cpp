/*
 * Implements the untyped reader on Cyclone, which hands received samples out as loans of raw
 * pointers. A read checks the reader's state and the selection, then collects samples either as
 * the received serdata hold them or, for a condition that filters, in a block of its own. Each
 * successful read records a loan and takes a reference on the reader; return_samples finds that
 * loan by its pointers, frees what it held and drops the reference. The reading core exists only
 * after create_cyclone_entity has succeeded, so operations ask usable() before they touch it. One
 * mutex guards the loans, the conditions and the listener, while a single spare loan is passed
 * around atomically.
 */
#include "dds/DCPS/DataReaderImpl.h"

#include "EntitySettings.h"
#include "Listeners.h"
#include "QosMapping.h"
#include "ReadConditionImpl.h"
#include "StatusConversion.h"
#include "Times.h"
#include "TopicImpl.h"
#include "dds/DCPS/ContentFilteredTopicImpl.h"
#include "dds/DCPS/CycloneTypeSupport.h"
#include "dds/DCPS/QueryConditionImpl.h"
#include "dds/DCPS/TypeSupportImpl.h"
#include "dds/DCPS/cyclone/LostSampleWatch.h"
#include "dds/DCPS/cyclone/ReturnCodes.h"
#include "dds/DCPS/cyclone/StateMasks.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace OpenDDS {
namespace DCPS {

/// The samples of a loan, in the order lent: those of data are the ones
/// their serdata hold (the batch keeps them), the others are in the block,
/// as are all of them once put in a query's order.
struct DataReaderImpl::Loan {
  // Keeps the serdata alive: sample pointers taken from it are good only until the batch is
  // cleared or destroyed.
  Cyclone::ReceivedBatch batch;
  // Freed with std::free because the memory comes from calloc; stays null when a read needs no
  // samples of its own.
  SampleBlock block{nullptr, std::free};
  // The very pointers handed to the caller, in the same order, since return_samples recognises a
  // loan by comparing them.
  std::vector<void*> samples;
};

namespace {

/// The most samples a loan kept for reuse has room for: a loan of a large
/// read goes, its memory with it.
constexpr std::size_t kept_loan_room = 256;

}  // namespace

// Each outstanding loan holds a reference, so reference counting does not bring the reader here
// while samples are still lent.
DataReaderImpl::~DataReaderImpl() {
  // No callback may reach this reader once its derived parts are gone.
  mark_deleted();
  // At most one spare exists, and deleting null does nothing when there is none.
  delete spare_loan_.load();
}

// The subscriber and the front are kept as plain pointers without a new reference, whereas the
// topic and the listener are duplicated and so stay alive as long as this reader holds them.
DataReaderImpl::DataReaderImpl(DDS::Subscriber_ptr subscriber, DDS::TopicDescription_ptr topic,
                               DDS::DataReader_ptr front, const DDS::DataReaderQos& qos,
                               DDS::DataReaderListener_ptr listener, DDS::StatusMask mask)
    : subscriber_(subscriber),
      front_(front),
      topic_(DDS::TopicDescription::_duplicate(topic)),
      qos_(qos),
      listener_(DDS::DataReaderListener::_duplicate(listener)),
      listener_mask_(mask) {}

namespace {

// Only the source timestamp needs converting, from Cyclone's form to the API's; the other fields
// carry over as they are.
DDS::SampleInfo to_sample_info(const Cyclone::ReceivedInfo& info) {
  DDS::SampleInfo s;
  s.sample_state = info.sample_state;
  s.view_state = info.view_state;
  s.instance_state = info.instance_state;
  s.source_timestamp = to_dds_time(info.source_timestamp);
  s.instance_handle = info.instance_handle;
  s.publication_handle = info.publication_handle;
  s.disposed_generation_count = info.disposed_generation_count;
  s.no_writers_generation_count = info.no_writers_generation_count;
  s.sample_rank = info.sample_rank;
  s.generation_rank = info.generation_rank;
  s.absolute_generation_rank = info.absolute_generation_rank;
  s.valid_data = info.valid_data;
  return s;
}

}  // namespace

// Reads or takes by state masks or by condition, for one instance, the next instance or any. On
// success the caller holds a loan that must go back through return_samples with the same pointers
// in the same order.
DDS::ReturnCode_t DataReaderImpl::read_samples(const SampleSelection& selection,
                                               std::vector<void*>& samples,
                                               DDS::SampleInfoSeq& infos) {
  // Both outputs are emptied first, so that every failure below leaves the caller with no samples
  // and no infos.
  samples.clear();
  infos.length(0);
  const DDS::ReturnCode_t state = usable();
  if (state != DDS::RETCODE_OK) {
    return state;
  }
  // The one negative value accepted is LENGTH_UNLIMITED, which is -1; a limit of -2, for example,
  // is refused.
  if (selection.max_samples < 0 && selection.max_samples != DDS::LENGTH_UNLIMITED) {
    return DDS::RETCODE_BAD_PARAMETER;
  }
  // Cyclone reads through either the reader itself or a condition made on it. With a condition the
  // mask stays 0, because the condition was created with its own states.
  dds_entity_t source = cyclone_entity();
  uint32_t mask = 0;
  if (selection.condition) {
    source = condition_entity(selection.condition);
    // A condition that is not in this reader's list, such as one already deleted or one made by
    // another reader, yields 0 and is refused before Cyclone sees it.
    if (source == 0) {
      return DDS::RETCODE_PRECONDITION_NOT_MET;
    }
  } else if (!Cyclone::to_cyclone_mask(selection.sample_states, selection.view_states,
                                       selection.instance_states, mask)) {
    // An empty state group can match no sample, yet Cyclone would read it as "any", so the answer
    // is given here without a read.
    return DDS::RETCODE_NO_DATA;
  }
  // A condition that filters samples takes a separate path, where the samples are written into a
  // block allocated beforehand.
  if (filters_samples(selection.condition)) {
    return read_through_query(selection, source, samples, infos);
  }
  std::unique_ptr<Loan> loan = empty_loan();
  DDS::ReturnCode_t rc;
  switch (selection.instances) {
    case SampleSelection::NEXT_INSTANCE:
      rc = core_->read_next_instance(loan->batch, selection.take, selection.max_samples, source,
                                     mask, selection.handle);
      break;
    case SampleSelection::THIS_INSTANCE:
      // Without this check a nil handle would reach the core as 0, which the default case below
      // passes to read from any instance.
      rc = selection.handle == DDS::HANDLE_NIL
               ? DDS::RETCODE_BAD_PARAMETER
               : core_->read(loan->batch, selection.take, selection.max_samples, source, mask,
                             selection.handle);
      break;
    default:
      rc = core_->read(loan->batch, selection.take, selection.max_samples, source, mask, 0);
  }
  if (rc != DDS::RETCODE_OK) {
    return rc;
  }
  // Data is lent as the serdata hold it; a block holds the samples Cyclone
  // hands as a key alone (an instance change).
  const Cyclone::SampleCodec& codec = core_->codec();
  // Counted before allocating so that one block fits exactly. Of 5 samples with 2 that are key
  // only, and a sample size of 24, the block takes 48 bytes and the two samples start at offsets 0
  // and 24.
  std::size_t key_only = 0;
  for (std::size_t i = 0; i < loan->batch.size(); ++i) {
    key_only += loan->batch.sample(i) ? 0 : 1;
  }
  if (key_only > 0) {
    // calloc zeroes the samples, so decode_key starts from all-zero memory rather than from
    // leftover bytes.
    loan->block.reset(static_cast<unsigned char*>(std::calloc(key_only, codec.sample_size())));
    if (!loan->block) {
      return DDS::RETCODE_OUT_OF_RESOURCES;
    }
  }
  samples.reserve(loan->batch.size());
  infos.length(static_cast<CORBA::ULong>(loan->batch.size()));
  bool decoded = true;
  // Moves on by one sample size for each key-only entry. It is null when there is no such entry,
  // and is then never used.
  unsigned char* next_key_only = loan->block.get();
  for (std::size_t i = 0; i < loan->batch.size(); ++i) {
    void* sample = loan->batch.sample(i);
    if (!sample) {
      sample = next_key_only;
      next_key_only += codec.sample_size();
      // decode_key stands on the left of the &&, so it still runs for later samples after one has
      // failed, and a single failure makes the whole read fail.
      decoded = loan->batch.decode_key(i, codec, sample) && decoded;
    }
    samples.push_back(sample);
    infos[static_cast<CORBA::ULong>(i)] = to_sample_info(loan->batch.info(i));
  }
  // Ordering is tried only if every key was decoded. It is given the block as well, since ordered
  // samples live there instead of in the serdata.
  if (!decoded || !put_in_query_order(selection.condition, codec, samples, infos, loan->block)) {
    samples.clear();
    infos.length(0);
    return DDS::RETCODE_ERROR;
  }
  // Must come after the ordering: the loan records the pointers as they are now, and
  // return_samples matches against that record.
  lend(std::move(loan), samples);
  return DDS::RETCODE_OK;
}

// Reads through a filtering condition. The core gets one pointer for each sample there is room for
// and reports how many it filled; reads by instance are not supported on this path.
DDS::ReturnCode_t DataReaderImpl::read_through_query(const SampleSelection& selection,
                                                     dds_entity_t condition,
                                                     std::vector<void*>& samples,
                                                     DDS::SampleInfoSeq& infos) {
  if (selection.instances != SampleSelection::ANY_INSTANCE) {
    return DDS::RETCODE_UNSUPPORTED;
  }
  const Cyclone::SampleCodec& codec = core_->codec();
  // The block is allocated before the number of matches is known, so an unlimited read needs a
  // finite size, which the core's unlimited_read supplies.
  const std::size_t room = selection.max_samples == DDS::LENGTH_UNLIMITED
                               ? Cyclone::ReaderCore::unlimited_read
                               : static_cast<std::size_t>(selection.max_samples);
  // A limit of 0 is answered here, which also keeps calloc from being asked for zero samples,
  // where a null result would not mean a lack of memory.
  if (room == 0) {
    return DDS::RETCODE_NO_DATA;
  }
  std::unique_ptr<Loan> loan = empty_loan();
  loan->block.reset(static_cast<unsigned char*>(std::calloc(room, codec.sample_size())));
  if (!loan->block) {
    return DDS::RETCODE_OUT_OF_RESOURCES;
  }
  samples.reserve(room);
  // Cuts the block into consecutive samples: with a sample size of 24, the pointers lie at offsets
  // 0, 24, 48 and so on.
  for (std::size_t i = 0; i < room; ++i) {
    samples.push_back(loan->block.get() + i * codec.sample_size());
  }
  std::vector<Cyclone::ReceivedInfo> received;
  const DDS::ReturnCode_t rc = core_->read_query(received, selection.take, condition, samples);
  // Drops the pointers that were not filled. With room for 10 and 3 received, 3 pointers remain,
  // while the block keeps its full size until the loan is returned.
  samples.resize(received.size());
  if (rc != DDS::RETCODE_OK) {
    samples.clear();
    return rc;
  }
  infos.length(static_cast<CORBA::ULong>(received.size()));
  for (std::size_t i = 0; i < received.size(); ++i) {
    infos[static_cast<CORBA::ULong>(i)] = to_sample_info(received[i]);
  }
  if (!put_in_query_order(selection.condition, codec, samples, infos, loan->block)) {
    samples.clear();
    infos.length(0);
    return DDS::RETCODE_ERROR;
  }
  lend(std::move(loan), samples);
  return DDS::RETCODE_OK;
}

// Reuses the spare loan if there is one. The exchange takes it out in one step, so two concurrent
// reads cannot get the same loan; the acquire pairs with the release in return_samples, making
// that thread's clean-up visible here.
std::unique_ptr<DataReaderImpl::Loan> DataReaderImpl::empty_loan() {
  Loan* const spare = spare_loan_.exchange(nullptr, std::memory_order_acquire);
  return std::unique_ptr<Loan>(spare ? spare : new Loan);
}

// Records the loan and takes one reference on the reader for it, so the reader outlives its lent
// samples even if the program drops its own references first. return_samples gives that reference
// back.
void DataReaderImpl::lend(std::unique_ptr<Loan> loan, const std::vector<void*>& samples) {
  loan->samples = samples;
  _add_ref();
  std::lock_guard<std::mutex> guard(lock_);
  loans_.push_back(std::move(loan));
}

// True from the first loan recorded until the last one has been returned.
bool DataReaderImpl::lends_samples() const {
  std::lock_guard<std::mutex> guard(lock_);
  return !loans_.empty();
}

// Takes back a loan identified by its count and its pointers in order; returning part of a loan,
// or the same samples reordered, matches nothing and is ignored.
void DataReaderImpl::return_samples(void* const* samples, CORBA::ULong count) {
  // Declared outside the locked block so that the loan is still owned after the lock is released
  // and can be emptied without holding it.
  std::unique_ptr<Loan> returned;
  {
    // Two reads may lend the same samples: any loan of exactly these will do.
    std::lock_guard<std::mutex> guard(lock_);
    const auto found = std::find_if(
        loans_.begin(), loans_.end(), [samples, count](const std::unique_ptr<Loan>& l) {
          return l->samples.size() == count &&
                 std::equal(l->samples.begin(), l->samples.end(), samples);
        });
    if (found == loans_.end()) {
      // Leaves without _remove_ref, because no loan was found and so no reference is owed.
      return;
    }
    returned = std::move(*found);
    loans_.erase(found);
  }
  // Gives the serdata back to Cyclone, outside the lock.
  returned->batch.clear();
  // A spare keeps its pointer vector's memory but no samples, so the block goes now even if the
  // loan is kept.
  returned->block.reset();
  returned->samples.clear();
  Loan* no_spare = nullptr;
  // The capacity counts, not the size, which is 0 by now: a loan that held 300 pointers is too
  // large to keep. The exchange succeeds only while the spare place is empty, so an existing spare
  // is never overwritten and leaked.
  if (returned->samples.capacity() <= kept_loan_room &&
      spare_loan_.compare_exchange_strong(no_spare, returned.get(), std::memory_order_release,
                                          std::memory_order_relaxed)) {
    // The spare place owns the loan now; without the release, the reset below would delete it
    // while another read could be using it.
    returned.release();
  }
  // Deletes a loan that was not kept, before the reference goes and possibly the reader with it.
  returned.reset();
  _remove_ref();  // may delete this reader: its last use
}

// usable() is asked first because core_ is null until the reader is enabled; the same holds for
// the calls on the core that follow.
DDS::ReturnCode_t DataReaderImpl::read_next_unread(void* sample, bool& valid) {
  const DDS::ReturnCode_t state = usable();
  return state != DDS::RETCODE_OK ? state : core_->read_next_unread(sample, valid);
}

DDS::ReturnCode_t DataReaderImpl::drop_read_samples() {
  const DDS::ReturnCode_t state = usable();
  return state != DDS::RETCODE_OK ? state : core_->drop_read();
}

DDS::ReturnCode_t DataReaderImpl::get_key_value(void* key_holder, DDS::InstanceHandle_t handle) {
  const DDS::ReturnCode_t state = usable();
  return state != DDS::RETCODE_OK ? state : core_->get_key_value(key_holder, handle);
}

// The return type has no room for an error code, so a reader that is not enabled or is deleted
// answers with the nil handle, as for an instance it does not know.
DDS::InstanceHandle_t DataReaderImpl::lookup_instance(const void* instance) {
  return usable() == DDS::RETCODE_OK ? core_->lookup_instance(instance) : DDS::HANDLE_NIL;
}

// A reader that cannot be used counts 0 unread samples, as no error can be returned.
CORBA::Long DataReaderImpl::unread_count() {
  return usable() == DDS::RETCODE_OK ? core_->unread_count() : 0;
}

// Builds the Cyclone reader from the kept topic, QoS and listener, then the core and the
// lost-sample watch on top of it. Failures are returned as Cyclone's negative codes, not as the
// API's return codes.
dds_entity_t DataReaderImpl::create_cyclone_entity() {
  // A unique_lock rather than a lock_guard, because it has to be released halfway, before Cyclone
  // is called.
  std::unique_lock<std::mutex> guard(lock_);
  TopicImpl* topic = topic_behind(topic_.in());
  EntityImpl* subscriber = dynamic_cast<EntityImpl*>(subscriber_);
  const CycloneTypeSupport* type =
      topic ? dynamic_cast<const CycloneTypeSupport*>(topic->type_support()) : nullptr;
  // Without a subscriber on Cyclone, or a type that supplies a sample codec, there is nothing to
  // build the reader from.
  if (!subscriber || !type) {
    return DDS_RETCODE_PRECONDITION_NOT_MET;
  }
  dds_listener_t* listener = listener_.in() ? make_cyclone_listener(this, listener_mask_) : nullptr;
  const CycloneQos qos = to_cyclone(qos_);
  guard.unlock();  // the listener may be called before dds_create_reader returns
  const dds_entity_t reader = dds_create_reader(subscriber->cyclone_entity(),
                                                cyclone_topic_of(topic_.in()), qos.get(), listener);
  // Cyclone copies the listener into the entity it creates, so ours is deleted whether or not the
  // creation succeeded.
  if (listener) {
    dds_delete_listener(listener);
  }
  // Cyclone's entity handles are positive and its errors negative, so a failed creation leaves no
  // core or watch behind.
  if (reader > 0) {
    core_.reset(new Cyclone::ReaderCore(reader, type->sample_codec()));
    // A filtered topic's Cyclone topic has the same sertype as its related one.
    lost_watch_.reset(new Cyclone::LostSampleWatch(topic->sertype(), reader));
  }
  return reader;
}

// Makes a Cyclone read condition on this reader and wraps it. Failure gives null, since the API
// returns no code here.
DDS::ReadCondition_ptr DataReaderImpl::create_readcondition(
    DDS::SampleStateMask sample_states, DDS::ViewStateMask view_states,
    DDS::InstanceStateMask instance_states) {
  uint32_t mask = 0;
  // Cyclone reads an empty group as "any": a condition on nothing is refused.
  if (usable() != DDS::RETCODE_OK ||
      !Cyclone::to_cyclone_mask(sample_states, view_states, instance_states, mask)) {
    return nullptr;
  }
  const dds_entity_t condition = dds_create_readcondition(cyclone_entity(), mask);
  if (condition < 0) {
    return nullptr;
  }
  DDS::ReadCondition_var made =
      new ReadConditionImpl(front_, condition, sample_states, view_states, instance_states);
  std::lock_guard<std::mutex> guard(lock_);
  // The list takes a reference of its own and the caller gets another through _retn. Being on the
  // list is what lets a read or a delete accept the condition.
  conditions_.push_back(made);
  return made._retn();
}

DDS::QueryCondition_ptr DataReaderImpl::create_querycondition(
    DDS::SampleStateMask sample_states, DDS::ViewStateMask view_states,
    DDS::InstanceStateMask instance_states, const char* query_expression,
    const DDS::StringSeq& query_parameters) {
  // The type's field descriptions are needed to make sense of the query expression, so a topic
  // whose type support cannot provide them gives no condition.
  TopicImpl* topic = topic_behind(topic_.in());
  const TypeSupportImpl* type =
      topic ? dynamic_cast<const TypeSupportImpl*>(topic->type_support()) : nullptr;
  if (usable() != DDS::RETCODE_OK || !type) {
    return nullptr;
  }
  DDS::QueryCondition_var made = QueryConditionImpl::create(
      front_, cyclone_entity(), type->getMetaStructForType(), sample_states, view_states,
      instance_states, query_expression, query_parameters);
  if (!made.in()) {
    return nullptr;
  }
  std::lock_guard<std::mutex> guard(lock_);
  conditions_.push_back(DDS::ReadCondition::_duplicate(made.in()));
  return made._retn();
}

namespace {

// Query conditions are tested for first, as they free what they hold through their own release();
// a plain read condition has just its Cyclone entity to delete.
void delete_condition(DDS::ReadCondition_ptr condition) {
  if (QueryConditionImpl* query = dynamic_cast<QueryConditionImpl*>(condition)) {
    query->release();
  } else {
    dds_delete(dynamic_cast<ReadConditionImpl*>(condition)->cyclone_entity());
  }
}

}  // namespace

// Looks the condition up before deleting anything, so one that belongs to another reader, or was
// deleted before, is refused untouched.
DDS::ReturnCode_t DataReaderImpl::delete_readcondition(DDS::ReadCondition_ptr a_condition) {
  std::lock_guard<std::mutex> guard(lock_);
  const auto found = std::find_if(
      conditions_.begin(), conditions_.end(),
      [a_condition](const DDS::ReadCondition_var& c) { return c.in() == a_condition; });
  if (found == conditions_.end()) {
    return DDS::RETCODE_PRECONDITION_NOT_MET;
  }
  // Comes before the erase, which drops the list's reference and could otherwise destroy the
  // condition while it is still needed.
  delete_condition(a_condition);
  conditions_.erase(found);
  return DDS::RETCODE_OK;
}

// Deletes the read and query conditions on the list; loans are not touched and must still be
// returned.
DDS::ReturnCode_t DataReaderImpl::delete_contained_entities() {
  std::lock_guard<std::mutex> guard(lock_);
  for (const DDS::ReadCondition_var& condition : conditions_) {
    delete_condition(condition.in());
  }
  conditions_.clear();
  return DDS::RETCODE_OK;
}

// Compares pointers before casting, so a foreign condition is never dereferenced. 0 stands for
// "not ours", as it is no valid Cyclone entity.
dds_entity_t DataReaderImpl::condition_entity(DDS::ReadCondition_ptr condition) {
  std::lock_guard<std::mutex> guard(lock_);
  for (const DDS::ReadCondition_var& c : conditions_) {
    if (c.in() == condition) {
      return dynamic_cast<CycloneCondition*>(condition)->cyclone_entity();
    }
  }
  return 0;
}

DDS::ReturnCode_t DataReaderImpl::set_qos(const DDS::DataReaderQos& qos) {
  return check_apply_and_keep_qos(cyclone_entity(), qos, lock_, qos_);
}

DDS::ReturnCode_t DataReaderImpl::get_qos(DDS::DataReaderQos& qos) {
  return copy_kept_qos(lock_, qos_, qos);
}

DDS::ReturnCode_t DataReaderImpl::set_listener(DDS::DataReaderListener_ptr a_listener,
                                               DDS::StatusMask mask) {
  {
    std::lock_guard<std::mutex> guard(lock_);
    listener_ = DDS::DataReaderListener::_duplicate(a_listener);
    listener_mask_ = mask;
  }
  // Runs after lock_ is released: listener_for works with the same mutex, which is not recursive,
  // so a callback arriving meanwhile is not blocked by this call.
  return install_cyclone_listener(this, cyclone_entity(), a_listener != nullptr, mask);
}

DDS::DataReaderListener_ptr DataReaderImpl::get_listener() {
  return duplicate_kept_listener<DDS::DataReaderListener>(lock_, listener_);
}

DDS::DataReaderListener_ptr DataReaderImpl::listener_for(DDS::StatusKind kind) {
  return listener_selecting<DDS::DataReaderListener>(lock_, listener_, listener_mask_, kind);
}

// Returns a new reference, which the caller must release; the same goes for get_subscriber.
DDS::TopicDescription_ptr DataReaderImpl::get_topicdescription() {
  std::lock_guard<std::mutex> guard(lock_);
  return DDS::TopicDescription::_duplicate(topic_.in());
}

DDS::Subscriber_ptr DataReaderImpl::get_subscriber() {
  std::lock_guard<std::mutex> guard(lock_);
  return DDS::Subscriber::_duplicate(subscriber_);
}

// This and the other status getters differ only in the Cyclone function they pass on; the state
// from usable() goes along with it.
DDS::ReturnCode_t DataReaderImpl::get_sample_rejected_status(DDS::SampleRejectedStatus& status) {
  return get_status(usable(), cyclone_entity(), dds_get_sample_rejected_status, status);
}

DDS::ReturnCode_t DataReaderImpl::get_liveliness_changed_status(
    DDS::LivelinessChangedStatus& status) {
  return get_status(usable(), cyclone_entity(), dds_get_liveliness_changed_status, status);
}

DDS::ReturnCode_t DataReaderImpl::get_requested_deadline_missed_status(
    DDS::RequestedDeadlineMissedStatus& status) {
  return get_status(usable(), cyclone_entity(), dds_get_requested_deadline_missed_status, status);
}

DDS::ReturnCode_t DataReaderImpl::get_requested_incompatible_qos_status(
    DDS::RequestedIncompatibleQosStatus& status) {
  return get_status(usable(), cyclone_entity(), dds_get_requested_incompatible_qos_status, status);
}

DDS::ReturnCode_t DataReaderImpl::get_subscription_matched_status(
    DDS::SubscriptionMatchedStatus& status) {
  return get_status(usable(), cyclone_entity(), dds_get_subscription_matched_status, status);
}

// Damaged samples of the topic count here too: the serdata raises the
// status on Cyclone's reader when it refuses one (LostSampleWatch).
DDS::ReturnCode_t DataReaderImpl::get_sample_lost_status(DDS::SampleLostStatus& status) {
  return get_status(usable(), cyclone_entity(), dds_get_sample_lost_status, status);
}

DDS::ReturnCode_t DataReaderImpl::wait_for_historical_data(const DDS::Duration_t& max_wait) {
  const DDS::ReturnCode_t state = usable();
  return state != DDS::RETCODE_OK ? state
                                  : Cyclone::to_return_code(dds_reader_wait_for_historical_data(
                                        cyclone_entity(), to_cyclone_duration(max_wait)));
}

DDS::ReturnCode_t DataReaderImpl::get_matched_publications(
    DDS::InstanceHandleSeq& publication_handles) {
  const DDS::ReturnCode_t state = usable();
  if (state != DDS::RETCODE_OK) {
    return state;
  }
  // Cyclone returns the total number of matches even if the array is smaller. With 100 writers the
  // first call fills 64 and returns 100, so the array grows to 100 and the call is repeated; it is
  // a loop because more writers may match in between.
  std::vector<dds_instance_handle_t> handles(64);
  dds_return_t n;
  while ((n = dds_get_matched_publications(cyclone_entity(), handles.data(), handles.size())) > 0 &&
         static_cast<size_t>(n) > handles.size()) {
    handles.resize(static_cast<size_t>(n));
  }
  if (n < 0) {
    return Cyclone::to_return_code(n);
  }
  publication_handles.length(static_cast<CORBA::ULong>(n));
  for (dds_return_t i = 0; i < n; ++i) {
    // Cyclone's instance handles are 64-bit values of its own, so each is exchanged for the handle
    // the program uses.
    publication_handles[static_cast<CORBA::ULong>(i)] =
        Cyclone::EntityHandles::handle_for(handles[static_cast<size_t>(i)]);
  }
  return DDS::RETCODE_OK;
}

// Leaves the data argument unfilled: a handle that maps to no Cyclone handle is a bad parameter,
// and a known one is answered with UNSUPPORTED.
DDS::ReturnCode_t DataReaderImpl::get_matched_publication_data(
    DDS::PublicationBuiltinTopicData&, DDS::InstanceHandle_t publication_handle) {
  const DDS::ReturnCode_t state = usable();
  if (state != DDS::RETCODE_OK) {
    return state;
  }
  return Cyclone::EntityHandles::cyclone_handle(publication_handle) == 0
             ? DDS::RETCODE_BAD_PARAMETER
             : DDS::RETCODE_UNSUPPORTED;
}

// Cyclone keeps no latency statistics: there are none to give.
void DataReaderImpl::get_latency_stats(LatencyStatisticsSeq& stats) {
  stats.length(0);
}

void DataReaderImpl::reset_latency_stats() {}

// Stays false whatever the setter below is given, as that ignores its argument.
CORBA::Boolean DataReaderImpl::statistics_enabled() {
  return false;
}

void DataReaderImpl::statistics_enabled(CORBA::Boolean) {}

}  // namespace DCPS
}  // namespace OpenDDS
