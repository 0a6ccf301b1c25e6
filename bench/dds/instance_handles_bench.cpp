// What the process-wide instance-handle registry costs a write and a take:
// a key per sample written, taken and unregistered in one process, by 1 and
// by 4 threads at once (each its own topic), through our layer and through
// plain Cyclone C with idlc's types of the same IDL, beside the registry's
// own three calls per sample (key appears, handle looked up, key gone) by
// as many threads. Prints nanoseconds per sample; the lock shows if the
// registry's time grows with the threads more than the write and take do.
#include "FaceMessageTypeSupportImpl.h"

#include "dds/DCPS/Marked_Default_Qos.h"
#include "dds/DCPS/Service_Participant.h"
#include "dds/DCPS/cyclone/Domains.h"
#include "dds/DCPS/cyclone/InstanceRegistry.h"

#include <dds/dds.h>

#include "FaceMessage.h"  // Cyclone idlc's C types of the same IDL

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int domain = 218;
constexpr int samples_per_thread = 20000;

/// Nanoseconds per sample of `threads` threads each running `body(thread)`
/// over samples_per_thread samples, the median of five runs.
double ns_per_sample(int threads, const std::function<void(int)>& body) {
  std::vector<double> runs;
  for (int run = 0; run < 5; ++run) {
    const auto start = Clock::now();
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) workers.emplace_back(body, t);
    for (std::thread& w : workers) w.join();
    runs.push_back(std::chrono::duration<double, std::nano>(Clock::now() - start).count() /
                   samples_per_thread);
  }
  std::sort(runs.begin(), runs.end());
  return runs[runs.size() / 2];
}

/// Per thread a topic with a reliable keep-all writer and reader in one participant.
struct OurTopics {
  explicit OurTopics(int threads) {
    DDS::DomainParticipantFactory_var factory = TheParticipantFactory;
    participant = factory->create_participant(domain, PARTICIPANT_QOS_DEFAULT, nullptr, 0);
    DDS::Publisher_var publisher = participant->create_publisher(PUBLISHER_QOS_DEFAULT, nullptr, 0);
    DDS::Subscriber_var subscriber =
        participant->create_subscriber(SUBSCRIBER_QOS_DEFAULT, nullptr, 0);
    DDS::DataWriterQos wqos;
    publisher->get_default_datawriter_qos(wqos);
    wqos.history.kind = DDS::KEEP_ALL_HISTORY_QOS;
    DDS::DataReaderQos rqos;
    subscriber->get_default_datareader_qos(rqos);
    rqos.reliability.kind = DDS::RELIABLE_RELIABILITY_QOS;
    rqos.history.kind = DDS::KEEP_ALL_HISTORY_QOS;
    for (int t = 0; t < threads; ++t) {
      const std::string name = "Handles" + std::to_string(t);
      DDS::Topic_var topic = participant->create_topic(name.c_str(), "Messenger::Position_EGI",
                                                       TOPIC_QOS_DEFAULT, nullptr, 0);
      DDS::DataWriter_var dw = publisher->create_datawriter(topic.in(), wqos, nullptr, 0);
      DDS::DataReader_var dr = subscriber->create_datareader(topic.in(), rqos, nullptr, 0);
      writers.push_back(Messenger::Position_EGIDataWriter::_narrow(dw.in()));
      readers.push_back(Messenger::Position_EGIDataReader::_narrow(dr.in()));
    }
  }
  ~OurTopics() { TheServiceParticipant->shutdown(); }

  void run(int t) {
    Messenger::Position_EGIDataWriter_ptr writer = writers[t].in();
    Messenger::Position_EGIDataReader_ptr reader = readers[t].in();
    Messenger::Position_EGI sample{};
    OpenDDS::DCPS::DDSTraits<Messenger::Position_EGI>::MessageSequenceType received;
    DDS::SampleInfoSeq infos;
    for (int i = 0; i < samples_per_thread; ++i) {
      sample.timestamp = ++keys[t];
      writer->write(sample, DDS::HANDLE_NIL);
      writer->unregister_instance(sample, DDS::HANDLE_NIL);
      if (reader->take(received, infos, DDS::LENGTH_UNLIMITED, DDS::ANY_SAMPLE_STATE,
                       DDS::ANY_VIEW_STATE, DDS::ANY_INSTANCE_STATE) == DDS::RETCODE_OK) {
        reader->return_loan(received, infos);
      }
    }
  }

  DDS::DomainParticipant_var participant;
  std::vector<Messenger::Position_EGIDataWriter_var> writers;
  std::vector<Messenger::Position_EGIDataReader_var> readers;
  std::vector<int64_t> keys = std::vector<int64_t>(4, 0);
};

struct CTopics {
  explicit CTopics(int threads) {
    participant = dds_create_participant(domain, nullptr, nullptr);
    dds_qos_t* qos = dds_create_qos();
    dds_qset_reliability(qos, DDS_RELIABILITY_RELIABLE, DDS_SECS(10));
    dds_qset_history(qos, DDS_HISTORY_KEEP_ALL, 1);
    for (int t = 0; t < threads; ++t) {
      const std::string name = "Handles" + std::to_string(t);
      const dds_entity_t topic = dds_create_topic(participant, &Messenger_Position_EGI_desc,
                                                  name.c_str(), nullptr, nullptr);
      writers.push_back(dds_create_writer(participant, topic, qos, nullptr));
      readers.push_back(dds_create_reader(participant, topic, qos, nullptr));
    }
    dds_delete_qos(qos);
  }
  ~CTopics() { dds_delete(participant); }

  void run(int t) {
    Messenger_Position_EGI sample{};
    for (int i = 0; i < samples_per_thread; ++i) {
      sample.timestamp = ++keys[t];
      dds_write(writers[t], &sample);
      dds_unregister_instance(writers[t], &sample);
      void* taken[16] = {};
      dds_sample_info_t infos[16];
      const dds_return_t n = dds_take(readers[t], taken, infos, 16, 16);
      if (n > 0) dds_return_loan(readers[t], taken, n);
    }
  }

  dds_entity_t participant = 0;
  std::vector<dds_entity_t> writers;
  std::vector<dds_entity_t> readers;
  std::vector<int64_t> keys = std::vector<int64_t>(4, 0);
};

/// The registry's calls for one sample with a key of its own.
void registry_calls(int t) {
  namespace Registry = OpenDDS::DCPS::Cyclone::InstanceRegistry;
  for (int i = 0; i < samples_per_thread; ++i) {
    const int64_t key = (int64_t(t + 1) << 40) + i;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&key);
    Registry::key_appeared(bytes, sizeof key);
    Registry::handle_of(bytes, sizeof key);
    Registry::key_gone(bytes, sizeof key);
  }
}

}  // namespace

int main() {
  unsetenv("CYCLONEDDS_URI");
  dds_entity_t c_domain = 0;
  std::printf("ns per sample (write, unregister, take), a key per sample:\n");
  for (int threads : {1, 4}) {
    double ours, c;
    {
      OurTopics topics(threads);
      ours = ns_per_sample(threads, [&topics](int t) { topics.run(t); });
    }
    {
      if (!c_domain)
        c_domain = dds_create_domain(domain, OpenDDS::DCPS::Cyclone::loopback_configuration);
      CTopics topics(threads);
      c = ns_per_sample(threads, [&topics](int t) { topics.run(t); });
    }
    const double registry = ns_per_sample(threads, registry_calls);
    std::printf(
        "%d thread%s  ours %8.0f  C %8.0f  ours/C %.2f  registry alone %6.0f (%.1f%% of ours)\n",
        threads, threads > 1 ? "s" : " ", ours, c, ours / c, registry, 100 * registry / ours);
  }
  dds_delete(c_domain);
  return 0;
}
