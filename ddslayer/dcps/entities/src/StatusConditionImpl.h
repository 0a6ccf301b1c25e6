#ifndef DDSLAYER_DCPS_ENTITIES_STATUSCONDITIONIMPL_H
#define DDSLAYER_DCPS_ENTITIES_STATUSCONDITIONIMPL_H

#include "dds/DCPS/EntityImpl.h"

namespace OpenDDS {
namespace DCPS {

/// Triggers when one of its statuses of its entity changed: Cyclone's
/// entity itself, with its status mask, is what a wait set attaches.
class StatusConditionImpl : public virtual LocalObject<DDS::StatusCondition>,
                            public virtual CycloneCondition {
 public:
  explicit StatusConditionImpl(EntityImpl* entity) : entity_(entity) {}

  CORBA::Boolean get_trigger_value() override;
  DDS::StatusMask get_enabled_statuses() override;
  DDS::ReturnCode_t set_enabled_statuses(DDS::StatusMask mask) override;
  DDS::Entity_ptr get_entity() override;
  int cyclone_entity() const override { return entity_->cyclone_entity(); }

 private:
  EntityImpl* entity_;  // owns this condition
  DDS::StatusMask mask_ = OpenDDS::DCPS::ALL_STATUS_MASK;
};

}  // namespace DCPS
}  // namespace OpenDDS

#endif
