#include "dds/DCPS/Service_Participant.h"

namespace OpenDDS {
namespace DCPS {

Service_Participant* Service_Participant::instance()
{
  static Service_Participant service;
  return &service;
}

} // namespace DCPS
} // namespace OpenDDS
