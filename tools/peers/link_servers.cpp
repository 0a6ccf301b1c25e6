/*
 * Runs the server end of both links on the calling thread, one client at a time. serve_df pulls
 * records from its source and sends them at a set pace, while serve_hm alternates between sending
 * a due health report and waiting briefly for a kill request. Both get their clients through
 * accept_client and stop when it fails. What must survive a change of client, the unsent record or
 * the health, lives outside the per-client loop.
 */
#include "link_servers.h"

#include <poll.h>

#include <cstdio>
#include <cstring>
#include <thread>
#include <utility>

namespace peers {
namespace {

void say(const char* peer, const char* what) {
  std::printf("%s peer: %s\n", peer, what);
  std::fflush(stdout);
}

bool accept_and_say(std::int32_t port, std::int32_t& socket, const char* peer) {
  if (!accept_client(port, socket)) return false;
  say(peer, "client connected");
  return true;
}

void drop_client(std::int32_t socket, const char* peer) {
  FACE::RETURN_CODE_TYPE rc = FACE::NO_ACTION;
  FACE::close_connection(socket, rc);
  say(peer, "client left");
}

bool more_clients(int served, int wanted) {
  return wanted == 0 || served < wanted;
}

// Prints the request as its bytes on the wire, then what they name.
void print_kill(const std::optional<FACE::HM_KILL_s>& kill) {
  if (!kill) {
    say("HM", "short kill request ignored");
    return;
  }
  unsigned char wire[sizeof(*kill)];
  std::memcpy(wire, &*kill, sizeof(*kill));
  std::printf("HM peer: kill %02x %02x (%s)\n", wire[0], wire[1], app_name(kill->app));
  std::fflush(stdout);
}

}  // namespace

bool accept_client(std::int32_t port, std::int32_t& socket, const std::function<bool()>& give_up) {
  constexpr int kAttempts = 50;
  constexpr auto kPause = std::chrono::milliseconds(10);
  // give_up is asked before each attempt, the first included, so it can end the call without the
  // port being tried. Fifty attempts have 49 pauses of 10 ms between them, 490 ms of waiting.
  for (int attempt = 0; attempt < kAttempts && !(give_up && give_up()); ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(kPause);
    FACE::RETURN_CODE_TYPE rc = FACE::NO_ACTION;
    FACE::connect_SERVER(socket, port, rc);
    if (rc == FACE::NO_ERROR) return true;
  }
  return false;
}

bool send_record(std::int32_t socket, const FACE::DF2navpanel_message_s& record) {
  FACE::RETURN_CODE_TYPE rc = FACE::NO_ACTION;
  FACE::send_msg(socket, record, rc);
  return rc == FACE::NO_ERROR;
}

const char* app_name(std::int16_t app) {
  switch (app) {
    case FACE::HM_APP_DF:
      return "DF";
    case FACE::HM_APP_EGI:
      return "EGI";
    case FACE::HM_APP_GPS:
      return "GPS";
    default:
      return "unknown application";
  }
}

// The pacing counts from this moment, so construct the client right after its accept. The health
// is held by reference and must outlive the client.
HmClient::HmClient(std::int32_t socket, HealthState& health, ReportPacing pacing,
                   KillListener listener)
    : socket_(socket),
      health_(health),
      reports_(Clock::now(), pacing),
      listener_(std::move(listener)) {}

bool HmClient::serve_for(std::chrono::milliseconds wait) {
  if (connected_) send_due_report();
  if (connected_) take_kill_request(wait);
  return connected_;
}

void HmClient::send_due_report() {
  const auto now = Clock::now();
  const auto report = reports_.due(now, health_.report());
  if (!report) return;
  FACE::RETURN_CODE_TYPE rc = FACE::NO_ACTION;
  FACE::send_HM_msg(socket_, *report, rc);
  // Only a report that went out is recorded, so after a failed send due() is asked again as if
  // nothing had been tried. ADDR_IN_USE is the one code that ends the connection here.
  if (rc == FACE::NO_ERROR) reports_.sent(now, *report);
  connected_ = rc != FACE::ADDR_IN_USE;
}

void HmClient::take_kill_request(std::chrono::milliseconds wait) {
  // Waiting for readability first keeps the non-blocking receive from
  // reporting "would block" on every turn.
  pollfd waiting{socket_, POLLIN, 0};
  // A timeout or a poll error leaves the client connected. A hang-up also wakes poll, so the
  // receive below gets to notice the departure.
  if (poll(&waiting, 1, static_cast<int>(wait.count())) <= 0) return;
  FACE::HM_KILL_s kill{0};
  FACE::RETURN_CODE_TYPE rc = FACE::NO_ACTION;
  FACE::recv_kill_msg(socket_, &kill, rc);
  if (rc == FACE::NO_ERROR) {
    listener_(kill);
    health_.kill(kill.app);
  } else if (rc == FACE::DATA_BUFFER_TOO_SMALL) {
    listener_(std::nullopt);
  }
  connected_ = rc != FACE::ADDR_IN_USE;
}

long serve_df(const DfServeOptions& options, const RecordSource& next) {
  const double rate = options.rate > kMaxRecordRate ? kMaxRecordRate : options.rate;
  const auto period =
      rate > 0
          ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate))
          : Clock::duration::zero();
  long sent = 0;
  FACE::DF2navpanel_message_s record{};
  bool pending = false;  // a record the last client did not get
  for (int served = 0; more_clients(served, options.clients); ++served) {
    std::int32_t socket = -1;
    if (!accept_and_say(options.port, socket, "DF")) return sent;
    auto due = Clock::now();
    for (;;) {
      // A pending record skips the source, which would otherwise overwrite it before the next
      // client got it.
      if (!pending && !next(record)) {
        drop_client(socket, "DF");
        return sent;
      }
      pending = true;
      std::this_thread::sleep_until(due);
      // Counting from the previous due time, not from now, keeps delays from adding up: at rate 50
      // records fall due at 0, 20 and 40 ms. After a source has blocked, overdue records go out
      // without sleeping until the schedule is caught up.
      due += period;
      if (!send_record(socket, record)) break;
      pending = false;
      ++sent;
    }
    drop_client(socket, "DF");
  }
  return sent;
}

void serve_hm(const HmServeOptions& options, HealthState& health) {
  constexpr std::chrono::milliseconds kPoll{20};
  ReportPacing pacing;
  pacing.repeat = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(options.repeat_seconds));
  for (int served = 0; more_clients(served, options.clients); ++served) {
    std::int32_t socket = -1;
    if (!accept_and_say(options.port, socket, "HM")) return;
    // Each client gets fresh report pacing, but the health is shared, so an application killed by
    // one client stays dead for the next.
    HmClient client(socket, health, pacing, print_kill);
    while (client.serve_for(kPoll)) {
    }
    drop_client(socket, "HM");
  }
}

}  // namespace peers
