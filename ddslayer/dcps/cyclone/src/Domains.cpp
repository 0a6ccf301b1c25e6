/*
 * Creates participants and, unless CYCLONEDDS_URI already supplies a configuration, first starts
 * their domain with one that stays on the loopback interface. Domains started here are remembered
 * by id under one lock until delete_domains deletes them together; a participant created after
 * that starts its domain again.
 */
#include "dds/DCPS/cyclone/Domains.h"

#include <cstdlib>
#include <map>
#include <mutex>

namespace OpenDDS {
namespace DCPS {
namespace Cyclone {

const char* const loopback_configuration =
    "<CycloneDDS><Domain Id=\"any\">"
    "<General><Interfaces><NetworkInterface address=\"127.0.0.1\"/></Interfaces>"
    "<AllowMulticast>false</AllowMulticast></General>"
    "<Discovery><ParticipantIndex>auto</ParticipantIndex><MaxAutoParticipantIndex>32</"
    "MaxAutoParticipantIndex>"
    "<Peers><Peer address=\"127.0.0.1\"/></Peers></Discovery>"
    "</Domain></CycloneDDS>";

namespace {

std::mutex domains_lock;
std::map<dds_domainid_t, dds_entity_t> domains;

bool configured_from_outside() {
  const char* uri = std::getenv("CYCLONEDDS_URI");
  // A variable that is set but empty counts as unset.
  return uri && *uri;
}

}  // namespace

dds_entity_t create_participant(dds_domainid_t domain, const dds_qos_t* qos) {
  if (!configured_from_outside()) {
    std::lock_guard<std::mutex> guard(domains_lock);
    // The lock covers both lookup and creation, so two threads cannot both start the same domain.
    if (domains.find(domain) == domains.end()) {
      // Fails harmlessly when the domain already runs (made outside the layer).
      const dds_entity_t made = dds_create_domain(domain, loopback_configuration);
      // A failed creation is not remembered, so the next participant of that domain tries again.
      if (made > 0) {
        domains.emplace(domain, made);
      }
    }
  }
  return dds_create_participant(domain, qos, nullptr);
}

void delete_domains() {
  std::lock_guard<std::mutex> guard(domains_lock);
  for (const auto& entry : domains) {
    dds_delete(entry.second);
  }
  domains.clear();
}

}  // namespace Cyclone
}  // namespace DCPS
}  // namespace OpenDDS
