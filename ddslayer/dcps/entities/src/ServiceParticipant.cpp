// The process-wide service: its instance, the participant factory and the
// shutdown.
#include "dds/DCPS/Service_Participant.h"

#include "DomainParticipantFactoryImpl.h"
#include "dds/DCPS/cyclone/Domains.h"

namespace OpenDDS {
namespace DCPS {

namespace {

// Never destroyed: programs reach it until their last static goes.
DomainParticipantFactoryImpl& factory() {
  static DomainParticipantFactoryImpl* instance = new DomainParticipantFactoryImpl;
  return *instance;
}

}  // namespace

Service_Participant* Service_Participant::instance() {
  static Service_Participant service;
  return &service;
}

DDS::DomainParticipantFactory_ptr Service_Participant::get_domain_participant_factory(int&,
                                                                                      char*[]) {
  return DDS::DomainParticipantFactory::_duplicate(&factory());
}

DDS::DomainParticipantFactory_ptr Service_Participant::get_domain_participant_factory() {
  return DDS::DomainParticipantFactory::_duplicate(&factory());
}

DDS::ReturnCode_t Service_Participant::shutdown() {
  factory().delete_all();
  Cyclone::delete_domains();
  return DDS::RETCODE_OK;
}

}  // namespace DCPS
}  // namespace OpenDDS
