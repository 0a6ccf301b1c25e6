#include "DomainParticipantFactoryImpl.h"

#include "DomainParticipantImpl.h"
#include "EntitySettings.h"
#include "dds/DCPS/Marked_Default_Qos.h"
#include "dds/DCPS/TypeRegistry.h"

#include <algorithm>

namespace OpenDDS {
namespace DCPS {

DDS::DomainParticipant_ptr DomainParticipantFactoryImpl::create_participant(
    DDS::DomainId_t domainId, const DDS::DomainParticipantQos& qos,
    DDS::DomainParticipantListener_ptr a_listener, DDS::StatusMask) {
  if (domainId < 0) {
    return nullptr;
  }
  std::unique_lock<std::mutex> guard(lock_);
  const DDS::DomainParticipantQos used =
      &qos == &Marked_Default_Qos::DomainParticipantDefault() ? default_participant_qos_ : qos;
  const bool autoenable = qos_.entity_factory.autoenable_created_entities;
  guard.unlock();
  DDS::DomainParticipant_var participant = new DomainParticipantImpl(domainId, used, a_listener);
  if (autoenable && participant->enable() != DDS::RETCODE_OK) {
    return nullptr;
  }
  guard.lock();
  participants_.push_back(participant);
  return participant._retn();
}

DDS::ReturnCode_t DomainParticipantFactoryImpl::delete_participant(
    DDS::DomainParticipant_ptr a_participant) {
  DomainParticipantImpl* participant = dynamic_cast<DomainParticipantImpl*>(a_participant);
  if (!participant) {
    return DDS::RETCODE_BAD_PARAMETER;
  }
  if (!participant->is_empty()) {
    return DDS::RETCODE_PRECONDITION_NOT_MET;
  }
  DDS::DomainParticipant_var keep = DDS::DomainParticipant::_duplicate(a_participant);
  {
    std::lock_guard<std::mutex> guard(lock_);
    const auto found = std::find_if(
        participants_.begin(), participants_.end(),
        [a_participant](const DDS::DomainParticipant_var& p) { return p.in() == a_participant; });
    if (found == participants_.end()) {
      return DDS::RETCODE_PRECONDITION_NOT_MET;
    }
    participants_.erase(found);
  }
  forget(participant);
  return DDS::RETCODE_OK;
}

DDS::DomainParticipant_ptr DomainParticipantFactoryImpl::lookup_participant(
    DDS::DomainId_t domainId) {
  std::lock_guard<std::mutex> guard(lock_);
  for (const DDS::DomainParticipant_var& participant : participants_) {
    if (participant->get_domain_id() == domainId) {
      return DDS::DomainParticipant::_duplicate(participant.in());
    }
  }
  return nullptr;
}

DDS::ReturnCode_t DomainParticipantFactoryImpl::set_default_participant_qos(
    const DDS::DomainParticipantQos& qos) {
  return keep_qos(lock_, default_participant_qos_, qos);
}

DDS::ReturnCode_t DomainParticipantFactoryImpl::get_default_participant_qos(
    DDS::DomainParticipantQos& qos) {
  return copy_kept_qos(lock_, default_participant_qos_, qos);
}

DDS::ReturnCode_t DomainParticipantFactoryImpl::set_qos(
    const DDS::DomainParticipantFactoryQos& qos) {
  return keep_qos(lock_, qos_, qos);
}

DDS::ReturnCode_t DomainParticipantFactoryImpl::get_qos(DDS::DomainParticipantFactoryQos& qos) {
  return copy_kept_qos(lock_, qos_, qos);
}

void DomainParticipantFactoryImpl::delete_all() {
  std::vector<DDS::DomainParticipant_var> participants;
  {
    std::lock_guard<std::mutex> guard(lock_);
    participants.swap(participants_);
  }
  for (const DDS::DomainParticipant_var& participant : participants) {
    DomainParticipantImpl* impl = dynamic_cast<DomainParticipantImpl*>(participant.in());
    impl->tear_down();
    forget(impl);
  }
}

void DomainParticipantFactoryImpl::forget(DomainParticipantImpl* participant) {
  participant->mark_deleted();
  // A participant made later at the same address must not find these.
  TypeRegistry::instance().unregister_participant(participant);
}

}  // namespace DCPS
}  // namespace OpenDDS
