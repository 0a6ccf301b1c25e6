/*
 * Turns Cyclone's status structs into the API's. An entity calls get_status with its state, its
 * handle and the matching Cyclone getter; the getter's type fixes the Cyclone struct, and overload
 * resolution then picks the to_dds that fits. Counts and changes are copied, and the handles of
 * matched entities go through Cyclone::EntityHandles.
 */
#ifndef DDSLAYER_DCPS_ENTITIES_STATUSCONVERSION_H
#define DDSLAYER_DCPS_ENTITIES_STATUSCONVERSION_H

#include "dds/DdsDcpsCoreC.h"
#include "dds/DCPS/cyclone/EntityHandles.h"
#include "dds/DCPS/cyclone/ReturnCodes.h"

#include <dds/dds.h>

namespace OpenDDS {
namespace DCPS {

// The API's statuses from Cyclone's. Entity handles become the API's;
// instance handles are left nil here and set by the entity, which knows
// the instance's key.

inline CORBA::Long count(uint32_t n) {
  // Cyclone's counts are unsigned and the API's signed; a braced list rejects such a narrowing
  // conversion, so it is made explicit here.
  return static_cast<CORBA::Long>(n);
}
inline DDS::InstanceHandle_t entity_handle(dds_instance_handle_t h) {
  return Cyclone::EntityHandles::handle_for(h);
}

// The braced list fills the fields by position, so it must follow the order in which the API
// declares them; the other to_dds overloads that return a list depend on this too.
inline DDS::PublicationMatchedStatus to_dds(const dds_publication_matched_status_t& s) {
  return {count(s.total_count), s.total_count_change, count(s.current_count),
          s.current_count_change, entity_handle(s.last_subscription_handle)};
}

inline DDS::SubscriptionMatchedStatus to_dds(const dds_subscription_matched_status_t& s) {
  return {count(s.total_count), s.total_count_change, count(s.current_count),
          s.current_count_change, entity_handle(s.last_publication_handle)};
}

inline DDS::LivelinessLostStatus to_dds(const dds_liveliness_lost_status_t& s) {
  return {count(s.total_count), s.total_count_change};
}

// Both current counts come first, then both changes, unlike the matched statuses, where each
// change follows its count.
inline DDS::LivelinessChangedStatus to_dds(const dds_liveliness_changed_status_t& s) {
  return {count(s.alive_count), count(s.not_alive_count), s.alive_count_change,
          s.not_alive_count_change, entity_handle(s.last_publication_handle)};
}

inline DDS::OfferedDeadlineMissedStatus to_dds(const dds_offered_deadline_missed_status_t& s) {
  return {count(s.total_count), s.total_count_change, DDS::HANDLE_NIL};
}

inline DDS::RequestedDeadlineMissedStatus to_dds(const dds_requested_deadline_missed_status_t& s) {
  return {count(s.total_count), s.total_count_change, DDS::HANDLE_NIL};
}

template <typename Status, typename CycloneStatus>
Status incompatible_qos(const CycloneStatus& s) {
  // Assigned field by field, so anything else the API's struct has is left as constructed; no
  // per-policy counts are taken over.
  Status status;
  status.total_count = count(s.total_count);
  status.total_count_change = s.total_count_change;
  status.last_policy_id = static_cast<DDS::QosPolicyId_t>(s.last_policy_id);
  return status;
}

inline DDS::OfferedIncompatibleQosStatus to_dds(const dds_offered_incompatible_qos_status_t& s) {
  return incompatible_qos<DDS::OfferedIncompatibleQosStatus>(s);
}

inline DDS::RequestedIncompatibleQosStatus to_dds(
    const dds_requested_incompatible_qos_status_t& s) {
  return incompatible_qos<DDS::RequestedIncompatibleQosStatus>(s);
}

inline DDS::SampleLostStatus to_dds(const dds_sample_lost_status_t& s) {
  return {count(s.total_count), s.total_count_change};
}

inline DDS::SampleRejectedStatus to_dds(const dds_sample_rejected_status_t& s) {
  // The cast requires that both APIs number the rejection reasons alike.
  return {count(s.total_count), s.total_count_change,
          static_cast<DDS::SampleRejectedStatusKind>(s.last_reason), DDS::HANDLE_NIL};
}

/// An entity's status read from Cyclone with `get`: `state` when the entity
/// is not usable, Cyclone's failure as the API's code.
template <typename Status, typename CycloneStatus>
DDS::ReturnCode_t get_status(DDS::ReturnCode_t state, dds_entity_t entity,
                             dds_return_t (*get)(dds_entity_t, CycloneStatus*), Status& status) {
  if (state != DDS::RETCODE_OK) {
    return state;
  }
  CycloneStatus cyclone;
  const dds_return_t rc = get(entity, &cyclone);
  // Cyclone's failure codes are negative. Returning before the conversion leaves the caller's
  // status as it was, instead of filled from an unset struct.
  if (rc < 0) {
    return Cyclone::to_return_code(rc);
  }
  status = to_dds(cyclone);
  return DDS::RETCODE_OK;
}

}  // namespace DCPS
}  // namespace OpenDDS

#endif
