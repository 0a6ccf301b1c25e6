#include "dds/DCPS/EntityImpl.h"

#include "StatusConditionImpl.h"
#include "StatusKinds.h"
#include "dds/DCPS/cyclone/EntityHandles.h"
#include "dds/DCPS/cyclone/ReturnCodes.h"

namespace OpenDDS {
namespace DCPS {

EntityImpl::~EntityImpl() {
  mark_deleted();
}

DDS::ReturnCode_t EntityImpl::enable() {
  // Cyclone may call the new entity's listener before creation returns, on
  // this thread: the state lock is not held meanwhile.
  std::lock_guard<std::mutex> enabling(enable_lock_);
  const DDS::ReturnCode_t state = usable();
  if (state != DDS::RETCODE_NOT_ENABLED) {
    return state;
  }
  const dds_entity_t made = create_cyclone_entity();
  if (made < 0) {
    return Cyclone::to_return_code(made);
  }
  std::lock_guard<std::mutex> guard(lock_);
  cyclone_ = made;
  return DDS::RETCODE_OK;
}

DDS::StatusCondition_ptr EntityImpl::get_statuscondition() {
  std::lock_guard<std::mutex> guard(lock_);
  if (!status_condition_.in()) {
    status_condition_ = new StatusConditionImpl(this);
  }
  return DDS::StatusCondition::_duplicate(status_condition_.in());
}

DDS::StatusMask EntityImpl::get_status_changes() {
  uint32_t changes = 0;
  const dds_entity_t cyclone = cyclone_entity();
  if (cyclone > 0) {
    dds_get_status_changes(cyclone, &changes);
  }
  return to_dds_status_mask(changes);
}

DDS::InstanceHandle_t EntityImpl::get_instance_handle() {
  dds_instance_handle_t handle = 0;
  const dds_entity_t cyclone = cyclone_entity();
  if (cyclone > 0) {
    dds_get_instance_handle(cyclone, &handle);
  }
  return Cyclone::EntityHandles::handle_for(handle);
}

dds_entity_t EntityImpl::cyclone_entity() const {
  return deleted_ ? 0 : cyclone_.load();
}

bool EntityImpl::is_enabled() const {
  return !deleted_ && cyclone_ > 0;
}

void EntityImpl::mark_deleted() {
  dds_entity_t deleted = 0;
  {
    std::lock_guard<std::mutex> guard(lock_);
    if (!deleted_) {
      deleted = cyclone_;
    }
    deleted_ = true;
  }
  // Not under the lock: Cyclone waits for the entity's listener calls that
  // run, and those may call this entity, which answers ALREADY_DELETED now.
  if (deleted > 0) {
    dds_delete(deleted);
  }
}

DDS::ReturnCode_t EntityImpl::usable() const {
  return deleted_       ? DDS::RETCODE_ALREADY_DELETED
         : cyclone_ > 0 ? DDS::RETCODE_OK
                        : DDS::RETCODE_NOT_ENABLED;
}

}  // namespace DCPS
}  // namespace OpenDDS
