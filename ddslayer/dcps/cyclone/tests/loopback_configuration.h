#ifndef DDSLAYER_CYCLONE_TESTS_LOOPBACK_CONFIGURATION_H
#define DDSLAYER_CYCLONE_TESTS_LOOPBACK_CONFIGURATION_H

#include <cstdlib>

/// Points Cyclone at 127.0.0.1 without multicast, unless CYCLONEDDS_URI is set.
inline void use_loopback_configuration()
{
  setenv("CYCLONEDDS_URI",
         "<CycloneDDS><Domain><General><Interfaces><NetworkInterface address=\"127.0.0.1\"/></Interfaces>"
         "<AllowMulticast>false</AllowMulticast></General>"
         "<Discovery><ParticipantIndex>auto</ParticipantIndex><MaxAutoParticipantIndex>20</MaxAutoParticipantIndex>"
         "<Peers><Peer address=\"127.0.0.1\"/></Peers></Discovery></Domain></CycloneDDS>",
         0);
}

#endif
