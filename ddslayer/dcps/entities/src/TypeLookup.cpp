/*
 * Finds a type support by passing the participant and type name straight to the shared
 * TypeRegistry.
 */
#include "TypeLookup.h"

#include "dds/DCPS/TypeRegistry.h"

namespace OpenDDS {
namespace DCPS {

TypeSupport_ptr find_type_support(DDS::DomainParticipant_ptr participant, const char* type_name) {
  return TypeRegistry::instance().lookup(participant, type_name);
}

}  // namespace DCPS
}  // namespace OpenDDS
