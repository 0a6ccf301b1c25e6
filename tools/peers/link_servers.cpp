#include "link_servers.h"

#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace peers {
namespace {

using Clock = std::chrono::steady_clock;

void say(const char* peer, const char* what) {
  std::printf("%s peer: %s\n", peer, what);
  std::fflush(stdout);
}

// Accepts the next client; false when no client can be accepted.
bool accept_client(std::int32_t port, std::int32_t& socket, const char* peer) {
  FACE::RETURN_CODE_TYPE rc = FACE::NO_ACTION;
  FACE::connect_SERVER(socket, port, rc);
  if (rc != FACE::NO_ERROR) return false;
  say(peer, "client connected");
  return true;
}

void drop_client(std::int32_t socket, const char* peer) {
  FACE::RETURN_CODE_TYPE rc = FACE::NO_ACTION;
  FACE::close_connection(socket, rc);
  say(peer, "client left");
}

bool more_clients(int served, int wanted) { return wanted == 0 || served < wanted; }

const char* app_name(std::int16_t app) {
  switch (app) {
    case FACE::HM_APP_DF: return "DF";
    case FACE::HM_APP_EGI: return "EGI";
    case FACE::HM_APP_GPS: return "GPS";
    default: return "unknown application";
  }
}

// Prints the request as its bytes on the wire, then what they name.
void print_kill(const FACE::HM_KILL_s& kill) {
  unsigned char wire[sizeof(kill)];
  std::memcpy(wire, &kill, sizeof(kill));
  std::printf("HM peer: kill %02x %02x (%s)\n", wire[0], wire[1], app_name(kill.app));
  std::fflush(stdout);
}

}  // namespace

long serve_df(const DfServeOptions& options, const RecordSource& next) {
  const double rate = options.rate > kMaxRecordRate ? kMaxRecordRate : options.rate;
  const auto period = rate > 0 ? std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::duration<double>(1.0 / rate))
                               : Clock::duration::zero();
  long sent = 0;
  FACE::DF2navpanel_message_s record{};
  bool pending = false;  // a record the last client did not get
  for (int served = 0; more_clients(served, options.clients); ++served) {
    std::int32_t socket = -1;
    if (!accept_client(options.port, socket, "DF")) return sent;
    auto due = Clock::now();
    for (;;) {
      if (!pending && !next(record)) {
        drop_client(socket, "DF");
        return sent;
      }
      pending = true;
      std::this_thread::sleep_until(due);
      due += period;
      FACE::RETURN_CODE_TYPE rc = FACE::NO_ACTION;
      FACE::send_msg(socket, record, rc);
      if (rc != FACE::NO_ERROR) break;
      pending = false;
      ++sent;
    }
    drop_client(socket, "DF");
  }
  return sent;
}

bool HealthState::kill(std::int16_t app) {
  switch (app) {
    case FACE::HM_APP_DF: health_.df_status = 1; return true;
    case FACE::HM_APP_EGI: health_.egi_status = 1; return true;
    case FACE::HM_APP_GPS: health_.gps_status = 1; return true;
    default: return false;
  }
}

void serve_hm(const HmServeOptions& options, HealthState& health) {
  constexpr int kPollMilliseconds = 20;
  const auto repeat = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(options.repeat_seconds));
  for (int served = 0; more_clients(served, options.clients); ++served) {
    std::int32_t socket = -1;
    if (!accept_client(options.port, socket, "HM")) return;
    FACE::RETURN_CODE_TYPE rc = FACE::NO_ACTION;
    FACE::send_HM_msg(socket, health.report(), rc);
    auto next_report = Clock::now() + repeat;
    bool connected = rc != FACE::ADDR_IN_USE;
    while (connected) {
      // Waiting for readability first keeps the non-blocking receive from
      // reporting "would block" on every turn.
      pollfd waiting{socket, POLLIN, 0};
      if (poll(&waiting, 1, kPollMilliseconds) > 0) {
        FACE::HM_KILL_s kill{0};
        FACE::recv_kill_msg(socket, &kill, rc);
        if (rc == FACE::NO_ERROR) {
          print_kill(kill);
          if (health.kill(kill.app)) FACE::send_HM_msg(socket, health.report(), rc);
        } else if (rc == FACE::DATA_BUFFER_TOO_SMALL) {
          say("HM", "short kill request ignored");
        }
        connected = rc != FACE::ADDR_IN_USE;
      }
      if (connected && repeat > Clock::duration::zero() && Clock::now() >= next_report) {
        FACE::send_HM_msg(socket, health.report(), rc);
        next_report += repeat;
        connected = rc != FACE::ADDR_IN_USE;
      }
    }
    drop_client(socket, "HM");
  }
}

}  // namespace peers
