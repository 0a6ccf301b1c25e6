// What outlives what: samples on loan against the deletion of their reader,
// a listener call against the deletion of its reader, and type registrations
// against the deletion of their participant.
#include "FaceMessageTypeSupportImpl.h"

#include "dds/DCPS/Marked_Default_Qos.h"
#include "dds/DCPS/Service_Participant.h"
#include "dds/DCPS/TypeRegistry.h"

#include "loopback_configuration.h"
#include "quiet_reader_listener.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>

namespace {

using Seq = OpenDDS::DCPS::DDSTraits<Messenger::Position_EGI>::MessageSequenceType;

/// One participant with a writer and a reliable reader of one topic; its
/// reader's samples can be taken on loan.
struct Entities {
  explicit Entities(int domain) {
    DDS::DomainParticipantFactory_var factory = TheParticipantFactory;
    participant = factory->create_participant(domain, PARTICIPANT_QOS_DEFAULT, nullptr, 0);
    topic =
        participant->create_topic("Lent", "Messenger::Position_EGI", TOPIC_QOS_DEFAULT, nullptr, 0);
    publisher = participant->create_publisher(PUBLISHER_QOS_DEFAULT, nullptr, 0);
    subscriber = participant->create_subscriber(SUBSCRIBER_QOS_DEFAULT, nullptr, 0);
    DDS::DataReaderQos qos;
    subscriber->get_default_datareader_qos(qos);
    qos.reliability.kind = DDS::RELIABLE_RELIABILITY_QOS;
    qos.history.kind = DDS::KEEP_ALL_HISTORY_QOS;
    DDS::DataWriter_var dw =
        publisher->create_datawriter(topic.in(), DATAWRITER_QOS_DEFAULT, nullptr, 0);
    DDS::DataReader_var dr = subscriber->create_datareader(topic.in(), qos, nullptr, 0);
    writer = Messenger::Position_EGIDataWriter::_narrow(dw.in());
    reader = Messenger::Position_EGIDataReader::_narrow(dr.in());
  }

  /// Writes one sample and takes what the reader holds into `samples`.
  DDS::ReturnCode_t write_and_take(Seq& samples, DDS::SampleInfoSeq& infos, int64_t key) {
    Messenger::Position_EGI sample{};
    sample.timestamp = key;
    writer->write(sample, DDS::HANDLE_NIL);
    DDS::ReturnCode_t rc = DDS::RETCODE_NO_DATA;
    for (int i = 0; i < 400 && rc == DDS::RETCODE_NO_DATA; ++i) {
      rc = reader->take(samples, infos, DDS::LENGTH_UNLIMITED, DDS::ANY_SAMPLE_STATE,
                        DDS::ANY_VIEW_STATE, DDS::ANY_INSTANCE_STATE);
      if (rc == DDS::RETCODE_NO_DATA) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    }
    return rc;
  }

  DDS::DomainParticipant_var participant;
  DDS::Topic_var topic;
  DDS::Publisher_var publisher;
  DDS::Subscriber_var subscriber;
  Messenger::Position_EGIDataWriter_var writer;
  Messenger::Position_EGIDataReader_var reader;
};

class DcpsLifetimes : public ::testing::Test {
 protected:
  void SetUp() override { use_loopback_configuration(); }
  void TearDown() override { TheServiceParticipant->shutdown(); }
};

// The three calls that delete a reader.
struct ReaderRemoval {
  const char* what;
  std::function<DDS::ReturnCode_t(Entities&)> remove;
};
const ReaderRemoval kReaderRemovals[] = {
    {"delete_datareader",
     [](Entities& e) { return e.subscriber->delete_datareader(e.reader.in()); }},
    {"the subscriber's delete_contained_entities",
     [](Entities& e) { return e.subscriber->delete_contained_entities(); }},
    {"the participant's delete_contained_entities",
     [](Entities& e) { return e.participant->delete_contained_entities(); }},
};

TEST_F(DcpsLifetimes, AReaderWithSamplesOnLoanIsDeletedOnlyOnceTheyAreBack) {
  for (const ReaderRemoval& c : kReaderRemovals) {
    Entities e(137);
    ASSERT_TRUE(e.writer.in() && e.reader.in()) << c.what;
    Seq samples;
    DDS::SampleInfoSeq infos;
    ASSERT_EQ(e.write_and_take(samples, infos, 1), DDS::RETCODE_OK) << c.what;
    ASSERT_TRUE(samples.loaned());

    EXPECT_EQ(c.remove(e), DDS::RETCODE_PRECONDITION_NOT_MET) << c.what;
    // Nothing was deleted: the writer still writes, the reader still reads.
    EXPECT_EQ(e.writer->write(Messenger::Position_EGI{}, DDS::HANDLE_NIL), DDS::RETCODE_OK)
        << c.what;
    Seq more;
    DDS::SampleInfoSeq more_infos;
    EXPECT_EQ(e.write_and_take(more, more_infos, 2), DDS::RETCODE_OK) << c.what;
    EXPECT_EQ(c.remove(e), DDS::RETCODE_PRECONDITION_NOT_MET) << c.what;
    EXPECT_EQ(samples[0].timestamp, 1);

    EXPECT_EQ(e.reader->return_loan(samples, infos), DDS::RETCODE_OK);
    EXPECT_EQ(e.reader->return_loan(more, more_infos), DDS::RETCODE_OK);
    EXPECT_EQ(c.remove(e), DDS::RETCODE_OK) << c.what;
    EXPECT_EQ(e.reader->take(samples, infos, DDS::LENGTH_UNLIMITED, DDS::ANY_SAMPLE_STATE,
                             DDS::ANY_VIEW_STATE, DDS::ANY_INSTANCE_STATE),
              DDS::RETCODE_ALREADY_DELETED)
        << c.what;
    TheServiceParticipant->shutdown();
  }
}

TEST_F(DcpsLifetimes, ASequenceOnLoanOutlivesItsReaderAndEveryEntity) {
  // The sequence is a member declared before the entities: they go first.
  struct Holder {
    Seq samples;
    DDS::SampleInfoSeq infos;
    std::unique_ptr<Entities> entities;
  };
  for (int round = 0; round < 20; ++round) {
    Holder holder;
    holder.entities.reset(new Entities(137));
    ASSERT_EQ(holder.entities->write_and_take(holder.samples, holder.infos, round),
              DDS::RETCODE_OK);
    ASSERT_TRUE(holder.samples.loaned());
    if (round % 2 == 0) {
      holder.entities.reset();  // the program lets go of every entity while the loan is out
    }
    TheServiceParticipant->shutdown();
    holder.entities.reset();
    EXPECT_EQ(holder.samples[0].timestamp,
              round);  // the lent samples stay readable until given back
  }
}

TEST_F(DcpsLifetimes, DeletingWhileAnotherThreadTakesOnLoanTouchesNoFreedMemory) {
  for (int round = 0; round < 30; ++round) {
    Entities e(138);
    ASSERT_TRUE(e.reader.in());
    std::atomic<bool> deleted{false};
    std::thread taker([&] {
      int64_t key = 0;
      for (;;) {
        Messenger::Position_EGI sample{};
        sample.timestamp = ++key;
        e.writer->write(sample, DDS::HANDLE_NIL);
        DDS::ReturnCode_t rc;
        {
          Seq samples;  // returns its loan as it goes out of scope
          DDS::SampleInfoSeq infos;
          rc = e.reader->take(samples, infos, DDS::LENGTH_UNLIMITED, DDS::ANY_SAMPLE_STATE,
                              DDS::ANY_VIEW_STATE, DDS::ANY_INSTANCE_STATE);
          std::this_thread::yield();
        }
        if (rc == DDS::RETCODE_ALREADY_DELETED || (deleted && rc != DDS::RETCODE_OK)) {
          return;
        }
        std::this_thread::yield();
      }
    });
    DDS::ReturnCode_t rc;
    while ((rc = e.subscriber->delete_datareader(e.reader.in())) ==
           DDS::RETCODE_PRECONDITION_NOT_MET) {
      std::this_thread::yield();
    }
    deleted = true;
    EXPECT_EQ(rc, DDS::RETCODE_OK);
    taker.join();
    TheServiceParticipant->shutdown();
  }
}

/// Calls its reader, the reader's subscriber and participant once the
/// reader's deletion has begun.
class LateTakingListener : public QuietReaderListener {
 public:
  void on_data_available(DDS::DataReader_ptr reader) override {
    entered = true;
    while (!deleting) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Long enough for the deletion to be waiting for this call.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Messenger::Position_EGIDataReader_var typed =
        Messenger::Position_EGIDataReader::_narrow(reader);
    Messenger::Position_EGI sample{};
    DDS::SampleInfo info;
    typed->take_next_sample(sample, info);
    // And the entities that hold it, each under the lock of its own.
    DDS::Subscriber_var subscriber = reader->get_subscriber();
    DDS::DataReaderQos reader_qos;
    subscriber->get_default_datareader_qos(reader_qos);
    DDS::DomainParticipant_var participant = subscriber->get_participant();
    DDS::SubscriberQos subscriber_qos;
    participant->get_default_subscriber_qos(subscriber_qos);
    returned = true;
  }

  std::atomic<bool> entered{false};
  std::atomic<bool> deleting{false};
  std::atomic<bool> returned{false};
};

TEST_F(DcpsLifetimes, ADeletionWaitsForTheReadersListenerWhichMayStillCallTheReaderAndItsOwners) {
  for (const ReaderRemoval& c : kReaderRemovals) {
    Entities e(141);
    TAO_Objref_Var_T<LateTakingListener> listener = new LateTakingListener;
    ASSERT_EQ(e.reader->set_listener(listener.in(), DDS::DATA_AVAILABLE_STATUS), DDS::RETCODE_OK);
    // The listener runs on the writing thread or on one of Cyclone's.
    std::thread writing([&] { e.writer->write(Messenger::Position_EGI{}, DDS::HANDLE_NIL); });
    while (!listener->entered) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::promise<DDS::ReturnCode_t> removed;
    std::future<DDS::ReturnCode_t> outcome = removed.get_future();
    std::thread removing([&] {
      listener->deleting = true;
      removed.set_value(c.remove(e));
    });
    if (outcome.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
      std::fprintf(stderr, "%s hangs: it holds a lock that the listener it waits for waits for\n",
                   c.what);
      std::_Exit(EXIT_FAILURE);  // the threads stay stuck: no clean ending is possible
    }
    EXPECT_EQ(outcome.get(), DDS::RETCODE_OK) << c.what;
    EXPECT_TRUE(listener->returned) << c.what;
    removing.join();
    writing.join();
    TheServiceParticipant->shutdown();
  }
}

TEST_F(DcpsLifetimes, ADeletedParticipantTakesItsRegistrationsWithIt) {
  OpenDDS::DCPS::TypeRegistry& registry = OpenDDS::DCPS::TypeRegistry::instance();
  OpenDDS::DCPS::TypeSupport_var egi = new Messenger::Position_EGITypeSupportImpl;
  OpenDDS::DCPS::TypeSupport_var gps = new Messenger::Position_GPSTypeSupportImpl;
  DDS::DomainParticipantFactory_var factory = TheParticipantFactory;
  for (int cycle = 0; cycle < 100; ++cycle) {
    // Each cycle registers the other type under the same name: a participant
    // made at a freed one's address would be refused it, or find the old one.
    OpenDDS::DCPS::TypeSupport_ptr own = cycle % 2 ? gps.in() : egi.in();
    DDS::DomainParticipant_var participant =
        factory->create_participant(139, PARTICIPANT_QOS_DEFAULT, nullptr, 0);
    ASSERT_TRUE(participant.in());
    OpenDDS::DCPS::TypeSupport_var before = registry.lookup(participant.in(), "Cycled");
    EXPECT_EQ(before.in(), nullptr) << cycle;
    ASSERT_EQ(own->register_type(participant.in(), "Cycled"), DDS::RETCODE_OK) << cycle;
    DDS::Topic_var topic =
        participant->create_topic("CycledTopic", "Cycled", TOPIC_QOS_DEFAULT, nullptr, 0);
    EXPECT_TRUE(topic.in()) << cycle;
    ASSERT_EQ(participant->delete_contained_entities(), DDS::RETCODE_OK);
    ASSERT_EQ(factory->delete_participant(participant.in()), DDS::RETCODE_OK);
    // Still allocated (held here), the deleted participant has nothing registered.
    OpenDDS::DCPS::TypeSupport_var after = registry.lookup(participant.in(), "Cycled");
    EXPECT_EQ(after.in(), nullptr) << cycle;
  }
}

}  // namespace
