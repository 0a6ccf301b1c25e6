// Stand-in for the health monitor: reports the health of the DF, EGI and GPS
// applications on 127.0.0.1:51101 and marks an application not alive when
// the cockpit display asks to kill it.
#include <cstdio>

#include "link_servers.h"
#include "peer_options.h"

int main(int argc, char** argv) {
  peers::PeerOptions options(
      argc, argv,
      {{"repeat", "seconds between repeated reports, 0 only on changes (default 0)"},
       {"clients", "clients to serve one after the other, 0 without end (default 0)"},
       {"port", "TCP port on 127.0.0.1 (default 51101)"}});
  peers::HmServeOptions serve;
  serve.repeat_seconds = options.number("repeat", 0.0, 0.0, 3600.0);
  serve.clients = static_cast<int>(options.number("clients", 0, 0, 1e6));
  serve.port = static_cast<std::int32_t>(options.number("port", FACE::HM_PORT, 1, 65535));
  if (!options.ok()) {
    std::fprintf(stderr, "hm_peer: %s\n%s", options.error().c_str(),
                 options.usage("hm_peer").c_str());
    return 2;
  }
  if (options.help()) {
    std::fputs(options.usage("hm_peer").c_str(), stdout);
    return 0;
  }
  peers::HealthState health;
  peers::serve_hm(serve, health);
  return 0;
}
