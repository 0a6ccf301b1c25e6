#ifndef DDSLAYER_SERVICE_PARTICIPANT_H
#define DDSLAYER_SERVICE_PARTICIPANT_H

#include <ace/Thread_Mutex.h>

namespace OpenDDS {
namespace DCPS {

// The process-wide service object. It holds the lock under which generated
// type code fills its static type identifiers and type maps on first use.
class Service_Participant {
public:
  static Service_Participant* instance();

  ACE_Thread_Mutex& get_static_xtypes_lock() { return static_xtypes_lock_; }

  Service_Participant(const Service_Participant&) = delete;
  Service_Participant& operator=(const Service_Participant&) = delete;

private:
  Service_Participant() = default;

  ACE_Thread_Mutex static_xtypes_lock_;
};

} // namespace DCPS
} // namespace OpenDDS

#endif
