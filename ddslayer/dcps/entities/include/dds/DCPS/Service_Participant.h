#ifndef DDSLAYER_SERVICE_PARTICIPANT_H
#define DDSLAYER_SERVICE_PARTICIPANT_H

#include "dds/DCPS/Export.h"
#include "dds/DdsDcpsEntitiesC.h"

#include <ace/Thread_Mutex.h>

namespace OpenDDS {
namespace DCPS {

// The process-wide service object. It holds the lock under which generated
// type code fills its static type identifiers and type maps on first use,
// and the participant factory.
class DDSLAYER_EXPORT Service_Participant {
 public:
  static Service_Participant* instance();

  ACE_Thread_Mutex& get_static_xtypes_lock() { return static_xtypes_lock_; }

  /// The participant factory, a new reference; the arguments are not used.
  DDS::DomainParticipantFactory_ptr get_domain_participant_factory(int& argc, char* argv[]);
  DDS::DomainParticipantFactory_ptr get_domain_participant_factory();
  /// Deletes every participant with all it holds, and the domains.
  DDS::ReturnCode_t shutdown();

  Service_Participant(const Service_Participant&) = delete;
  Service_Participant& operator=(const Service_Participant&) = delete;

 private:
  Service_Participant() = default;

  ACE_Thread_Mutex static_xtypes_lock_;
};

}  // namespace DCPS
}  // namespace OpenDDS

#define TheServiceParticipant OpenDDS::DCPS::Service_Participant::instance()
#define TheParticipantFactory TheServiceParticipant->get_domain_participant_factory()
#define TheParticipantFactoryWithArgs(argc, argv) \
  TheServiceParticipant->get_domain_participant_factory(argc, argv)

#endif
