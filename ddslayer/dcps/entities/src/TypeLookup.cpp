#include "TypeLookup.h"

namespace OpenDDS {
namespace DCPS {

// The type registry comes with the type supports; until it does, no type
// is known and create_topic answers nil.
TypeSupport_ptr find_type_support(DDS::DomainParticipant_ptr, const char*)
{
  return nullptr;
}

} // namespace DCPS
} // namespace OpenDDS
