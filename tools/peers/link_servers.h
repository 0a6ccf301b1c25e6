// The server ends of the cockpit display's two links, as the data-fusion and
// health-monitor peers run them. Both accept their clients with
// FACE::connect_SERVER (127.0.0.1 only) and print what happens on standard
// output, one flushed line per event.
#ifndef LINK_SERVERS_H
#define LINK_SERVERS_H

#include <cstdint>
#include <functional>

#include "DF_utils.h"

namespace peers {

constexpr double kMaxRecordRate = 100.0;  // records per second

// Hands out the next record to serve; returns false when there is none left.
// It may block (a source fed by a sensor line paces the link itself).
using RecordSource = std::function<bool(FACE::DF2navpanel_message_s&)>;

struct DfServeOptions {
  std::int32_t port = FACE::DF_PORT;
  // Records per second, at most kMaxRecordRate; 0 sends each record as soon
  // as the source hands it out.
  double rate = 50.0;
  // Clients to serve one after the other; 0 serves clients without end.
  int clients = 1;
};

// Serves the source's records on the DF link. When a client leaves, the
// record whose sending failed goes to the next client. Returns when the source runs
// dry, after the last client, or when no client can be accepted; the result
// is the number of records sent.
long serve_df(const DfServeOptions& options, const RecordSource& next);

// What the health monitor reports: every application alive until killed.
class HealthState {
 public:
  // Marks the application (FACE::HM_APP_DF, _EGI or _GPS) not alive; false
  // for any other number, which changes nothing.
  bool kill(std::int16_t app);
  FACE::HM_APP_s report() const { return health_; }

 private:
  FACE::HM_APP_s health_{0, 0, 0};
};

struct HmServeOptions {
  std::int32_t port = FACE::HM_PORT;
  // Seconds between repeated reports; 0 reports only on connection and
  // after each change. (The display reads one report per 5 s poll, so
  // repeating faster than that makes it fall behind.)
  double repeat_seconds = 0.0;
  int clients = 1;  // 0: without end
};

// Serves the health reports on the HM link and honours the kill requests
// the client sends ("kill 03 00 (GPS)" is printed for each). Returns after
// the last client has left or when no client can be accepted.
void serve_hm(const HmServeOptions& options, HealthState& health);

}  // namespace peers

#endif
