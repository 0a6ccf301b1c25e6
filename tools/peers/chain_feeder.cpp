// chain_feeder [--health-every MS] EGI_DEVICE GPS_DEVICE
//
// Stands in for the programs between the simulator and the cockpit display:
// reads the EGI and GPS frames from the far ends of the two serial lines,
// serves the display's DF link (port 51100) with one solution per frame from
// the sensors that deliver (fused while both do, EGI or GPS while only one
// does, "no solution" while neither does), and its HM link (port 51101) with
// the health of the data fusion and of the two sensors. A kill request stops
// what it names: a killed sensor's frames are no longer used, a killed fusion
// leaves the EGI solution in place of the fused one. Health reports go out on change, at most one
// per 5000 ms (the display's poll period) unless --health-every says otherwise. A frame with a
// value that is no finite number is a bad frame and is not used; a line that ends is opened again
// by its name. SIGINT or SIGTERM end it; it then prints a summary of the run.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "DF_utils.h"
#include "frame_decoder.h"
#include "frame_feed.h"
#include "frame_line.h"
#include "frame_records.h"
#include "link_servers.h"
#include "sim_utils.h"

namespace {

using frames::EgiReading;
using frames::FeedClock;
using frames::GpsReading;
using EgiLine = frames::FrameLine<EgiReading>;
using GpsLine = frames::FrameLine<GpsReading>;

volatile sig_atomic_t stop_requested = 0;
void request_stop(int) {
  stop_requested = 1;
}

// Stops on SIGINT and SIGTERM; a blocking call they interrupt returns.
void install_signal_handlers() {
  struct sigaction action {};
  action.sa_handler = request_stop;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  signal(SIGPIPE, SIG_IGN);  // a display gone shows as a failed send
}

// The reading threads leave both signals to the main thread.
void set_stop_signals_blocked(bool blocked) {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  pthread_sigmask(blocked ? SIG_BLOCK : SIG_UNBLOCK, &set, nullptr);
}

// "D° M' S.SS'' H"; an angle too large for whole degrees in an int32 as
// its decimal number.
void print_angle(double degrees, char positive, char negative) {
  const Coordinate_s dms = decToDMS_r(std::fabs(degrees));
  if (std::isnan(dms.sec))
    std::printf("%g", degrees);
  else
    std::printf("%d° %d' %.2f'' %c", dms.deg, dms.min, dms.sec, degrees < 0 ? negative : positive);
}

void print_position(const char* what, double lat, double lon, double alt) {
  std::printf("chain_feeder: %s ", what);
  print_angle(lat, 'N', 'S');
  std::printf(", ");
  print_angle(lon, 'E', 'W');
  std::printf(", %.0f ft (%.9f %.9f)\n", alt, lat, lon);
}

template <typename Reading>
void print_line_ends(const char* sensor, const typename frames::FrameLine<Reading>::Snapshot& s) {
  char what[32];
  if (s.first) {
    std::snprintf(what, sizeof what, "%s start", sensor);
    print_position(what, s.first->lat, s.first->lon, s.first->alt);
    std::snprintf(what, sizeof what, "%s end", sensor);
    print_position(what, s.latest->lat, s.latest->lon, s.latest->alt);
  } else {
    std::printf("chain_feeder: no %s frame read\n", sensor);
  }
}

class Feeder {
 public:
  Feeder(const EgiLine& egi, const GpsLine& gps, std::chrono::milliseconds health_every)
      : egi_(egi), gps_(gps), health_every_(health_every) {}

  // Serves one connected display until its DF link drops or a stop is asked.
  void serve(int df_socket, int hm_socket) {
    constexpr std::chrono::milliseconds kHmWait{2};
    peers::ReportPacing pacing;
    pacing.start_grace = frames::kHealthStartGrace;
    pacing.min_interval = health_every_;
    peers::HmClient hm(hm_socket, health_, pacing, print_kill_request);
    while (!stop_requested) {
      const auto now = FeedClock::now();
      const auto egi = egi_.snapshot();
      const auto gps = gps_.snapshot();
      note_closed("EGI", egi, egi_closed_noted_);
      note_closed("GPS", gps, gps_closed_noted_);
      health_.set_running(FACE::HM_APP_EGI, running(egi, now));
      health_.set_running(FACE::HM_APP_GPS, running(gps, now));
      const bool egi_alive = health_.alive(FACE::HM_APP_EGI);
      const bool gps_alive = health_.alive(FACE::HM_APP_GPS);
      const bool new_frame =
          (egi_alive && egi.frames != egi_seen_) || (gps_alive && gps.frames != gps_seen_);
      const auto due =
          schedule_.next(now, egi_alive, gps_alive, health_.alive(FACE::HM_APP_DF), new_frame);
      if (due) {
        if (!send_record(df_socket, *due, egi, gps)) return;
        egi_seen_ = egi.frames;
        gps_seen_ = gps.frames;
      }
      // Once the display has closed the HM link, the DF link tells the rest.
      if (!hm.serve_for(kHmWait)) ::usleep(kHmWait.count() * 1000);
    }
  }

  void print_summary() const {
    const auto egi = egi_.snapshot();
    const auto gps = gps_.snapshot();
    std::printf("chain_feeder: frames read: EGI %llu, GPS %llu\n",
                static_cast<unsigned long long>(egi.frames),
                static_cast<unsigned long long>(gps.frames));
    std::printf("chain_feeder: bad frames: EGI %llu, GPS %llu\n",
                static_cast<unsigned long long>(egi.bad_frames),
                static_cast<unsigned long long>(gps.bad_frames));
    std::printf("chain_feeder: records sent: EGI %llu, GPS %llu, fused %llu, no solution %llu\n",
                sent_[FACE::DF_RECORD_EGI], sent_[FACE::DF_RECORD_GPS],
                sent_[FACE::DF_RECORD_FUSED], sent_[FACE::DF_RECORD_NONE]);
    print_line_ends<EgiReading>("EGI", egi);
    print_line_ends<GpsReading>("GPS", gps);
    std::fflush(stdout);
  }

 private:
  template <typename Snapshot>
  static bool running(const Snapshot& s, FeedClock::time_point now) {
    return frames::frames_coming(
        s.latest ? std::optional<FeedClock::time_point>(s.latest_at) : std::nullopt, now);
  }

  static void print_kill_request(const std::optional<FACE::HM_KILL_s>& request) {
    if (!request) return;  // too short to name anything
    std::printf("chain_feeder: kill request for %s%s\n",
                peers::HealthState::known(request->app) ? "" : "an ",
                peers::app_name(request->app));
    std::fflush(stdout);
  }

  // Says when a line ends and when it has been opened again.
  template <typename Snapshot>
  static void note_closed(const char* sensor, const Snapshot& s, bool& noted) {
    if (s.closed == noted) return;
    noted = s.closed;
    if (s.closed)
      std::fprintf(stderr, "chain_feeder: the %s line closed: %s\n", sensor, s.error.c_str());
    else
      std::fprintf(stderr, "chain_feeder: the %s line is open again\n", sensor);
  }

  bool send_record(int df_socket, FACE::DF_RECORD_TYPE type, const EgiLine::Snapshot& egi,
                   const GpsLine::Snapshot& gps) {
    FACE::DF2navpanel_message_s record{};
    switch (type) {
      case FACE::DF_RECORD_EGI:
        record = frames::egi_record(*egi.latest);
        break;
      case FACE::DF_RECORD_GPS:
        record = frames::gps_record(*gps.latest);
        break;
      case FACE::DF_RECORD_FUSED:
        record = frames::fused_record(*egi.latest, *gps.latest);
        break;
      case FACE::DF_RECORD_NONE:
        record = frames::no_solution_record();
        break;
    }
    if (!peers::send_record(df_socket, record)) {
      if (!stop_requested) std::fprintf(stderr, "chain_feeder: the DF link dropped\n");
      return false;
    }
    ++sent_[type];
    return true;
  }

  const EgiLine& egi_;
  const GpsLine& gps_;
  std::chrono::milliseconds health_every_;
  frames::RecordSchedule schedule_;
  peers::HealthState health_;
  std::uint64_t egi_seen_ = 0;
  std::uint64_t gps_seen_ = 0;
  unsigned long long sent_[4] = {};
  bool egi_closed_noted_ = false;
  bool gps_closed_noted_ = false;
};

struct Arguments {
  std::chrono::milliseconds health_every{5000};
  const char* egi_device = nullptr;
  const char* gps_device = nullptr;
};

bool parse_arguments(int argc, char** argv, Arguments& args) {
  int next = 1;
  if (argc > next && std::strcmp(argv[next], "--health-every") == 0) {
    if (argc <= next + 1) return false;
    char* end = nullptr;
    const long ms = std::strtol(argv[next + 1], &end, 10);
    if (end == argv[next + 1] || *end != '\0' || ms < 0) return false;
    args.health_every = std::chrono::milliseconds(ms);
    next += 2;
  }
  if (argc - next != 2) return false;
  args.egi_device = argv[next];
  args.gps_device = argv[next + 1];
  return true;
}

// Accepts the display on one link; false when a stop was asked or the port
// cannot be served.
bool accept_link(int& socket, std::int32_t port) {
  if (peers::accept_client(port, socket, [] { return stop_requested != 0; })) return true;
  if (!stop_requested) std::fprintf(stderr, "chain_feeder: cannot serve port %d\n", port);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  Arguments args;
  if (!parse_arguments(argc, argv, args)) {
    std::fprintf(stderr, "usage: %s [--health-every MS] EGI_DEVICE GPS_DEVICE\n", argv[0]);
    return 2;
  }
  const char* egi_device = args.egi_device;
  const char* gps_device = args.gps_device;
  install_signal_handlers();
  EgiLine egi(frames::kEgiFrameLength, frames::decode_egi_frame);
  GpsLine gps(frames::kGpsFrameLength, frames::decode_gps_frame);
  if (!egi.open(egi_device) || !gps.open(gps_device)) {
    std::fprintf(stderr, "chain_feeder: cannot open the serial lines: %s%s\n",
                 egi.open_error().c_str(), gps.open_error().c_str());
    return 1;
  }
  set_stop_signals_blocked(true);
  egi.start();
  gps.start();
  set_stop_signals_blocked(false);
  std::printf("chain_feeder: reading EGI frames from %s and GPS frames from %s\n", egi_device,
              gps_device);
  std::fflush(stdout);

  Feeder feeder(egi, gps, args.health_every);
  bool failed = false;
  while (!stop_requested && !failed) {
    int df_socket = -1;
    int hm_socket = -1;
    if (!accept_link(df_socket, FACE::DF_PORT)) {
      failed = !stop_requested;
      break;
    }
    if (accept_link(hm_socket, FACE::HM_PORT)) {
      std::printf("chain_feeder: navpanel connected\n");
      std::fflush(stdout);
      feeder.serve(df_socket, hm_socket);
      ::close(hm_socket);
    } else {
      failed = !stop_requested;
    }
    ::close(df_socket);
  }
  egi.stop();
  gps.stop();
  feeder.print_summary();
  return failed ? EXIT_FAILURE : EXIT_SUCCESS;
}
