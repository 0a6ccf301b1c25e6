#include "SubscriberImpl.h"

#include "DomainParticipantImpl.h"
#include "EntitySettings.h"
#include "QosMapping.h"
#include "TopicImpl.h"
#include "dds/DCPS/ContentFilteredTopicImpl.h"
#include "dds/DCPS/DataReaderImpl.h"
#include "dds/DCPS/Marked_Default_Qos.h"
#include "dds/DCPS/cyclone/ReturnCodes.h"

#include <algorithm>
#include <cstring>

namespace OpenDDS {
namespace DCPS {

DataReaderImpl* SubscriberImpl::reader_impl(const Reader& reader)
{
  return dynamic_cast<DataReaderImpl*>(reader.back.in());
}

SubscriberImpl::SubscriberImpl(DomainParticipantImpl* participant, const DDS::SubscriberQos& qos,
                               DDS::SubscriberListener_ptr listener)
  : participant_(participant), qos_(qos), listener_(DDS::SubscriberListener::_duplicate(listener))
{
}

dds_entity_t SubscriberImpl::create_cyclone_entity()
{
  return dds_create_subscriber(participant_->cyclone_entity(), to_cyclone(qos_).get(), nullptr);
}

DDS::DataReader_ptr SubscriberImpl::create_datareader(DDS::TopicDescription_ptr a_topic, const DDS::DataReaderQos& qos,
                                                      DDS::DataReaderListener_ptr a_listener, DDS::StatusMask mask)
{
  TopicImpl* topic = topic_behind(a_topic);
  if (usable() != DDS::RETCODE_OK || !topic || !topic->is_enabled()) {
    return nullptr;
  }
  DDS::DataReaderQos reader_qos;
  if (&qos == &Marked_Default_Qos::DataReaderDefault()) {
    get_default_datareader_qos(reader_qos);
  } else {
    reader_qos = qos;
  }
  if (check_consistency(reader_qos) != DDS::RETCODE_OK) {
    return nullptr;
  }
  // The type support makes the typed reader; behind it goes the reader on
  // Cyclone, which lends it its samples.
  DDS::DataReader_var front = topic->type_support()->create_datareader();
  TypedReaderFront* typed = dynamic_cast<TypedReaderFront*>(front.in());
  if (!typed) {
    return nullptr;
  }
  UntypedDataReader_var back = new DataReaderImpl(this, a_topic, front.in(), reader_qos, a_listener, mask);
  typed->enable_with(back.in());
  if (qos_.entity_factory.autoenable_created_entities && back->enable() != DDS::RETCODE_OK) {
    return nullptr;
  }
  std::lock_guard<std::mutex> guard(lock_);
  readers_.push_back({front, DDS::DataReader::_duplicate(back.in())});
  return front._retn();
}

DDS::ReturnCode_t SubscriberImpl::delete_datareader(DDS::DataReader_ptr a_datareader)
{
  std::lock_guard<std::mutex> guard(lock_);
  const auto found = std::find_if(readers_.begin(), readers_.end(),
                                  [a_datareader](const Reader& r) { return r.front.in() == a_datareader; });
  if (found == readers_.end() || reader_impl(*found)->lends_samples()) {
    return DDS::RETCODE_PRECONDITION_NOT_MET;
  }
  found->back->delete_contained_entities();
  dynamic_cast<EntityImpl*>(found->back.in())->mark_deleted();
  readers_.erase(found);
  return DDS::RETCODE_OK;
}

DDS::ReturnCode_t SubscriberImpl::delete_contained_entities()
{
  if (lends_samples()) {
    return DDS::RETCODE_PRECONDITION_NOT_MET;
  }
  tear_down();
  return DDS::RETCODE_OK;
}

void SubscriberImpl::tear_down()
{
  std::lock_guard<std::mutex> guard(lock_);
  for (const Reader& reader : readers_) {
    reader.back->delete_contained_entities();
    reader_impl(reader)->mark_deleted();
  }
  readers_.clear();
}

bool SubscriberImpl::lends_samples() const
{
  std::lock_guard<std::mutex> guard(lock_);
  return std::any_of(readers_.begin(), readers_.end(), [](const Reader& r) { return reader_impl(r)->lends_samples(); });
}

DDS::DataReader_ptr SubscriberImpl::lookup_datareader(const char* topic_name)
{
  std::lock_guard<std::mutex> guard(lock_);
  for (const Reader& reader : readers_) {
    DDS::TopicDescription_var topic = reader.back->get_topicdescription();
    CORBA::String_var name = topic.in() ? topic->get_name() : CORBA::string_dup("");
    if (std::strcmp(name.in(), topic_name) == 0) {
      return DDS::DataReader::_duplicate(reader.front.in());
    }
  }
  return nullptr;
}

DDS::ReturnCode_t SubscriberImpl::get_datareaders(DDS::DataReaderSeq& readers, DDS::SampleStateMask,
                                                  DDS::ViewStateMask, DDS::InstanceStateMask)
{
  // Every reader: which of them hold samples in the states is the
  // reader's to tell (read with the masks).
  std::lock_guard<std::mutex> guard(lock_);
  readers.length(static_cast<CORBA::ULong>(readers_.size()));
  for (CORBA::ULong i = 0; i < readers_.size(); ++i) {
    readers[i] = DDS::DataReader::_duplicate(readers_[i].front.in());
  }
  return DDS::RETCODE_OK;
}

DDS::ReturnCode_t SubscriberImpl::notify_datareaders()
{
  const DDS::ReturnCode_t state = usable();
  return state != DDS::RETCODE_OK ? state : Cyclone::to_return_code(dds_notify_readers(cyclone_entity()));
}

bool SubscriberImpl::uses(DDS::TopicDescription_ptr topic) const
{
  std::lock_guard<std::mutex> guard(lock_);
  return std::any_of(readers_.begin(), readers_.end(), [topic](const Reader& e) {
    DDS::TopicDescription_var used = e.back->get_topicdescription();
    return used.in() == topic;
  });
}

bool SubscriberImpl::is_empty() const
{
  std::lock_guard<std::mutex> guard(lock_);
  return readers_.empty();
}

DDS::ReturnCode_t SubscriberImpl::set_qos(const DDS::SubscriberQos& qos)
{
  return apply_and_keep_qos(cyclone_entity(), qos, lock_, qos_);
}

DDS::ReturnCode_t SubscriberImpl::get_qos(DDS::SubscriberQos& qos) { return copy_kept_qos(lock_, qos_, qos); }

DDS::ReturnCode_t SubscriberImpl::set_listener(DDS::SubscriberListener_ptr a_listener, DDS::StatusMask)
{
  keep_listener<DDS::SubscriberListener>(lock_, listener_, a_listener);
  return DDS::RETCODE_OK;
}

DDS::SubscriberListener_ptr SubscriberImpl::get_listener()
{
  return duplicate_kept_listener<DDS::SubscriberListener>(lock_, listener_);
}

DDS::ReturnCode_t SubscriberImpl::begin_access()
{
  return usable();
}

DDS::ReturnCode_t SubscriberImpl::end_access()
{
  return usable();
}

DDS::DomainParticipant_ptr SubscriberImpl::get_participant()
{
  return DDS::DomainParticipant::_duplicate(participant_);
}

DDS::ReturnCode_t SubscriberImpl::set_default_datareader_qos(const DDS::DataReaderQos& qos)
{
  const DDS::ReturnCode_t consistent = check_consistency(qos);
  if (consistent != DDS::RETCODE_OK) {
    return consistent;
  }
  std::lock_guard<std::mutex> guard(lock_);
  default_reader_qos_ = qos;
  return DDS::RETCODE_OK;
}

DDS::ReturnCode_t SubscriberImpl::get_default_datareader_qos(DDS::DataReaderQos& qos)
{
  std::lock_guard<std::mutex> guard(lock_);
  qos = default_reader_qos_;
  return DDS::RETCODE_OK;
}

DDS::ReturnCode_t SubscriberImpl::copy_from_topic_qos(DDS::DataReaderQos& r, const DDS::TopicQos& t)
{
  r.durability = t.durability;
  r.deadline = t.deadline;
  r.latency_budget = t.latency_budget;
  r.liveliness = t.liveliness;
  r.reliability = t.reliability;
  r.destination_order = t.destination_order;
  r.history = t.history;
  r.resource_limits = t.resource_limits;
  r.ownership = t.ownership;
  r.representation = t.representation;
  return DDS::RETCODE_OK;
}

} // namespace DCPS
} // namespace OpenDDS
