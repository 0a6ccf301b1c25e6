#include "dds/DCPS/UntypedEntities.h"

#include <time.h>

namespace OpenDDS {
namespace DCPS {

DDS::Time_t current_time() {
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  return {static_cast<CORBA::Long>(now.tv_sec), static_cast<CORBA::ULong>(now.tv_nsec)};
}

}  // namespace DCPS
}  // namespace OpenDDS
