// The server ends of the cockpit display's two links: the pieces every
// stand-in serves them with, and the serving loops of the data-fusion and
// health-monitor peers, which print what happens on standard output, one
// flushed line per event. Clients are accepted with FACE::connect_SERVER
// (127.0.0.1 only).
#ifndef LINK_SERVERS_H
#define LINK_SERVERS_H

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "DF_utils.h"
#include "health_reports.h"

namespace peers {

constexpr double kMaxRecordRate = 100.0;  // records per second

// Accepts the next client on the port. A failed bind or accept is tried
// again for half a second: a client retrying its connection can hold the
// port for an instant when its socket happens to meet itself there. False
// when no client could be accepted, or at once when `give_up` says so.
bool accept_client(std::int32_t port, std::int32_t& socket,
                   const std::function<bool()>& give_up = nullptr);

// Sends one DF record; false when the client is gone.
bool send_record(std::int32_t socket, const FACE::DF2navpanel_message_s& record);

// "DF", "EGI", "GPS", or "unknown application".
const char* app_name(std::int16_t app);

// One client of the HM link: sends it the health reports as they fall due
// and applies the kill requests it sends to the health.
class HmClient {
 public:
  // Hears each request before it is applied; nullopt for bytes too few to
  // make one, which are ignored.
  using KillListener = std::function<void(const std::optional<FACE::HM_KILL_s>&)>;

  HmClient(std::int32_t socket, HealthState& health, ReportPacing pacing, KillListener listener);

  // Sends the report due, then takes a kill request arriving within `wait`.
  // False once the client has gone.
  bool serve_for(std::chrono::milliseconds wait);
  bool connected() const { return connected_; }

 private:
  void send_due_report();
  void take_kill_request(std::chrono::milliseconds wait);

  std::int32_t socket_;
  HealthState& health_;
  HealthReports reports_;
  KillListener listener_;
  bool connected_ = true;
};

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
