/*
 * Maps status masks between the DDS API and Cyclone, bit by bit through one table that both
 * directions share, so a status is added in a single place.
 */
#ifndef DDSLAYER_DCPS_ENTITIES_STATUSKINDS_H
#define DDSLAYER_DCPS_ENTITIES_STATUSKINDS_H

#include "dds/DdsDcpsCoreC.h"

#include <dds/dds.h>

#include <cstdint>

namespace OpenDDS {
namespace DCPS {

/// The API's status bits and Cyclone's, which number them without gaps.
struct StatusKindPair {
  DDS::StatusKind dds;
  std::uint32_t cyclone;
};

// The bits cannot be copied across: offered incompatible QoS, for instance, is bit 5 in DDS but
// bit 3 in Cyclone. A status without a row here is dropped in both directions.
constexpr StatusKindPair status_kinds[] = {
    {DDS::INCONSISTENT_TOPIC_STATUS, DDS_INCONSISTENT_TOPIC_STATUS},
    {DDS::OFFERED_DEADLINE_MISSED_STATUS, DDS_OFFERED_DEADLINE_MISSED_STATUS},
    {DDS::REQUESTED_DEADLINE_MISSED_STATUS, DDS_REQUESTED_DEADLINE_MISSED_STATUS},
    {DDS::OFFERED_INCOMPATIBLE_QOS_STATUS, DDS_OFFERED_INCOMPATIBLE_QOS_STATUS},
    {DDS::REQUESTED_INCOMPATIBLE_QOS_STATUS, DDS_REQUESTED_INCOMPATIBLE_QOS_STATUS},
    {DDS::SAMPLE_LOST_STATUS, DDS_SAMPLE_LOST_STATUS},
    {DDS::SAMPLE_REJECTED_STATUS, DDS_SAMPLE_REJECTED_STATUS},
    {DDS::DATA_ON_READERS_STATUS, DDS_DATA_ON_READERS_STATUS},
    {DDS::DATA_AVAILABLE_STATUS, DDS_DATA_AVAILABLE_STATUS},
    {DDS::LIVELINESS_LOST_STATUS, DDS_LIVELINESS_LOST_STATUS},
    {DDS::LIVELINESS_CHANGED_STATUS, DDS_LIVELINESS_CHANGED_STATUS},
    {DDS::PUBLICATION_MATCHED_STATUS, DDS_PUBLICATION_MATCHED_STATUS},
    {DDS::SUBSCRIPTION_MATCHED_STATUS, DDS_SUBSCRIPTION_MATCHED_STATUS},
};

// Bits of the mask that match no row are ignored, so an all-ones mask yields just the Cyclone bits
// of the table.
inline std::uint32_t to_cyclone_status_mask(DDS::StatusMask mask) {
  std::uint32_t cyclone = 0;
  for (const StatusKindPair& kind : status_kinds) {
    cyclone |= (mask & kind.dds) ? kind.cyclone : 0;
  }
  return cyclone;
}

// Undoes to_cyclone_status_mask for the statuses in the table.
inline DDS::StatusMask to_dds_status_mask(std::uint32_t cyclone) {
  DDS::StatusMask mask = 0;
  for (const StatusKindPair& kind : status_kinds) {
    mask |= (cyclone & kind.cyclone) ? kind.dds : 0;
  }
  return mask;
}

}  // namespace DCPS
}  // namespace OpenDDS

#endif
