#ifndef DDSLAYER_CYCLONE_TESTS_LOOPBACK_CONFIGURATION_H
#define DDSLAYER_CYCLONE_TESTS_LOOPBACK_CONFIGURATION_H

#include <cstdlib>
#include <string>
#include <unistd.h>

/// Points Cyclone at 127.0.0.1 without multicast, unless CYCLONEDDS_URI is set.
/// The domain tag names this process: its participants and those of the
/// programs it starts (which inherit the variable) find each other, but not
/// those of the same test run at the same time by someone else on this
/// machine, whose domain id is the same.
inline void use_loopback_configuration() {
  const std::string configuration =
      "<CycloneDDS><Domain><General><Interfaces><NetworkInterface "
      "address=\"127.0.0.1\"/></Interfaces>"
      "<AllowMulticast>false</AllowMulticast></General>"
      "<Discovery><Tag>test-" +
      std::to_string(getpid()) +
      "</Tag>"
      "<ParticipantIndex>auto</ParticipantIndex><MaxAutoParticipantIndex>20</"
      "MaxAutoParticipantIndex>"
      "<Peers><Peer address=\"127.0.0.1\"/></Peers></Discovery></Domain></CycloneDDS>";
  setenv("CYCLONEDDS_URI", configuration.c_str(), 0);
}

#endif
