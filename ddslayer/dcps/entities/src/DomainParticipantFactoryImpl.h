#ifndef DDSLAYER_DCPS_ENTITIES_DOMAINPARTICIPANTFACTORYIMPL_H
#define DDSLAYER_DCPS_ENTITIES_DOMAINPARTICIPANTFACTORYIMPL_H

#include "dds/DCPS/LocalObject.h"
#include "dds/DdsDcpsEntitiesC.h"

#include <mutex>
#include <vector>

namespace OpenDDS {
namespace DCPS {

class DomainParticipantImpl;

/// The process's one participant factory: makes, holds and deletes participants.
class DomainParticipantFactoryImpl : public virtual LocalObject<DDS::DomainParticipantFactory> {
 public:
  DDS::DomainParticipant_ptr create_participant(DDS::DomainId_t domainId,
                                                const DDS::DomainParticipantQos& qos,
                                                DDS::DomainParticipantListener_ptr a_listener,
                                                DDS::StatusMask mask) override;
  DDS::ReturnCode_t delete_participant(DDS::DomainParticipant_ptr a_participant) override;
  DDS::DomainParticipant_ptr lookup_participant(DDS::DomainId_t domainId) override;
  DDS::ReturnCode_t set_default_participant_qos(const DDS::DomainParticipantQos& qos) override;
  DDS::ReturnCode_t get_default_participant_qos(DDS::DomainParticipantQos& qos) override;
  DDS::ReturnCode_t set_qos(const DDS::DomainParticipantFactoryQos& qos) override;
  DDS::ReturnCode_t get_qos(DDS::DomainParticipantFactoryQos& qos) override;

  /// Deletes every participant with all it holds.
  void delete_all();

 private:
  /// Deletes a participant taken out of the factory, with its type registrations.
  static void forget(DomainParticipantImpl* participant);

  std::mutex lock_;
  DDS::DomainParticipantFactoryQos qos_;
  DDS::DomainParticipantQos default_participant_qos_;
  std::vector<DDS::DomainParticipant_var> participants_;
};

}  // namespace DCPS
}  // namespace OpenDDS

#endif
