#ifndef DDSLAYER_DCPS_ENTITIES_TYPELOOKUP_H
#define DDSLAYER_DCPS_ENTITIES_TYPELOOKUP_H

#include "dds/DdsDcpsTypeSupportExtC.h"

namespace OpenDDS {
namespace DCPS {

/// The type support registered under `type_name` for `participant`, else
/// for the nil participant; nil when there is none. A new reference.
TypeSupport_ptr find_type_support(DDS::DomainParticipant_ptr participant, const char* type_name);

}  // namespace DCPS
}  // namespace OpenDDS

#endif
