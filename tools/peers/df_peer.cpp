// Stand-in for the data-fusion application: serves DF records on
// 127.0.0.1:51100 to the cockpit display, from the scripted flight or from a
// record file, at the rate the operator sets.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "link_servers.h"
#include "peer_options.h"
#include "record_file.h"
#include "scripted_flight.h"

namespace {

using Clock = std::chrono::steady_clock;

int fail(const peers::PeerOptions& options, const std::string& reason) {
  std::fprintf(stderr, "df_peer: %s\n%s", reason.c_str(), options.usage("df_peer").c_str());
  return 2;
}

// Hands out the source's records until `seconds` have passed since the first
// one (0: without end).
peers::RecordSource for_at_most(double seconds, peers::RecordSource source) {
  if (seconds <= 0) return source;
  auto deadline = std::make_shared<Clock::time_point>();
  return [=](FACE::DF2navpanel_message_s& record) {
    if (*deadline == Clock::time_point()) {
      *deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::duration<double>(seconds));
    } else if (Clock::now() >= *deadline) {
      return false;
    }
    return source(record);
  };
}

}  // namespace

int main(int argc, char** argv) {
  peers::PeerOptions options(
      argc, argv,
      {{"rate", "records per second, up to 100 (default 50)"},
       {"duration", "seconds to serve, 0 without end (default 0)"},
       {"file", "serve the records of this file (272-byte images) instead of the flight"},
       {"save", "write the flight's records (rate x duration) to this file and exit"},
       {"clients", "clients to serve one after the other, 0 without end (default 0)"},
       {"port", "TCP port on 127.0.0.1 (default 51100)"}});
  peers::DfServeOptions serve;
  serve.rate = options.number("rate", 50.0, 0.001, peers::kMaxRecordRate);
  const double duration = options.number("duration", 0.0, 0.0, 1e9);
  serve.clients = static_cast<int>(options.number("clients", 0, 0, 1e6));
  serve.port = static_cast<std::int32_t>(options.number("port", FACE::DF_PORT, 1, 65535));
  if (!options.ok()) return fail(options, options.error());
  if (options.help()) {
    std::fputs(options.usage("df_peer").c_str(), stdout);
    return 0;
  }

  const std::string save_path = options.text("save");
  if (!save_path.empty()) {
    if (duration <= 0) return fail(options, "--save needs a --duration");
    peers::ScriptedFlight flight(1.0 / serve.rate);
    std::vector<FACE::DF2navpanel_message_s> records(
        static_cast<std::size_t>(std::ceil(serve.rate * duration)));
    for (auto& record : records) record = flight.next();
    std::string error;
    if (!peers::write_record_file(save_path, records, error)) return fail(options, error);
    std::printf("DF peer: %zu records written to %s\n", records.size(), save_path.c_str());
    return 0;
  }

  peers::RecordSource source;
  const std::string file_path = options.text("file");
  if (file_path.empty()) {
    auto flight = std::make_shared<peers::ScriptedFlight>(1.0 / serve.rate);
    source = [flight](FACE::DF2navpanel_message_s& record) {
      record = flight->next();
      return true;
    };
  } else {
    auto records = std::make_shared<std::vector<FACE::DF2navpanel_message_s>>();
    std::string error;
    if (!peers::read_record_file(file_path, *records, error)) return fail(options, error);
    auto index = std::make_shared<std::size_t>(0);
    source = [records, index](FACE::DF2navpanel_message_s& record) {
      if (*index >= records->size()) return false;
      record = (*records)[(*index)++];
      return true;
    };
  }

  const long sent = peers::serve_df(serve, for_at_most(duration, source));
  std::printf("DF peer: %ld records sent\n", sent);
  return 0;
}
