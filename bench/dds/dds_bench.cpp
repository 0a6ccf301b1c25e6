// Round trip (back to back and at 100 Hz) and reliable throughput of one
// Position_EGI between two processes through our typed writers and
// readers, against ddsperf ping/pong and pub/sub with the same payload size
// (116 bytes) in the same run, all on loopback. Prints medians and ratios.
// Every endpoint runs ddsperf's workload: one key, keep-all history of at
// most 10000 samples, reliable, write batching on for the whole run, one
// take per data-available callback. Only the type differs, so the throughput also runs plain C on
// ddsperf's own type (KS): what the type costs in Cyclone shows beside it.
//
//   dds_bench [latency|rate|throughput]   runs everything or one measurement
//                                          (the other modes are its children)
//   dds_bench pong DOMAIN
//   dds_bench sub DOMAIN SECONDS
#include "FaceMessageTypeSupportImpl.h"

#include "dds/DCPS/Marked_Default_Qos.h"
#include "dds/DCPS/Service_Participant.h"

#include <dds/dds.h>

#include "FaceMessage.h"  // Cyclone idlc's C types of the same IDL
#include "KeyedSeq.h"     // and of ddsperf's type
#include "quiet_reader_listener.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int payload_size = 116;  // Position_EGI under XCDR2
// The most samples one take asks for. A listener takes what one callback
// finds, rarely more than a few samples; Cyclone 0.10 makes a loan of 1000
// cost the plain C side close to half its rate, one of 100 does not.
constexpr int most_taken = 100;

const char* const loopback =
    "<CycloneDDS><Domain><General><Interfaces><NetworkInterface "
    "address=\"127.0.0.1\"/></Interfaces>"
    "<AllowMulticast>false</AllowMulticast></General><Discovery><ParticipantIndex>auto</"
    "ParticipantIndex>"
    "<Peers><Peer address=\"127.0.0.1\"/></Peers></Discovery></Domain></CycloneDDS>";

double median(std::vector<double> values) {
  if (values.empty()) {
    return 0;
  }
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

/// A child process, killed when it goes out of scope; its output to a file.
struct Child {
  Child(std::vector<std::string> argv, const std::string& output) {
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(&a[0]);
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) {
      pid = 0;
    }
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Child() {
    if (pid > 0) {  // only a child still running: never the -1 that means every process
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
  void wait() {
    if (pid > 0) {
      waitpid(pid, nullptr, 0);
      pid = 0;
    }
  }
  pid_t pid = 0;
};

std::vector<double> numbers_after(const std::string& file, const char* marker) {
  std::vector<double> values;
  FILE* f = std::fopen(file.c_str(), "r");
  char line[1024];
  while (f && std::fgets(line, sizeof line, f)) {
    const char* at = std::strstr(line, marker);
    if (at) values.push_back(std::atof(at + std::strlen(marker)));
  }
  if (f) std::fclose(f);
  return values;
}

using Sample = Messenger::Position_EGI;
using SampleSeq = OpenDDS::DCPS::DDSTraits<Sample>::MessageSequenceType;

/// Takes the samples on Cyclone's thread as they arrive and hands each valid
/// one on: one take per callback, as ddsperf's listener mode does. The typed
/// reader is found once, as the plain C side has its reader at hand: a
/// dynamic_cast per callback costs about a tenth of the receiving thread.
class Taker : public QuietReaderListener {
 public:
  explicit Taker(std::function<void(const Sample&)> on_sample) : on_sample_(std::move(on_sample)) {}

  void on_data_available(DDS::DataReader_ptr reader) override {
    Messenger::Position_EGIDataReader_ptr typed = typed_.load(std::memory_order_relaxed);
    if (!typed) {  // the side's one reader: every thread finds the same
      typed = dynamic_cast<Messenger::Position_EGIDataReader_ptr>(reader);
      typed_.store(typed, std::memory_order_relaxed);
    }
    SampleSeq samples;
    DDS::SampleInfoSeq infos;
    if (typed->take(samples, infos, most_taken, DDS::ANY_SAMPLE_STATE, DDS::ANY_VIEW_STATE,
                    DDS::ANY_INSTANCE_STATE) == DDS::RETCODE_OK) {
      for (CORBA::ULong i = 0; i < samples.length(); ++i) {
        if (infos[i].valid_data) on_sample_(samples[i]);
      }
      typed->return_loan(samples, infos);
    }
  }

 private:
  std::function<void(const Sample&)> on_sample_;
  std::atomic<Messenger::Position_EGIDataReader_ptr> typed_{nullptr};
};

/// What ddsperf uses on each side: keep-last 1 for ping and pong; for
/// throughput data keep-all with at most 10000 samples, written in batches.
enum class Traffic { ping_pong, throughput };

/// The participant, topics, writer and listening reader of one side.
struct Side {
  Side(int domain, const char* out_topic, const char* in_topic, Traffic traffic,
       std::function<void(const Sample&)> on_sample) {
    const bool data = traffic == Traffic::throughput;
    DDS::DomainParticipantFactory_var factory = TheParticipantFactory;
    participant = factory->create_participant(domain, PARTICIPANT_QOS_DEFAULT, nullptr, 0);
    DDS::Topic_var out = participant->create_topic(out_topic, "Messenger::Position_EGI",
                                                   TOPIC_QOS_DEFAULT, nullptr, 0);
    DDS::Topic_var in = participant->create_topic(in_topic, "Messenger::Position_EGI",
                                                  TOPIC_QOS_DEFAULT, nullptr, 0);
    DDS::Publisher_var publisher = participant->create_publisher(PUBLISHER_QOS_DEFAULT, nullptr, 0);
    DDS::Subscriber_var subscriber =
        participant->create_subscriber(SUBSCRIBER_QOS_DEFAULT, nullptr, 0);
    DDS::DataWriterQos wqos;
    publisher->get_default_datawriter_qos(wqos);
    wqos.history.kind = data ? DDS::KEEP_ALL_HISTORY_QOS : DDS::KEEP_LAST_HISTORY_QOS;
    wqos.history.depth = 1;
    wqos.resource_limits.max_samples = data ? 10000 : DDS::LENGTH_UNLIMITED;
    wqos.reliability.max_blocking_time = DDS::Duration_t{10, 0};
    DDS::DataReaderQos rqos;
    subscriber->get_default_datareader_qos(rqos);
    rqos.reliability.kind = DDS::RELIABLE_RELIABILITY_QOS;
    rqos.history = wqos.history;
    rqos.resource_limits.max_samples = wqos.resource_limits.max_samples;
    // ddsperf packs samples into few messages with Cyclone's write batching,
    // on in each of its processes for their whole run. Cyclone 0.10.2 hands
    // the setting only to writers made after it (it does not reach writers
    // under a publisher), so it is set now, when the domain runs and the
    // writer is still to come, and left on, as ddsperf leaves it.
    if (data) dds_write_set_batch(true);
    DDS::DataWriter_var dw = publisher->create_datawriter(out.in(), wqos, nullptr, 0);
    writer = Messenger::Position_EGIDataWriter::_narrow(dw.in());
    listener = new Taker(std::move(on_sample));
    DDS::DataReader_var dr =
        subscriber->create_datareader(in.in(), rqos, listener.in(), DDS::DATA_AVAILABLE_STATUS);
  }
  ~Side() { TheServiceParticipant->shutdown(); }

  void send(const Sample& sample) { writer->write(sample, DDS::HANDLE_NIL); }
  void wait_for_acknowledgments() { writer->wait_for_acknowledgments(DDS::Duration_t{10, 0}); }

  bool wait_matched() {
    DDS::PublicationMatchedStatus matched{};
    for (int i = 0; i < 200 && matched.current_count == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      writer->get_publication_matched_status(matched);
    }
    return matched.current_count > 0;
  }

  DDS::DomainParticipant_var participant;
  Messenger::Position_EGIDataWriter_var writer;
  DDS::DataReaderListener_var listener;
};

/// Position_EGI as Cyclone's idlc makes it from the same IDL: what the
/// layer adds shows against it.
struct NativePosition {
  using Type = Messenger_Position_EGI;
  static const dds_topic_descriptor_t* descriptor() { return &Messenger_Position_EGI_desc; }
  static void fill(const Sample& from, Type& to) {
    to.timestamp = from.timestamp;
    to.pos.alt = from.pos.alt;
  }
  static void extract(const Type& from, Sample& to) {
    to.timestamp = from.timestamp;
    to.pos.alt = from.pos.alt;
  }
};

/// ddsperf's KS with the payload of the same size (12 bytes and the octets)
/// and one key, as ddsperf writes it: what our type costs Cyclone shows
/// against it. The sequence number carries pos.alt.
struct NativeKeyedSeq {
  using Type = KeyedSeq;
  static const dds_topic_descriptor_t* descriptor() { return &KeyedSeq_desc; }
  static void fill(const Sample& from, Type& to) {
    static unsigned char baggage[payload_size - 12];
    to.seq = static_cast<uint32_t>(from.pos.alt);
    to.keyval = 0;
    to.baggage._buffer = baggage;
    to.baggage._length = to.baggage._maximum = sizeof baggage;
    to.baggage._release = false;
  }
  static void extract(const Type& from, Sample& to) {
    to.timestamp = 1;
    to.pos.alt = static_cast<CORBA::Long>(from.seq);
  }
};

/// The same endpoints written in plain Cyclone C with the C types of `Native`.
template <typename Native>
struct NativeSide {
  NativeSide(int domain, const char* out_topic, const char* in_topic, Traffic traffic,
             std::function<void(const Sample&)> on_sample)
      : on_sample_(std::move(on_sample)), samples_(most_taken), infos_(most_taken) {
    const bool data = traffic == Traffic::throughput;
    participant_ = dds_create_participant(static_cast<dds_domainid_t>(domain), nullptr, nullptr);
    const dds_entity_t out =
        dds_create_topic(participant_, Native::descriptor(), out_topic, nullptr, nullptr);
    const dds_entity_t in =
        dds_create_topic(participant_, Native::descriptor(), in_topic, nullptr, nullptr);
    dds_qos_t* qos = dds_create_qos();
    dds_qset_reliability(qos, DDS_RELIABILITY_RELIABLE, DDS_SECS(10));
    dds_qset_history(qos, data ? DDS_HISTORY_KEEP_ALL : DDS_HISTORY_KEEP_LAST, 1);
    dds_qset_resource_limits(qos, data ? 10000 : DDS_LENGTH_UNLIMITED, DDS_LENGTH_UNLIMITED,
                             DDS_LENGTH_UNLIMITED);
    if (data) dds_write_set_batch(true);  // as Side does
    writer_ = dds_create_writer(participant_, out, qos, nullptr);
    dds_listener_t* listener = dds_create_listener(this);
    dds_lset_data_available(listener, on_data_available);
    dds_create_reader(participant_, in, qos, listener);
    dds_delete_listener(listener);
    dds_delete_qos(qos);
  }
  ~NativeSide() { dds_delete(participant_); }

  void send(const Sample& sample) {
    typename Native::Type native{};
    Native::fill(sample, native);
    dds_write(writer_, &native);
  }

  void wait_for_acknowledgments() { dds_wait_for_acks(writer_, DDS_SECS(10)); }

  bool wait_matched() {
    dds_publication_matched_status_t matched{};
    for (int i = 0; i < 200 && matched.current_count == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      dds_get_publication_matched_status(writer_, &matched);
    }
    return matched.current_count > 0;
  }

 private:
  /// On Cyclone's thread, into the arrays this side keeps for it.
  static void on_data_available(dds_entity_t reader, void* arg) {
    NativeSide& side = *static_cast<NativeSide*>(arg);
    void** samples = side.samples_.data();
    dds_sample_info_t* infos = side.infos_.data();
    samples[0] = nullptr;  // on loan
    const dds_return_t n = dds_take(reader, samples, infos, most_taken, most_taken);
    for (dds_return_t i = 0; i < n; ++i) {
      if (!infos[i].valid_data) continue;
      Sample sample{};
      Native::extract(*static_cast<const typename Native::Type*>(samples[i]), sample);
      side.on_sample_(sample);
    }
    if (n > 0) dds_return_loan(reader, samples, n);
  }

  std::function<void(const Sample&)> on_sample_;
  std::vector<void*> samples_;
  std::vector<dds_sample_info_t> infos_;
  dds_entity_t participant_ = 0;
  dds_entity_t writer_ = 0;
};

template <typename Endpoints>
int pong(int domain) {
  std::atomic<Endpoints*> echo{nullptr};
  Endpoints side(domain, "Pong", "Ping", Traffic::ping_pong, [&echo](const Sample& s) {
    if (Endpoints* e = echo.load()) e->send(s);
  });
  echo = &side;
  for (;;) {
    std::this_thread::sleep_for(std::chrono::seconds(1));
  }
}

template <typename Endpoints>
int sub(int domain, int seconds) {
  std::atomic<long> count{0};
  Endpoints side(domain, "Unused", "Throughput", Traffic::throughput,
                 [&count](const Sample&) { ++count; });
  auto mark = Clock::now();
  for (int i = 0; i < seconds; ++i) {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const auto now = Clock::now();
    std::printf("rate %.2f kS/s\n",
                count.exchange(0) / std::chrono::duration<double>(now - mark).count() / 1000.0);
    std::fflush(stdout);
    mark = now;
  }
  return 0;
}

/// Median round trip in microseconds: back to back (each ping sent from the
/// listener that got the previous pong), or one ping per period.
template <typename Endpoints>
double round_trip(int domain, const std::string& self, const char* pong_mode,
                  std::chrono::microseconds period, int count) {
  Child peer({self, pong_mode, std::to_string(domain)}, "/dev/null");
  std::vector<Clock::time_point> sent(count + 1);
  std::vector<double> rtts;
  std::mutex lock;
  std::condition_variable done;
  Endpoints* writer = nullptr;
  const bool back_to_back = period.count() == 0;
  auto send = [&](int i) {
    Sample ping{};
    ping.timestamp = 1;
    ping.pos.alt = i;
    sent[i] = Clock::now();
    writer->send(ping);
  };
  Endpoints side(domain, "Ping", "Pong", Traffic::ping_pong, [&](const Sample& pong) {
    const int i = pong.pos.alt;
    std::lock_guard<std::mutex> guard(lock);
    if (!writer || i < 0 || i >= count || static_cast<int>(rtts.size()) >= count) return;
    rtts.push_back(std::chrono::duration<double, std::micro>(Clock::now() - sent[i]).count());
    if (back_to_back && i + 1 < count) send(i + 1);
    if (static_cast<int>(rtts.size()) >= count) done.notify_all();
  });
  if (!side.wait_matched()) return 0;
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // let the pong side match too
  {
    std::lock_guard<std::mutex> guard(lock);
    writer = &side;
  }
  if (back_to_back) {
    std::lock_guard<std::mutex> guard(lock);
    send(0);
  } else {
    auto next = Clock::now();
    for (int i = 0; i < count; ++i) {
      std::this_thread::sleep_until(next += period);
      std::lock_guard<std::mutex> guard(lock);
      send(i);
    }
  }
  std::unique_lock<std::mutex> guard(lock);
  done.wait_for(guard, std::chrono::seconds(30),
                [&] { return static_cast<int>(rtts.size()) >= count; });
  writer = nullptr;
  rtts.erase(rtts.begin(), rtts.begin() + rtts.size() / 10);  // warm-up
  return median(rtts);
}

double ddsperf_round_trip(int domain, const char* rate, int seconds) {
  const std::string d = std::to_string(domain), out = "/tmp/dds_bench_ping_" + d + ".txt";
  Child peer({DDSPERF_PATH, "-i", d, "pong"}, "/dev/null");
  std::vector<std::string> ping = {DDSPERF_PATH, "-i", d, "-D", std::to_string(seconds), "ping"};
  if (rate) ping.push_back(rate);
  ping.insert(ping.end(), {"size", std::to_string(payload_size)});
  Child pinger(ping, out);
  pinger.wait();
  std::vector<double> medians = numbers_after(out, " 50% ");
  if (!medians.empty()) medians.erase(medians.begin());  // the first second warms up
  return 2 * median(medians);                            // ddsperf reports half the round trip
}

template <typename Endpoints>
double throughput(int domain, const std::string& self, const char* sub_mode, int seconds) {
  const std::string out = "/tmp/dds_bench_sub_" + std::to_string(domain) + ".txt";
  Child reader({self, sub_mode, std::to_string(domain), std::to_string(seconds + 2)}, out);
  {
    Endpoints side(domain, "Throughput", "Unused", Traffic::throughput, [](const Sample&) {});
    if (!side.wait_matched()) return 0;
    Messenger::Position_EGI sample{};
    sample.timestamp = 1;
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    while (Clock::now() < end) {
      for (int i = 0; i < 1000; ++i) {
        ++sample.pos.alt;
        side.send(sample);
      }
    }
    side.wait_for_acknowledgments();
  }
  reader.wait();
  std::vector<double> rates = numbers_after(out, "rate ");
  if (rates.size() > 2) rates.erase(rates.begin());  // the first second warms up
  return median(rates);
}

double ddsperf_throughput(int domain, int seconds) {
  const std::string d = std::to_string(domain), out = "/tmp/dds_bench_ddsperf_sub_" + d + ".txt";
  Child reader({DDSPERF_PATH, "-i", d, "-D", std::to_string(seconds + 1), "sub"}, out);
  Child writer({DDSPERF_PATH, "-i", d, "-D", std::to_string(seconds), "pub", "size",
                std::to_string(payload_size)},
               "/dev/null");
  writer.wait();
  reader.wait();
  std::vector<double> rates;
  for (double r : numbers_after(out, " lost 0 rate ")) rates.push_back(r);
  if (rates.size() > 2) rates.erase(rates.begin());
  return median(rates);
}

double ratio(double a, double b) {
  return b > 0 ? a / b : 0.0;
}

/// Our figure against plain Cyclone C and against ddsperf, all of one run.
void report(const char* what, double ours, double native, double ddsperf, const char* unit) {
  std::printf("%-28s ours %8.2f  C %8.2f  ddsperf %8.2f %-5s  ours/ddsperf %.2f  ours/C %.2f\n",
              what, ours, native, ddsperf, unit, ratio(ours, ddsperf), ratio(ours, native));
  std::fflush(stdout);
}

/// Plain C on ddsperf's type against ddsperf (the harness against ddsperf's
/// own loop) and against plain C on ours (what the type costs Cyclone).
void report_type(const char* what, double keyed_seq, double native, double ddsperf,
                 const char* unit) {
  std::printf("%-28s C on KS %8.2f  ddsperf %8.2f %-5s  C on KS/ddsperf %.2f  C/C on KS %.2f\n",
              what, keyed_seq, ddsperf, unit, ratio(keyed_seq, ddsperf), ratio(native, keyed_seq));
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("CYCLONEDDS_URI", loopback, 0);
  if (argc == 3 && std::strcmp(argv[1], "pong") == 0) return pong<Side>(std::atoi(argv[2]));
  if (argc == 3 && std::strcmp(argv[1], "native-pong") == 0)
    return pong<NativeSide<NativePosition>>(std::atoi(argv[2]));
  if (argc == 4 && std::strcmp(argv[1], "sub") == 0)
    return sub<Side>(std::atoi(argv[2]), std::atoi(argv[3]));
  if (argc == 4 && std::strcmp(argv[1], "native-sub") == 0) {
    return sub<NativeSide<NativePosition>>(std::atoi(argv[2]), std::atoi(argv[3]));
  }
  if (argc == 4 && std::strcmp(argv[1], "keyed-seq-sub") == 0) {
    return sub<NativeSide<NativeKeyedSeq>>(std::atoi(argv[2]), std::atoi(argv[3]));
  }
  const std::string self = argv[0];
  // Without an argument every measurement runs; "latency", "rate" or
  // "throughput" picks one.
  const std::string only = argc == 2 ? argv[1] : "";
  if (only.empty() || only == "latency") {
    const std::chrono::microseconds back_to_back(0);
    const double ours = round_trip<Side>(221, self, "pong", back_to_back, 20000);
    const double native =
        round_trip<NativeSide<NativePosition>>(227, self, "native-pong", back_to_back, 20000);
    report("round trip, back to back", ours, native, ddsperf_round_trip(222, nullptr, 5), "us");
  }
  if (only.empty() || only == "rate") {
    const std::chrono::microseconds period(10000);
    const double ours = round_trip<Side>(223, self, "pong", period, 300);
    const double native =
        round_trip<NativeSide<NativePosition>>(228, self, "native-pong", period, 300);
    report("round trip, 100 Hz", ours, native, ddsperf_round_trip(224, "100Hz", 4), "us");
  }
  if (only.empty() || only == "throughput") {
    const double ours = throughput<Side>(225, self, "sub", 5);
    const double native = throughput<NativeSide<NativePosition>>(229, self, "native-sub", 5);
    const double keyed_seq = throughput<NativeSide<NativeKeyedSeq>>(230, self, "keyed-seq-sub", 5);
    const double ddsperf = ddsperf_throughput(226, 5);
    report("reliable throughput", ours, native, ddsperf, "kS/s");
    report_type("reliable throughput", keyed_seq, native, ddsperf, "kS/s");
  }
  return 0;
}
