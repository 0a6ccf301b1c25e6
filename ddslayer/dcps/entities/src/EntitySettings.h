#ifndef DDSLAYER_DCPS_ENTITIES_ENTITYSETTINGS_H
#define DDSLAYER_DCPS_ENTITIES_ENTITYSETTINGS_H

// The QoS and listener operations every entity kind performs the same way
// on its own members, each guarded by the entity's lock.
#include "Listeners.h"
#include "QosMapping.h"
#include "dds/DCPS/cyclone/ReturnCodes.h"

#include <dds/dds.h>

#include <mutex>

namespace OpenDDS {
namespace DCPS {

/// Keeps qos (an entity's own or the default of what it makes).
template <typename Qos>
DDS::ReturnCode_t keep_qos(std::mutex& lock, Qos& kept, const Qos& qos) {
  std::lock_guard<std::mutex> guard(lock);
  kept = qos;
  return DDS::RETCODE_OK;
}

/// As keep_qos, for the kinds whose QoS may contradict itself: an
/// inconsistent qos is refused and not kept.
template <typename Qos>
DDS::ReturnCode_t check_and_keep_qos(std::mutex& lock, Qos& kept, const Qos& qos) {
  const DDS::ReturnCode_t consistent = check_consistency(qos);
  return consistent != DDS::RETCODE_OK ? consistent : keep_qos(lock, kept, qos);
}

/// Hands qos to the Cyclone entity, when there is one yet, and keeps it as
/// the entity's QoS once Cyclone has taken it.
template <typename Qos>
DDS::ReturnCode_t apply_and_keep_qos(dds_entity_t cyclone, const Qos& qos, std::mutex& lock,
                                     Qos& kept) {
  if (cyclone > 0) {
    const DDS::ReturnCode_t rc =
        Cyclone::to_return_code(dds_set_qos(cyclone, to_cyclone(qos).get()));
    if (rc != DDS::RETCODE_OK) {
      return rc;
    }
  }
  return keep_qos(lock, kept, qos);
}

/// As apply_and_keep_qos, for the kinds whose QoS may contradict itself:
/// an inconsistent qos is refused before Cyclone sees it.
template <typename Qos>
DDS::ReturnCode_t check_apply_and_keep_qos(dds_entity_t cyclone, const Qos& qos, std::mutex& lock,
                                           Qos& kept) {
  const DDS::ReturnCode_t consistent = check_consistency(qos);
  if (consistent != DDS::RETCODE_OK) {
    return consistent;
  }
  return apply_and_keep_qos(cyclone, qos, lock, kept);
}

template <typename Qos>
DDS::ReturnCode_t copy_kept_qos(std::mutex& lock, const Qos& kept, Qos& qos) {
  std::lock_guard<std::mutex> guard(lock);
  qos = kept;
  return DDS::RETCODE_OK;
}

/// Keeps a new reference to listener in kept.
template <typename Listener>
void keep_listener(std::mutex& lock, typename Listener::_var_type& kept, Listener* listener) {
  std::lock_guard<std::mutex> guard(lock);
  kept = Listener::_duplicate(listener);
}

/// A new reference to the kept listener (nil when there is none).
template <typename Listener>
Listener* duplicate_kept_listener(std::mutex& lock, const typename Listener::_var_type& kept) {
  std::lock_guard<std::mutex> guard(lock);
  return Listener::_duplicate(kept.in());
}

/// The kept listener when its mask selects kind, nil otherwise.
template <typename Listener>
Listener* listener_selecting(std::mutex& lock, const typename Listener::_var_type& kept,
                             const DDS::StatusMask& mask, DDS::StatusKind kind) {
  std::lock_guard<std::mutex> guard(lock);
  return (mask & kind) ? Listener::_duplicate(kept.in()) : nullptr;
}

/// Gives the Cyclone entity of a writer or reader, when there is one yet,
/// the callbacks for mask (none when the entity has no listener).
template <typename Endpoint>
DDS::ReturnCode_t install_cyclone_listener(Endpoint* endpoint, dds_entity_t cyclone,
                                           bool has_listener, DDS::StatusMask mask) {
  if (cyclone <= 0) {
    return DDS::RETCODE_OK;
  }
  dds_listener_t* listener = has_listener ? make_cyclone_listener(endpoint, mask) : nullptr;
  const dds_return_t rc = dds_set_listener(cyclone, listener);
  if (listener) {
    dds_delete_listener(listener);
  }
  return Cyclone::to_return_code(rc);
}

}  // namespace DCPS
}  // namespace OpenDDS

#endif
