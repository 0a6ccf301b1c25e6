#ifndef DDSLAYER_DDS_DCPS_ENTITYIMPL_H
#define DDSLAYER_DDS_DCPS_ENTITYIMPL_H

#include "dds/DdsDcpsEntitiesC.h"

#include <dds/dds.h>

#include <atomic>
#include <mutex>

namespace OpenDDS {
namespace DCPS {

/// What every entity on Cyclone shares: the Cyclone entity behind it (made
/// when the entity is enabled), its status condition, and its life: an
/// entity that is not enabled answers NOT_ENABLED, a deleted one
/// ALREADY_DELETED, whoever still holds a reference.
class EntityImpl : public virtual DDS::Entity {
 public:
  DDS::ReturnCode_t enable() override;
  DDS::StatusCondition_ptr get_statuscondition() override;
  DDS::StatusMask get_status_changes() override;
  DDS::InstanceHandle_t get_instance_handle() override;

  dds_entity_t cyclone_entity() const;
  bool is_enabled() const;
  /// Deletes the Cyclone entity with all it contains; from then on every
  /// operation answers ALREADY_DELETED.
  void mark_deleted();
  /// The entity the program holds: this one, or the typed writer or reader
  /// in front of it.
  virtual DDS::Entity_ptr front_entity() { return this; }

 protected:
  EntityImpl() = default;
  ~EntityImpl() override;

  /// Makes the Cyclone entity when the entity is enabled; Cyclone's code on failure.
  virtual dds_entity_t create_cyclone_entity() = 0;
  /// OK, NOT_ENABLED or ALREADY_DELETED.
  DDS::ReturnCode_t usable() const;

 private:
  std::mutex enable_lock_;
  mutable std::mutex lock_;
  // Written under lock_, read without it: every operation asks usable().
  std::atomic<dds_entity_t> cyclone_{0};
  std::atomic<bool> deleted_{false};
  DDS::StatusCondition_var status_condition_;
};

}  // namespace DCPS
}  // namespace OpenDDS

#endif
