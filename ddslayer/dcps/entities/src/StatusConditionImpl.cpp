/*
 * Computes the trigger from the entity's changed statuses and the kept mask, and mirrors that mask
 * into Cyclone when it is set and a Cyclone entity exists.
 */
#include "StatusConditionImpl.h"

#include "StatusKinds.h"
#include "dds/DCPS/cyclone/ReturnCodes.h"

namespace OpenDDS {
namespace DCPS {

CORBA::Boolean StatusConditionImpl::get_trigger_value() {
  return (entity_->get_status_changes() & mask_) != 0;
}

DDS::StatusMask StatusConditionImpl::get_enabled_statuses() {
  return mask_;
}

DDS::ReturnCode_t StatusConditionImpl::set_enabled_statuses(DDS::StatusMask mask) {
  mask_ = mask;
  const dds_entity_t cyclone = entity_->cyclone_entity();
  // Without a Cyclone entity, that is with a handle not above zero, the mask is only kept and the
  // call succeeds.
  return cyclone > 0
             ? Cyclone::to_return_code(dds_set_status_mask(cyclone, to_cyclone_status_mask(mask)))
             : DDS::RETCODE_OK;
}

DDS::Entity_ptr StatusConditionImpl::get_entity() {
  return DDS::Entity::_duplicate(entity_->front_entity());
}

}  // namespace DCPS
}  // namespace OpenDDS
