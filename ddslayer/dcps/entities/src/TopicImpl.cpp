/*
 * Implements a DDS topic over a Cyclone topic created from a sertype. The type support's sample
 * codec and the topic name go into the sertype, the kept QoS is translated, and the resulting
 * sertype is remembered for callers of sertype(). lock_ guards the QoS, the listener and the
 * sertype. Two free functions resolve a topic description, plain or content-filtered, to its
 * TopicImpl or its Cyclone handle.
 */
#include "TopicImpl.h"

#include "DomainParticipantImpl.h"
#include "EntitySettings.h"
#include "QosMapping.h"
#include "dds/DCPS/ContentFilteredTopicImpl.h"
#include "dds/DCPS/CycloneTypeSupport.h"
#include "dds/DCPS/TypeSupportImpl.h"
#include "dds/DCPS/cyclone/ReturnCodes.h"
#include "dds/DCPS/cyclone/Sertype.h"

#include <dds/ddsi/ddsi_sertype.h>

namespace OpenDDS {
namespace DCPS {

TopicImpl::TopicImpl(DomainParticipantImpl* participant, const char* name, const char* type_name,
                     TypeSupport_ptr type_support, const DDS::TopicQos& qos,
                     DDS::TopicListener_ptr listener)
    : participant_(participant),
      name_(name),
      type_name_(type_name),
      type_support_(TypeSupport::_duplicate(type_support)),
      qos_(qos),
      listener_(DDS::TopicListener::_duplicate(listener)) {}

dds_entity_t TopicImpl::create_cyclone_entity() {
  const ddsi_sertype* made = nullptr;
  // Done before the lock is taken: create_cyclone_topic calls qos(), which locks the same
  // non-recursive mutex and would deadlock. On failure made stays null, and so sertype_ becomes
  // null.
  const dds_entity_t topic = create_cyclone_topic(made);
  std::lock_guard<std::mutex> guard(lock_);
  sertype_ = made;
  return topic;
}

// Makes another Cyclone topic with the same name, type and QoS but leaves sertype_ alone, so the
// main topic's sertype stays on record.
dds_entity_t TopicImpl::create_twin_topic() {
  const ddsi_sertype* unused = nullptr;
  return create_cyclone_topic(unused);
}

dds_entity_t TopicImpl::create_cyclone_topic(const ddsi_sertype*& made) {
  const CycloneTypeSupport* cyclone_type =
      dynamic_cast<const CycloneTypeSupport*>(type_support_.in());
  // A type support without a Cyclone codec cannot be used. Cyclone's error codes are negative, so
  // callers can treat this like a failed creation.
  if (!cyclone_type) {
    return DDS_RETCODE_BAD_PARAMETER;
  }
  ddsi_sertype* sertype = Cyclone::make_sertype(cyclone_type->sample_codec(), name_.c_str());
  // Cyclone keeps the sertype's type name; ours is the name it was registered under.
  const CycloneQos qos = to_cyclone(this->qos());
  // sertype is passed by address because Cyclone may swap it for an equal one it already knows;
  // made is therefore set only after the call.
  const dds_entity_t topic = dds_create_topic_sertype(participant_->cyclone_entity(), name_.c_str(),
                                                      &sertype, qos.get(), nullptr, nullptr);
  if (topic < 0) {
    // Cyclone takes over the sertype only on success, so a failed creation leaves it to be freed
    // here.
    ddsi_sertype_free(sertype);
    return topic;
  }
  made = sertype;
  return topic;
}

const TypeSupportImpl* TopicImpl::related_type() const {
  return dynamic_cast<const TypeSupportImpl*>(type_support_.in());
}

char* TopicImpl::get_type_name() {
  return CORBA::string_dup(type_name_.c_str());
}

char* TopicImpl::get_name() {
  return CORBA::string_dup(name_.c_str());
}

DDS::DomainParticipant_ptr TopicImpl::get_participant() {
  return DDS::DomainParticipant::_duplicate(participant_);
}

DDS::ReturnCode_t TopicImpl::set_qos(const DDS::TopicQos& qos) {
  return check_apply_and_keep_qos(cyclone_entity(), qos, lock_, qos_);
}

DDS::ReturnCode_t TopicImpl::get_qos(DDS::TopicQos& qos) {
  qos = this->qos();
  return DDS::RETCODE_OK;
}

DDS::TopicQos TopicImpl::qos() const {
  std::lock_guard<std::mutex> guard(lock_);
  return qos_;
}

DDS::ReturnCode_t TopicImpl::set_listener(DDS::TopicListener_ptr a_listener, DDS::StatusMask) {
  keep_listener<DDS::TopicListener>(lock_, listener_, a_listener);
  return DDS::RETCODE_OK;
}

DDS::TopicListener_ptr TopicImpl::get_listener() {
  return duplicate_kept_listener<DDS::TopicListener>(lock_, listener_);
}

DDS::ReturnCode_t TopicImpl::get_inconsistent_topic_status(DDS::InconsistentTopicStatus& a_status) {
  const DDS::ReturnCode_t state = usable();
  if (state != DDS::RETCODE_OK) {
    return state;
  }
  dds_inconsistent_topic_status_t status;
  const dds_return_t rc = dds_get_inconsistent_topic_status(cyclone_entity(), &status);
  a_status.total_count = static_cast<CORBA::Long>(status.total_count);
  a_status.total_count_change = status.total_count_change;
  return Cyclone::to_return_code(rc);
}

const ddsi_sertype* TopicImpl::sertype() const {
  std::lock_guard<std::mutex> guard(lock_);
  return sertype_;
}

// Null for a null description or one that is neither kind, since dynamic_cast yields null for
// both.
TopicImpl* topic_behind(DDS::TopicDescription_ptr description) {
  if (ContentFilteredTopicImpl* filtered = dynamic_cast<ContentFilteredTopicImpl*>(description)) {
    return dynamic_cast<TopicImpl*>(filtered->related());
  }
  return dynamic_cast<TopicImpl*>(description);
}

dds_entity_t cyclone_topic_of(DDS::TopicDescription_ptr description) {
  // A filtered topic has a Cyclone topic of its own, so that handle is used and not the related
  // topic's, unlike in topic_behind.
  if (ContentFilteredTopicImpl* filtered = dynamic_cast<ContentFilteredTopicImpl*>(description)) {
    return filtered->cyclone_topic();
  }
  TopicImpl* topic = dynamic_cast<TopicImpl*>(description);
  // Zero is no valid Cyclone handle and marks a description of unknown kind.
  return topic ? topic->cyclone_entity() : 0;
}

}  // namespace DCPS
}  // namespace OpenDDS
