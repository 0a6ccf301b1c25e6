#ifndef DDSLAYER_DDS_DCPS_CYCLONE_DOMAINS_H
#define DDSLAYER_DDS_DCPS_CYCLONE_DOMAINS_H

#include "dds/DCPS/Export.h"

#include <dds/dds.h>

namespace OpenDDS {
namespace DCPS {
namespace Cyclone {

/// The configuration a domain gets when CYCLONEDDS_URI names none: traffic
/// on 127.0.0.1 only, no multicast, peers found by unicast on loopback.
/// Exported for the tests and benchmarks, which run on the same configuration.
extern DDSLAYER_EXPORT const char* const loopback_configuration;

/// A Cyclone participant on `domain`, its domain made with the loopback
/// configuration first unless CYCLONEDDS_URI is set. Cyclone's code on failure.
dds_entity_t create_participant(dds_domainid_t domain, const dds_qos_t* qos);

/// Deletes every domain made by create_participant, with all it holds.
void delete_domains();

}  // namespace Cyclone
}  // namespace DCPS
}  // namespace OpenDDS

#endif
