// The typed entities against other processes on loopback: a program of
// ours written the usual way, and the peer of Cyclone's own idlc types.
#include "FaceMessageTypeSupportImpl.h"

#include "dds/DCPS/Marked_Default_Qos.h"
#include "dds/DCPS/Service_Participant.h"

#include "child_process.h"
#include "loopback_configuration.h"
#include "interop_samples.h"
#include "quiet_reader_listener.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using OpenDDS::DCPS::DDSTraits;

template <typename T>
struct Values;
#define PROCESS_VALUES(Type, first_domain)                          \
  template <>                                                       \
  struct Values<Messenger::Type> : InteropSample<Messenger::Type> { \
    static int domain(int test) { return first_domain + test; }     \
  };

// Each type has four domains of its own, one per test.
PROCESS_VALUES(Position_EGI, 190)
PROCESS_VALUES(Position_GPS, 194)
PROCESS_VALUES(Monitor, 198)

constexpr auto peer_limit = std::chrono::seconds(120);

/// A reliable keep-all reader of the topic, in a subscriber of its own.
DDS::DataReader_ptr create_reliable_reader(DDS::DomainParticipant_ptr participant,
                                           DDS::Topic_ptr topic,
                                           DDS::DataReaderListener_ptr listener = nullptr,
                                           DDS::StatusMask mask = 0) {
  DDS::Subscriber_var subscriber =
      participant->create_subscriber(SUBSCRIBER_QOS_DEFAULT, nullptr, 0);
  DDS::DataReaderQos qos;
  subscriber->get_default_datareader_qos(qos);
  qos.reliability.kind = DDS::RELIABLE_RELIABILITY_QOS;
  qos.history.kind = DDS::KEEP_ALL_HISTORY_QOS;
  return subscriber->create_datareader(topic, qos, listener, mask);
}

template <typename T>
class DcpsTwoProcesses : public ::testing::Test {
 protected:
  using Writer = typename DDSTraits<T>::DataWriterType;
  using Reader = typename DDSTraits<T>::DataReaderType;
  using Seq = typename DDSTraits<T>::MessageSequenceType;

  void SetUp() override { use_loopback_configuration(); }
  void TearDown() override { TheServiceParticipant->shutdown(); }

  void join(int test, const std::string& topic_name) {
    DDS::DomainParticipantFactory_var factory = TheParticipantFactory;
    participant_ =
        factory->create_participant(Values<T>::domain(test), PARTICIPANT_QOS_DEFAULT, nullptr, 0);
    ASSERT_TRUE(participant_.in());
    topic_ = participant_->create_topic(topic_name.c_str(), DDSTraits<T>::type_name(),
                                        TOPIC_QOS_DEFAULT, nullptr, 0);
    ASSERT_TRUE(topic_.in());
  }

  TAO_Objref_Var_T<Reader> make_reader() {
    DDS::DataReader_var reader = create_reliable_reader(participant_.in(), topic_.in());
    return Reader::_narrow(reader.in());
  }

  TAO_Objref_Var_T<Writer> make_writer() {
    DDS::Publisher_var publisher =
        participant_->create_publisher(PUBLISHER_QOS_DEFAULT, nullptr, 0);
    DDS::DataWriterQos qos;
    publisher->get_default_datawriter_qos(qos);
    qos.history.kind = DDS::KEEP_ALL_HISTORY_QOS;
    qos.writer_data_lifecycle.autodispose_unregistered_instances = false;
    // A write waits while the reader's acknowledgements are behind; a slow
    // reader (a loaded machine, a sanitizer) takes longer than the default.
    qos.reliability.max_blocking_time = DDS::Duration_t{10, 0};
    DDS::DataWriter_var writer = publisher->create_datawriter(topic_.in(), qos, nullptr, 0);
    return Writer::_narrow(writer.in());
  }

  /// Takes until keys 1..count have come in order with their values (and,
  /// when asked, key 1 disposed and key 2 unregistered), or a minute passed.
  void take_in_order(Reader* reader, int count, bool states) {
    DDS::ReadCondition_var any = reader->create_readcondition(
        DDS::ANY_SAMPLE_STATE, DDS::ANY_VIEW_STATE, DDS::ANY_INSTANCE_STATE);
    DDS::WaitSet_var waitset = new DDS::WaitSet;
    waitset->attach_condition(any.in());
    int64_t next_key = 1;
    bool disposed = !states, unregistered = !states;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((next_key <= count || !disposed || !unregistered) &&
           std::chrono::steady_clock::now() < deadline) {
      DDS::ConditionSeq active;
      waitset->wait(active, DDS::Duration_t{1, 0});
      Seq samples;
      DDS::SampleInfoSeq infos;
      while (reader->take_w_condition(samples, infos, DDS::LENGTH_UNLIMITED, any.in()) ==
             DDS::RETCODE_OK) {
        for (CORBA::ULong i = 0; i < samples.length(); ++i) {
          if (infos[i].valid_data) {
            ASSERT_EQ(samples[i].timestamp, next_key);
            ASSERT_TRUE(Values<T>::holds(samples[i])) << "key " << next_key;
            ++next_key;
          }
          disposed |= samples[i].timestamp == 1 &&
                      infos[i].instance_state == DDS::NOT_ALIVE_DISPOSED_INSTANCE_STATE;
          unregistered |= samples[i].timestamp == 2 &&
                          infos[i].instance_state == DDS::NOT_ALIVE_NO_WRITERS_INSTANCE_STATE;
        }
        reader->return_loan(samples, infos);
      }
    }
    EXPECT_EQ(next_key, count + 1);
    EXPECT_TRUE(disposed);
    EXPECT_TRUE(unregistered);
    reader->delete_readcondition(any.in());
  }

  DDS::DomainParticipant_var participant_;
  DDS::Topic_var topic_;
};

/// dds_exchange writing COUNT samples to `reader`, told to start once the
/// reader has matched it (see dds_exchange.cpp for why).
struct ExchangeWriter {
  ExchangeWriter(DDS::DataReader* reader, const std::string& domain, const std::string& type,
                 int count)
      : ready(no_file(::testing::TempDir() + "dds_exchange_ready_" + domain + "_" + type)),
        process({DDS_EXCHANGE_PATH, domain, type, std::to_string(count), ready}) {
    DDS::SubscriptionMatchedStatus matched{};
    for (int i = 0; i < 600 && matched.current_count == 0 && process.started(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      reader->get_subscription_matched_status(matched);
    }
    std::ofstream(ready).put('\n');
  }
  ~ExchangeWriter() { std::remove(ready.c_str()); }

  static std::string no_file(const std::string& path) {
    std::remove(path.c_str());
    return path;
  }

  const std::string ready;
  ChildProcess process;
};

using TopicTypes =
    ::testing::Types<Messenger::Position_EGI, Messenger::Position_GPS, Messenger::Monitor>;
TYPED_TEST_SUITE(DcpsTwoProcesses, TopicTypes);

TYPED_TEST(DcpsTwoProcesses, HundredThousandReliableSamplesNoneLostChangedOrReordered) {
  using T = TypeParam;
  this->join(0, std::string("Exchange_") + Values<T>::name());
  auto reader = this->make_reader();
  ASSERT_TRUE(reader.in());
  ExchangeWriter writer(reader.in(), std::to_string(Values<T>::domain(0)), Values<T>::name(),
                        100000);
  ASSERT_TRUE(writer.process.started());
  this->take_in_order(reader.in(), 100000, false);
  EXPECT_EQ(writer.process.wait(peer_limit), 0);
}

TYPED_TEST(DcpsTwoProcesses, OurTypedWriterToTheIdlcReader) {
  using T = TypeParam;
  this->join(1, std::string("Interop_") + Values<T>::name());
  auto writer = this->make_writer();
  ASSERT_TRUE(writer.in());
  ChildProcess peer(
      {CYCLONE_PEER_PATH, std::to_string(Values<T>::domain(1)), Values<T>::name(), "read", "1000"});
  DDS::PublicationMatchedStatus matched{};
  for (int i = 0; i < 600 && matched.current_count == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    writer->get_publication_matched_status(matched);
  }
  ASSERT_EQ(matched.current_count, 1);
  for (int64_t key = 1; key <= 1000; ++key) {
    ASSERT_EQ(writer->write(Values<T>::sample(key), DDS::HANDLE_NIL), DDS::RETCODE_OK);
  }
  EXPECT_EQ(writer->dispose(Values<T>::sample(1), DDS::HANDLE_NIL), DDS::RETCODE_OK);
  EXPECT_EQ(writer->unregister_instance(Values<T>::sample(2), DDS::HANDLE_NIL), DDS::RETCODE_OK);
  EXPECT_EQ(writer->wait_for_acknowledgments(DDS::Duration_t{30, 0}), DDS::RETCODE_OK);
  EXPECT_EQ(peer.wait(peer_limit), 0);
}

TYPED_TEST(DcpsTwoProcesses, TheIdlcWriterToOurTypedReader) {
  using T = TypeParam;
  this->join(2, std::string("Interop_") + Values<T>::name());
  auto reader = this->make_reader();
  ASSERT_TRUE(reader.in());
  ChildProcess peer({CYCLONE_PEER_PATH, std::to_string(Values<T>::domain(2)), Values<T>::name(),
                     "write", "1000"});
  this->take_in_order(reader.in(), 1000, true);
  EXPECT_EQ(peer.wait(peer_limit), 0);
}

/// Hears the lost samples of its reader.
class LostSampleListener : public QuietReaderListener {
 public:
  void on_sample_lost(DDS::DataReader_ptr, const DDS::SampleLostStatus& status) override {
    ++calls;
    total = status.total_count;
  }

  std::atomic<int> calls{0};
  std::atomic<int> total{0};
};

/// The keys of the valid samples taken once some have come (or after four
/// seconds); each holds the values of the interop tests.
std::vector<int64_t> take_valid_keys(DDS::DataReader_ptr untyped) {
  Messenger::MonitorDataReader_var reader = Messenger::MonitorDataReader::_narrow(untyped);
  Messenger::Monitor sample{};
  DDS::SampleInfo info;
  std::vector<int64_t> keys;
  for (int i = 0; i < 400 && keys.empty(); ++i) {
    while (reader->take_next_sample(sample, info) == DDS::RETCODE_OK) {
      if (info.valid_data) {
        keys.push_back(sample.timestamp);
        EXPECT_TRUE(Values<Messenger::Monitor>::holds(sample));
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return keys;
}

/// The reader's lost-sample status (total, change), read and so reset.
std::pair<int, int> lost_status(DDS::DataReader_ptr reader) {
  DDS::SampleLostStatus status{};
  EXPECT_EQ(reader->get_sample_lost_status(status), DDS::RETCODE_OK);
  return {status.total_count, status.total_count_change};
}

// The idlc peer writes five damaged samples and then a good one on one topic
// to two readers of ours in two participants; a third reader is on another
// topic of the same type. The damaged ones are dropped and reported lost to
// the two, pushed as DDS pushes a status; the third hears nothing.
TEST(DcpsDamagedSamples, ReportedLostToTheReadersOfTheirTopic) {
  use_loopback_configuration();
  DDS::DomainParticipantFactory_var factory = TheParticipantFactory;
  DDS::DomainParticipant_var first =
      factory->create_participant(202, PARTICIPANT_QOS_DEFAULT, nullptr, 0);
  DDS::DomainParticipant_var second =
      factory->create_participant(202, PARTICIPANT_QOS_DEFAULT, nullptr, 0);
  DDS::Topic_var injected =
      first->create_topic("Interop_Monitor", "Messenger::Monitor", TOPIC_QOS_DEFAULT, nullptr, 0);
  DDS::Topic_var injected_too =
      second->create_topic("Interop_Monitor", "Messenger::Monitor", TOPIC_QOS_DEFAULT, nullptr, 0);
  DDS::Topic_var other =
      first->create_topic("Quiet_Monitor", "Messenger::Monitor", TOPIC_QOS_DEFAULT, nullptr, 0);
  TAO_Objref_Var_T<LostSampleListener> listener = new LostSampleListener;
  DDS::DataReader_var listened =
      create_reliable_reader(first.in(), injected.in(), listener.in(), DDS::SAMPLE_LOST_STATUS);
  DDS::DataReader_var waited = create_reliable_reader(second.in(), injected_too.in());
  DDS::DataReader_var quiet = create_reliable_reader(first.in(), other.in());
  ASSERT_TRUE(listened.in() && waited.in() && quiet.in());
  DDS::StatusCondition_var lost = waited->get_statuscondition();
  ASSERT_EQ(lost->set_enabled_statuses(DDS::SAMPLE_LOST_STATUS), DDS::RETCODE_OK);
  DDS::WaitSet_var waitset = new DDS::WaitSet;
  ASSERT_EQ(waitset->attach_condition(lost.in()), DDS::RETCODE_OK);

  ChildProcess peer({CYCLONE_PEER_PATH, "202", "Monitor", "inject", "2"});
  DDS::ConditionSeq active;
  ASSERT_EQ(waitset->wait(active, DDS::Duration_t{60, 0}), DDS::RETCODE_OK);
  ASSERT_EQ(active.length(), 1u);
  EXPECT_EQ(active[0].in(), lost.in());
  ASSERT_EQ(peer.wait(peer_limit), 0);
  // The good sample comes last: once it is there, every loss is counted.
  EXPECT_EQ(take_valid_keys(listened.in()), std::vector<int64_t>{77});
  EXPECT_EQ(take_valid_keys(waited.in()), std::vector<int64_t>{77});

  // The listener hears each loss and takes the change with it.
  EXPECT_EQ(listener->calls, 5);
  EXPECT_EQ(listener->total, 5);
  EXPECT_EQ(listened->get_status_changes() & DDS::SAMPLE_LOST_STATUS, 0u);
  EXPECT_EQ(lost_status(listened.in()), std::make_pair(5, 0));

  // Without a listener the status stays changed until it is read.
  EXPECT_NE(waited->get_status_changes() & DDS::SAMPLE_LOST_STATUS, 0u);
  EXPECT_EQ(lost_status(waited.in()), std::make_pair(5, 5));
  EXPECT_EQ(waited->get_status_changes() & DDS::SAMPLE_LOST_STATUS, 0u);
  EXPECT_FALSE(lost->get_trigger_value());
  EXPECT_EQ(lost_status(waited.in()), std::make_pair(5, 0));

  EXPECT_EQ(quiet->get_status_changes() & DDS::SAMPLE_LOST_STATUS, 0u);
  EXPECT_EQ(lost_status(quiet.in()), std::make_pair(0, 0));
  TheServiceParticipant->shutdown();
}

// Readers of the topic made and deleted, with a listener, while the peer's
// damaged samples arrive: a loss is never told to a reader that is gone
// (run under the sanitizers), and the reader that stays hears of them.
TEST(DcpsDamagedSamples, ReadersComeAndGoWhileSamplesAreLost) {
  use_loopback_configuration();
  DDS::DomainParticipantFactory_var factory = TheParticipantFactory;
  DDS::DomainParticipant_var participant =
      factory->create_participant(206, PARTICIPANT_QOS_DEFAULT, nullptr, 0);
  DDS::Topic_var topic = participant->create_topic("Interop_Monitor", "Messenger::Monitor",
                                                   TOPIC_QOS_DEFAULT, nullptr, 0);
  DDS::DataReader_var stays = create_reliable_reader(participant.in(), topic.in());
  std::atomic<bool> done{false};
  std::thread churn([&] {
    TAO_Objref_Var_T<LostSampleListener> listener = new LostSampleListener;
    while (!done) {
      DDS::Subscriber_var subscriber =
          participant->create_subscriber(SUBSCRIBER_QOS_DEFAULT, nullptr, 0);
      DDS::DataReader_var reader = subscriber->create_datareader(
          topic.in(), DATAREADER_QOS_DEFAULT, listener.in(), DDS::SAMPLE_LOST_STATUS);
      std::this_thread::sleep_for(
          std::chrono::milliseconds(1));  // long enough to hear of a loss, now and then
      subscriber->delete_datareader(reader.in());
      participant->delete_subscriber(subscriber.in());
    }
  });
  for (int round = 0; round < 20; ++round) {
    ChildProcess peer({CYCLONE_PEER_PATH, "206", "Monitor", "inject"});
    EXPECT_EQ(peer.wait(peer_limit), 0);
  }
  done = true;
  churn.join();
  EXPECT_GT(lost_status(stays.in()).first, 0);
  TheServiceParticipant->shutdown();
}

}  // namespace

// Without CYCLONEDDS_URI, both processes find each other with the layer's
// own configuration: loopback, unicast, no multicast.
TEST(DcpsLoopbackDefault, TwoProcessesMeetWithoutAnyConfiguration) {
  unsetenv("CYCLONEDDS_URI");
  DDS::DomainParticipantFactory_var factory = TheParticipantFactory;
  DDS::DomainParticipant_var participant =
      factory->create_participant(203, PARTICIPANT_QOS_DEFAULT, nullptr, 0);
  DDS::Topic_var topic = participant->create_topic("Exchange_Monitor", "Messenger::Monitor",
                                                   TOPIC_QOS_DEFAULT, nullptr, 0);
  DDS::DataReader_var dr = create_reliable_reader(participant.in(), topic.in());
  Messenger::MonitorDataReader_var reader = Messenger::MonitorDataReader::_narrow(dr.in());
  ExchangeWriter writer(dr.in(), "203", "Monitor", 100);
  EXPECT_EQ(writer.process.wait(peer_limit), 0);
  int valid = 0;
  Messenger::Monitor sample{};
  DDS::SampleInfo info;
  while (reader->take_next_sample(sample, info) == DDS::RETCODE_OK) {
    valid += info.valid_data ? 1 : 0;
  }
  EXPECT_EQ(valid, 100);
  TheServiceParticipant->shutdown();
}
