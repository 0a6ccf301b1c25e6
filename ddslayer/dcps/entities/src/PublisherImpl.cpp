#include "PublisherImpl.h"

#include "DomainParticipantImpl.h"
#include "EntitySettings.h"
#include "QosMapping.h"
#include "Times.h"
#include "TopicImpl.h"
#include "dds/DCPS/DataWriterImpl.h"
#include "dds/DCPS/Marked_Default_Qos.h"
#include "dds/DCPS/cyclone/ReturnCodes.h"

#include <algorithm>
#include <cstring>

namespace OpenDDS {
namespace DCPS {

PublisherImpl::PublisherImpl(DomainParticipantImpl* participant, const DDS::PublisherQos& qos,
                             DDS::PublisherListener_ptr listener)
  : participant_(participant), qos_(qos), listener_(DDS::PublisherListener::_duplicate(listener))
{
}

dds_entity_t PublisherImpl::create_cyclone_entity()
{
  return dds_create_publisher(participant_->cyclone_entity(), to_cyclone(qos_).get(), nullptr);
}

DDS::DataWriter_ptr PublisherImpl::create_datawriter(DDS::Topic_ptr a_topic, const DDS::DataWriterQos& qos,
                                                     DDS::DataWriterListener_ptr a_listener, DDS::StatusMask mask)
{
  TopicImpl* topic = dynamic_cast<TopicImpl*>(a_topic);
  if (usable() != DDS::RETCODE_OK || !topic || !topic->is_enabled()) {
    return nullptr;
  }
  DDS::DataWriterQos writer_qos;
  if (&qos == &Marked_Default_Qos::DataWriterDefault()) {
    get_default_datawriter_qos(writer_qos);
  } else {
    writer_qos = qos;
  }
  if (check_consistency(writer_qos) != DDS::RETCODE_OK) {
    return nullptr;
  }
  // The type support makes the typed writer; behind it goes the writer on
  // Cyclone, which carries its samples.
  DDS::DataWriter_var front = topic->type_support()->create_datawriter();
  TypedWriterFront* typed = dynamic_cast<TypedWriterFront*>(front.in());
  if (!typed) {
    return nullptr;
  }
  UntypedDataWriter_var back = new DataWriterImpl(this, a_topic, front.in(), writer_qos, a_listener, mask);
  typed->enable_with(back.in());
  if (qos_.entity_factory.autoenable_created_entities && back->enable() != DDS::RETCODE_OK) {
    return nullptr;
  }
  std::lock_guard<std::mutex> guard(lock_);
  writers_.push_back({front, DDS::DataWriter::_duplicate(back.in())});
  return front._retn();
}

DDS::ReturnCode_t PublisherImpl::delete_datawriter(DDS::DataWriter_ptr a_datawriter)
{
  std::lock_guard<std::mutex> guard(lock_);
  const auto found = std::find_if(writers_.begin(), writers_.end(),
                                  [a_datawriter](const Writer& w) { return w.front.in() == a_datawriter; });
  if (found == writers_.end()) {
    return DDS::RETCODE_PRECONDITION_NOT_MET;
  }
  dynamic_cast<EntityImpl*>(found->back.in())->mark_deleted();
  writers_.erase(found);
  return DDS::RETCODE_OK;
}

DDS::DataWriter_ptr PublisherImpl::lookup_datawriter(const char* topic_name)
{
  std::lock_guard<std::mutex> guard(lock_);
  for (const Writer& writer : writers_) {
    DDS::Topic_var topic = writer.back->get_topic();
    CORBA::String_var name = topic.in() ? topic->get_name() : CORBA::string_dup("");
    if (std::strcmp(name.in(), topic_name) == 0) {
      return DDS::DataWriter::_duplicate(writer.front.in());
    }
  }
  return nullptr;
}

DDS::ReturnCode_t PublisherImpl::delete_contained_entities()
{
  std::lock_guard<std::mutex> guard(lock_);
  for (const Writer& writer : writers_) {
    dynamic_cast<EntityImpl*>(writer.back.in())->mark_deleted();
  }
  writers_.clear();
  return DDS::RETCODE_OK;
}

bool PublisherImpl::uses(DDS::TopicDescription_ptr topic) const
{
  std::lock_guard<std::mutex> guard(lock_);
  return std::any_of(writers_.begin(), writers_.end(), [topic](const Writer& e) {
    DDS::TopicDescription_var used = e.back->get_topic();
    return used.in() == topic;
  });
}

bool PublisherImpl::is_empty() const
{
  std::lock_guard<std::mutex> guard(lock_);
  return writers_.empty();
}

DDS::ReturnCode_t PublisherImpl::set_qos(const DDS::PublisherQos& qos)
{
  return apply_and_keep_qos(cyclone_entity(), qos, lock_, qos_);
}

DDS::ReturnCode_t PublisherImpl::get_qos(DDS::PublisherQos& qos) { return copy_kept_qos(lock_, qos_, qos); }

DDS::ReturnCode_t PublisherImpl::set_listener(DDS::PublisherListener_ptr a_listener, DDS::StatusMask)
{
  keep_listener<DDS::PublisherListener>(lock_, listener_, a_listener);
  return DDS::RETCODE_OK;
}

DDS::PublisherListener_ptr PublisherImpl::get_listener()
{
  return duplicate_kept_listener<DDS::PublisherListener>(lock_, listener_);
}

DDS::ReturnCode_t PublisherImpl::suspend_publications()
{
  const DDS::ReturnCode_t state = usable();
  return state != DDS::RETCODE_OK ? state : Cyclone::to_return_code(dds_suspend(cyclone_entity()));
}

DDS::ReturnCode_t PublisherImpl::resume_publications()
{
  const DDS::ReturnCode_t state = usable();
  return state != DDS::RETCODE_OK ? state : Cyclone::to_return_code(dds_resume(cyclone_entity()));
}

DDS::ReturnCode_t PublisherImpl::begin_coherent_changes()
{
  const DDS::ReturnCode_t state = usable();
  return state != DDS::RETCODE_OK ? state : Cyclone::to_return_code(dds_begin_coherent(cyclone_entity()));
}

DDS::ReturnCode_t PublisherImpl::end_coherent_changes()
{
  const DDS::ReturnCode_t state = usable();
  return state != DDS::RETCODE_OK ? state : Cyclone::to_return_code(dds_end_coherent(cyclone_entity()));
}

DDS::ReturnCode_t PublisherImpl::wait_for_acknowledgments(const DDS::Duration_t& max_wait)
{
  const DDS::ReturnCode_t state = usable();
  return state != DDS::RETCODE_OK
    ? state : Cyclone::to_return_code(dds_wait_for_acks(cyclone_entity(), to_cyclone_duration(max_wait)));
}

DDS::DomainParticipant_ptr PublisherImpl::get_participant()
{
  return DDS::DomainParticipant::_duplicate(participant_);
}

DDS::ReturnCode_t PublisherImpl::set_default_datawriter_qos(const DDS::DataWriterQos& qos)
{
  const DDS::ReturnCode_t consistent = check_consistency(qos);
  if (consistent != DDS::RETCODE_OK) {
    return consistent;
  }
  std::lock_guard<std::mutex> guard(lock_);
  default_writer_qos_ = qos;
  return DDS::RETCODE_OK;
}

DDS::ReturnCode_t PublisherImpl::get_default_datawriter_qos(DDS::DataWriterQos& qos)
{
  std::lock_guard<std::mutex> guard(lock_);
  qos = default_writer_qos_;
  return DDS::RETCODE_OK;
}

DDS::ReturnCode_t PublisherImpl::copy_from_topic_qos(DDS::DataWriterQos& w, const DDS::TopicQos& t)
{
  w.durability = t.durability;
  w.durability_service = t.durability_service;
  w.deadline = t.deadline;
  w.latency_budget = t.latency_budget;
  w.liveliness = t.liveliness;
  w.reliability = t.reliability;
  w.destination_order = t.destination_order;
  w.history = t.history;
  w.resource_limits = t.resource_limits;
  w.transport_priority = t.transport_priority;
  w.lifespan = t.lifespan;
  w.ownership = t.ownership;
  w.representation = t.representation;
  return DDS::RETCODE_OK;
}

} // namespace DCPS
} // namespace OpenDDS
