// The typed writers and readers of every topic type, written the usual way
// for this API, on the real Cyclone DDS (a writer and a reader in one
// process, each in its own participant).
#include "FaceMessageTypeSupportImpl.h"

#include "dds/DCPS/DataReaderImpl_T.h"
#include "dds/DCPS/DataWriterImpl_T.h"
#include "dds/DCPS/Marked_Default_Qos.h"
#include "dds/DCPS/Service_Participant.h"
#include "dds/DCPS/cyclone/InstanceRegistry.h"

#include "interop_samples.h"
#include "loopback_configuration.h"
#include "quiet_reader_listener.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <thread>
#include <utility>
#include <vector>

namespace {

using OpenDDS::DCPS::DDSTraits;

// Left undefined on purpose: a topic type that is added to the suite without a TYPED_VALUES line
// fails to compile instead of running with made-up samples or a shared domain.
template <typename T>
struct Values;
// Each specialisation inherits the sample builder and the checker (sample and holds) from
// InteropSample and adds a domain and a mark. The domain is the type's first domain plus the
// test's number: Position_GPS in test 9 runs in 160 + 9 = 169. The numbers 0 to 9 are all taken by
// the typed tests, so an eleventh would run into the next type's range, and Monitor's would reach
// 180, which the listener test uses.
#define TYPED_VALUES(Type, first_domain, marked)                     \
  template <>                                                        \
  struct Values<Messenger::Type> : InteropSample<Messenger::Type> {  \
    static int domain(int test) { return first_domain + test; }      \
    /* an integer member that tells samples of one instance apart */ \
    static int32_t& mark(Messenger::Type& s) { return s.marked; }    \
  };

// Each type has ten domains of its own, one per test.
TYPED_VALUES(Position_EGI, 150, pos.alt)
TYPED_VALUES(Position_GPS, 160, pos.alt)
TYPED_VALUES(Monitor, 170, code)

template <typename T>
class DcpsTypedEntities : public ::testing::Test {
 protected:
  using Writer = typename DDSTraits<T>::DataWriterType;
  using Reader = typename DDSTraits<T>::DataReaderType;
  using Seq = typename DDSTraits<T>::MessageSequenceType;

  // The configuration has to be in place before the first participant is created, so it is set
  // here and not in start().
  void SetUp() override { use_loopback_configuration(); }
  // Shutting the service down after each test keeps one test's entities from living on into the
  // next, also when an assertion ended the test early.
  void TearDown() override { TheServiceParticipant->shutdown(); }

  /// A writer and a reader of the topic in two participants of one domain,
  /// matched.
  void start(int test, const DDS::DataWriterQos& writer_qos, const DDS::DataReaderQos& reader_qos,
             DDS::DataReaderListener_ptr listener = nullptr, DDS::StatusMask mask = 0) {
    // The factory is a counted reference: the _var gives it back when start() returns, while the
    // participants stay held by the fixture's members.
    DDS::DomainParticipantFactory_var factory = TheParticipantFactory;
    const int domain = Values<T>::domain(test);
    writing_ = factory->create_participant(domain, PARTICIPANT_QOS_DEFAULT, nullptr, 0);
    reading_ = factory->create_participant(domain, PARTICIPANT_QOS_DEFAULT, nullptr, 0);
    ASSERT_TRUE(writing_.in() && reading_.in());
    const char* type_name = DDSTraits<T>::type_name();
    // Both topics need the same name and the same type name, as a writer and a reader in different
    // participants find each other by these two.
    DDS::Topic_var wtopic =
        writing_->create_topic("Typed", type_name, TOPIC_QOS_DEFAULT, nullptr, 0);
    DDS::Topic_var rtopic =
        reading_->create_topic("Typed", type_name, TOPIC_QOS_DEFAULT, nullptr, 0);
    ASSERT_TRUE(wtopic.in() && rtopic.in());
    DDS::Publisher_var publisher = writing_->create_publisher(PUBLISHER_QOS_DEFAULT, nullptr, 0);
    DDS::Subscriber_var subscriber =
        reading_->create_subscriber(SUBSCRIBER_QOS_DEFAULT, nullptr, 0);
    DDS::DataWriter_var dw = publisher->create_datawriter(wtopic.in(), writer_qos, nullptr, 0);
    DDS::DataReader_var dr = subscriber->create_datareader(rtopic.in(), reader_qos, listener, mask);
    // _narrow gives the typed interface with a reference of its own, which the member then owns,
    // so the generic dw and dr may go out of scope. A wrong type would give nil, which the
    // assertion below turns into a failure.
    writer_ = Writer::_narrow(dw.in());
    reader_ = Reader::_narrow(dr.in());
    ASSERT_TRUE(writer_.in() && reader_.in());
    // Discovery between the participants runs in the background, so the writer is polled, for at
    // most 400 * 5 ms = 2 s. Writing before the match would defeat the tests:
    // wait_for_acknowledgments has nobody to wait for when no reader is matched, and the samples
    // could miss the reader.
    DDS::PublicationMatchedStatus matched{};
    for (int i = 0; i < 400 && matched.current_count == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      writer_->get_publication_matched_status(matched);
    }
    ASSERT_EQ(matched.current_count, 1);
  }

  // Keep-all history keeps a later sample of an instance from replacing an earlier one in the
  // writer. With autodispose on, unregistering an instance also disposes it, and the reader sees
  // it as disposed; with it off, the reader sees an instance without writers.
  static DDS::DataWriterQos writer_qos(bool autodispose = true) {
    DDS::DataWriterQos qos;
    qos.history.kind = DDS::KEEP_ALL_HISTORY_QOS;
    qos.writer_data_lifecycle.autodispose_unregistered_instances = autodispose;
    return qos;
  }
  // Reliable delivery is asked for explicitly, because the tests count samples exactly and rely on
  // acknowledgements.
  static DDS::DataReaderQos reader_qos(
      DDS::HistoryQosPolicyKind history = DDS::KEEP_ALL_HISTORY_QOS, int depth = 1) {
    DDS::DataReaderQos qos;
    qos.reliability.kind = DDS::RELIABLE_RELIABILITY_QOS;
    qos.history.kind = history;
    // The depth matters only with keep-last history; under the default keep-all it has no effect.
    qos.history.depth = depth;
    return qos;
  }

  /// Writes and waits until the reader has acknowledged: the samples are
  /// then in its cache.
  void write(int64_t first, int64_t last) {
    // Both ends are included: write(1, 3) sends keys 1, 2 and 3, and write(4, 4) sends one sample.
    // The nil handle makes the writer find the instance from the key in the sample.
    for (int64_t key = first; key <= last; ++key) {
      ASSERT_EQ(writer_->write(Values<T>::sample(key), DDS::HANDLE_NIL), DDS::RETCODE_OK);
    }
    // A wait that runs out after 10 s returns a code other than OK and fails here, rather than
    // later as a puzzling sample count.
    ASSERT_EQ(writer_->wait_for_acknowledgments(DDS::Duration_t{10, 0}), DDS::RETCODE_OK);
  }

  // The participants are kept as members so that they outlive start(), which drops its own
  // references to the topics, the publisher and the subscriber on return.
  DDS::DomainParticipant_var writing_;
  DDS::DomainParticipant_var reading_;
  TAO_Objref_Var_T<Writer> writer_;
  TAO_Objref_Var_T<Reader> reader_;
};

using TopicTypes =
    ::testing::Types<Messenger::Position_EGI, Messenger::Position_GPS, Messenger::Monitor>;
// Each TYPED_TEST below is run once for each of the three types, with TypeParam standing for the
// type and a fresh fixture each time.
TYPED_TEST_SUITE(DcpsTypedEntities, TopicTypes);

TYPED_TEST(DcpsTypedEntities, TakenOnLoanEveryMemberInOrderThenNoData) {
  using T = TypeParam;
  // The keys 1 to 50 are fifty instances with one sample each, which is why each sample below is
  // expected with a new view state.
  this->start(0, this->writer_qos(), this->reader_qos());
  this->write(1, 50);

  typename TestFixture::Seq samples;  // maximum 0: a loan
  DDS::SampleInfoSeq infos;
  ASSERT_EQ(this->reader_->take(samples, infos, DDS::LENGTH_UNLIMITED, DDS::ANY_SAMPLE_STATE,
                                DDS::ANY_VIEW_STATE, DDS::ANY_INSTANCE_STATE),
            DDS::RETCODE_OK);
  ASSERT_EQ(samples.length(), 50u);
  EXPECT_TRUE(samples.loaned());
  for (CORBA::ULong i = 0; i < samples.length(); ++i) {
    // The timestamp is the key, and the samples come in the order written: index 0 holds key 1,
    // index 49 holds key 50.
    EXPECT_EQ(samples[i].timestamp, static_cast<int64_t>(i + 1));
    EXPECT_TRUE(Values<T>::holds(samples[i])) << i;
    EXPECT_TRUE(infos[i].valid_data);
    EXPECT_EQ(infos[i].sample_state, DDS::NOT_READ_SAMPLE_STATE);
    EXPECT_EQ(infos[i].view_state, DDS::NEW_VIEW_STATE);
    EXPECT_EQ(infos[i].instance_state, DDS::ALIVE_INSTANCE_STATE);
    EXPECT_NE(infos[i].instance_handle, DDS::HANDLE_NIL);
    // The reader names the source of a sample by the same handle the writer gives for itself,
    // although the two belong to different participants.
    EXPECT_EQ(infos[i].publication_handle, this->writer_->get_instance_handle());
  }
  // Giving the loan back empties both sequences and makes them ready for the next call, which
  // passes the same two again.
  EXPECT_EQ(this->reader_->return_loan(samples, infos), DDS::RETCODE_OK);
  EXPECT_FALSE(samples.loaned());
  EXPECT_EQ(infos.length(), 0u);
  EXPECT_EQ(this->reader_->take(samples, infos, DDS::LENGTH_UNLIMITED, DDS::ANY_SAMPLE_STATE,
                                DDS::ANY_VIEW_STATE, DDS::ANY_INSTANCE_STATE),
            DDS::RETCODE_NO_DATA);
}

TYPED_TEST(DcpsTypedEntities, ReadMarksSamplesReadTakeRemovesThem) {
  this->start(1, this->writer_qos(), this->reader_qos());
  this->write(1, 3);

  typename TestFixture::Seq samples(10);  // room for 10: copies
  DDS::SampleInfoSeq infos;
  // This read marks the three samples as read but leaves them in the reader; the steps that follow
  // depend on that.
  ASSERT_EQ(this->reader_->read(samples, infos, DDS::LENGTH_UNLIMITED, DDS::NOT_READ_SAMPLE_STATE,
                                DDS::ANY_VIEW_STATE, DDS::ANY_INSTANCE_STATE),
            DDS::RETCODE_OK);
  EXPECT_EQ(samples.length(), 3u);
  EXPECT_FALSE(samples.loaned());
  // Read once, they are no longer "not read"; still there for any state.
  EXPECT_EQ(this->reader_->read(samples, infos, DDS::LENGTH_UNLIMITED, DDS::NOT_READ_SAMPLE_STATE,
                                DDS::ANY_VIEW_STATE, DDS::ANY_INSTANCE_STATE),
            DDS::RETCODE_NO_DATA);
  // The first read has already shown these instances, so they are no longer new and the mask for
  // not-new views matches them. The limit of 2 cuts the three samples that qualify down to two.
  ASSERT_EQ(this->reader_->read(samples, infos, 2, DDS::READ_SAMPLE_STATE, DDS::NOT_NEW_VIEW_STATE,
                                DDS::ALIVE_INSTANCE_STATE),
            DDS::RETCODE_OK);
  EXPECT_EQ(samples.length(), 2u);
  EXPECT_EQ(infos[0].sample_state, DDS::READ_SAMPLE_STATE);
  // The take is not held to the 2 of the read before it: all three samples are still there, and it
  // removes them.
  ASSERT_EQ(this->reader_->take(samples, infos, DDS::LENGTH_UNLIMITED, DDS::ANY_SAMPLE_STATE,
                                DDS::ANY_VIEW_STATE, DDS::ANY_INSTANCE_STATE),
            DDS::RETCODE_OK);
  EXPECT_EQ(samples.length(), 3u);
  EXPECT_EQ(this->reader_->read(samples, infos, DDS::LENGTH_UNLIMITED, DDS::ANY_SAMPLE_STATE,
                                DDS::ANY_VIEW_STATE, DDS::ANY_INSTANCE_STATE),
            DDS::RETCODE_NO_DATA);
  // A mask that leaves a group empty matches nothing; more than the room is refused.
  this->write(4, 4);
  // The sample state mask is 0, so no sample can qualify, even though key 4 is waiting unread.
  EXPECT_EQ(this->reader_->read(samples, infos, DDS::LENGTH_UNLIMITED, 0, DDS::ANY_VIEW_STATE,
                                DDS::ANY_INSTANCE_STATE),
            DDS::RETCODE_NO_DATA);
  // This reads key 4 without removing it, so it is still in the reader when key 5 is written; the
  // lengths of 2 further down count on that.
  EXPECT_EQ(this->reader_->read(samples, infos, 11, DDS::ANY_SAMPLE_STATE, DDS::ANY_VIEW_STATE,
                                DDS::ANY_INSTANCE_STATE),
            DDS::RETCODE_OK);  // capped at the room of 10

  // Loans of the same samples, given back in any order, each keep theirs
  // alive, also past the take that removed them from the reader.
  this->write(5, 5);
  // Three sequences without room of their own, so each call below lends its samples instead of
  // copying them into the caller's storage.
  typename TestFixture::Seq both, first, taken;
  ASSERT_EQ(this->reader_->read(both, infos, DDS::LENGTH_UNLIMITED, DDS::ANY_SAMPLE_STATE,
                                DDS::ANY_VIEW_STATE, DDS::ANY_INSTANCE_STATE),
            DDS::RETCODE_OK);
  // With a limit of 1 this loan covers key 4 alone, which at this point is also part of the loan
  // in both.
  ASSERT_EQ(this->reader_->read(first, infos, 1, DDS::ANY_SAMPLE_STATE, DDS::ANY_VIEW_STATE,
                                DDS::ANY_INSTANCE_STATE),
            DDS::RETCODE_OK);
  ASSERT_EQ(this->reader_->take(taken, infos, DDS::LENGTH_UNLIMITED, DDS::ANY_SAMPLE_STATE,
                                DDS::ANY_VIEW_STATE, DDS::ANY_INSTANCE_STATE),
            DDS::RETCODE_OK);
  ASSERT_EQ(both.length(), 2u);
  ASSERT_EQ(first.length(), 1u);
  ASSERT_EQ(taken.length(), 2u);
  // The two later loans go back first, while the oldest is still out. After that the samples in
  // both must remain readable, though the take has removed them from the reader and its own loan
  // has ended.
  EXPECT_EQ(this->reader_->return_loan(first, infos), DDS::RETCODE_OK);
  EXPECT_EQ(this->reader_->return_loan(taken, infos), DDS::RETCODE_OK);
  EXPECT_EQ(both[0].timestamp, 4);
  EXPECT_EQ(both[1].timestamp, 5);
  EXPECT_TRUE(Values<TypeParam>::holds(both[1]));
  EXPECT_EQ(this->reader_->return_loan(both, infos), DDS::RETCODE_OK);
}

TYPED_TEST(DcpsTypedEntities, DisposeAndUnregisterArriveAsInstanceStates) {
  using T = TypeParam;
  // Autodispose is off, so that unregistering the second instance is seen as the loss of its
  // writer and not as a dispose; the two end states can then be told apart.
  this->start(2, this->writer_qos(false), this->reader_qos());
  const T first = Values<T>::sample(1);
  const T second = Values<T>::sample(2);
  // Registering yields the handle before anything is written. Looking the same key up must give
  // the same handle, and the handle must lead back to the key.
  const DDS::InstanceHandle_t handle = this->writer_->register_instance(first);
  ASSERT_NE(handle, DDS::HANDLE_NIL);
  EXPECT_EQ(this->writer_->lookup_instance(first), handle);
  T key{};
  ASSERT_EQ(this->writer_->get_key_value(key, handle), DDS::RETCODE_OK);
  EXPECT_EQ(key.timestamp, 1);

  ASSERT_EQ(this->writer_->write(first, handle), DDS::RETCODE_OK);
  ASSERT_EQ(this->writer_->write(second, DDS::HANDLE_NIL), DDS::RETCODE_OK);
  // The handle belongs to key 1 and the sample carries key 2. The writer checks the one against
  // the other and refuses, so nothing of this call reaches the reader.
  EXPECT_EQ(this->writer_->write(second, handle), DDS::RETCODE_PRECONDITION_NOT_MET);
  ASSERT_EQ(this->writer_->dispose(first, handle), DDS::RETCODE_OK);
  ASSERT_EQ(this->writer_->unregister_instance(second, DDS::HANDLE_NIL), DDS::RETCODE_OK);
  this->writer_->wait_for_acknowledgments(DDS::Duration_t{10, 0});

  typename TestFixture::Seq samples;
  DDS::SampleInfoSeq infos;
  // The reader is asked for its own handle of the instance; the test does not assume that it
  // equals the writer's.
  const DDS::InstanceHandle_t reader_first = this->reader_->lookup_instance(first);
  ASSERT_NE(reader_first, DDS::HANDLE_NIL);
  ASSERT_EQ(this->reader_->read_instance(samples, infos, DDS::LENGTH_UNLIMITED, reader_first,
                                         DDS::ANY_SAMPLE_STATE, DDS::ANY_VIEW_STATE,
                                         DDS::ANY_INSTANCE_STATE),
            DDS::RETCODE_OK);
  // At least one and not exactly one: the test leaves open whether the dispose shows as an extra
  // sample or only as a changed state on the data.
  ASSERT_GE(samples.length(), 1u);
  // The instance state is that of the instance at the time of the read, so a sample written while
  // the instance was alive also reports it as disposed.
  EXPECT_EQ(infos[0].instance_state, DDS::NOT_ALIVE_DISPOSED_INSTANCE_STATE);
  EXPECT_EQ(infos[0].instance_handle, reader_first);
  this->reader_->return_loan(samples, infos);

  // The state mask picks out the instance whose writer has gone. Key 1 is disposed and does not
  // match, so the first sample has to be key 2.
  ASSERT_EQ(this->reader_->take(samples, infos, DDS::LENGTH_UNLIMITED, DDS::ANY_SAMPLE_STATE,
                                DDS::ANY_VIEW_STATE, DDS::NOT_ALIVE_NO_WRITERS_INSTANCE_STATE),
            DDS::RETCODE_OK);
  ASSERT_GE(samples.length(), 1u);
  EXPECT_EQ(samples[0].timestamp, 2);
  this->reader_->return_loan(samples, infos);
  T reader_key{};
  // The first instance was read and not taken, so the reader still knows it and can turn its
  // handle back into the key.
  EXPECT_EQ(this->reader_->get_key_value(reader_key, reader_first), DDS::RETCODE_OK);
  EXPECT_EQ(reader_key.timestamp, 1);
  // A handle that belongs to no instance of this reader is answered with an error code.
  EXPECT_EQ(this->reader_->get_key_value(reader_key, 0x7fff0000), DDS::RETCODE_BAD_PARAMETER);
}

TYPED_TEST(DcpsTypedEntities, WrittenAndUnregisteredInOneMessageArrivesWholeAndLeavesNoInstance) {
  using T = TypeParam;
  namespace InstanceRegistry = OpenDDS::DCPS::Cyclone::InstanceRegistry;
  // One row per autodispose setting, with the instance state the reader has to report for it.
  struct Case {
    bool autodispose;
    DDS::InstanceStateKind arrives_as;
  };
  const Case cases[] = {{false, DDS::NOT_ALIVE_NO_WRITERS_INSTANCE_STATE},
                        {true, DDS::NOT_ALIVE_DISPOSED_INSTANCE_STATE}};
  // The two rows use the numbers 7 and 8, so this test occupies two domains. The second start()
  // replaces the fixture's entities with a fresh pair in the other domain.
  int test = 7;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.autodispose ? "autodispose" : "no autodispose");
    this->start(test++, this->writer_qos(c.autodispose), this->reader_qos());
    // write_and_unregister is called on the implementation class, so the typed interface is cast
    // down to it first.
    auto* const writer = dynamic_cast<OpenDDS::DCPS::DataWriterImpl_T<T>*>(this->writer_.in());
    ASSERT_NE(writer, nullptr);
    // Counted after start(), so that anything set up with the entities belongs to the baseline and
    // only the three instances written below make a difference.
    const std::size_t before = InstanceRegistry::size();
    for (int64_t key = 1; key <= 3; ++key) {
      ASSERT_EQ(writer->write_and_unregister(Values<T>::sample(key)), DDS::RETCODE_OK);
    }
    ASSERT_EQ(this->writer_->wait_for_acknowledgments(DDS::Duration_t{10, 0}), DDS::RETCODE_OK);
    typename TestFixture::Seq samples;
    DDS::SampleInfoSeq infos;
    ASSERT_EQ(this->reader_->take(samples, infos, DDS::LENGTH_UNLIMITED, DDS::ANY_SAMPLE_STATE,
                                  DDS::ANY_VIEW_STATE, DDS::ANY_INSTANCE_STATE),
              DDS::RETCODE_OK);
    // Exactly three: the end of an instance comes together with its data. If it came as a message
    // of its own there could be further samples, without valid data.
    ASSERT_EQ(samples.length(), 3u);
    for (CORBA::ULong i = 0; i < samples.length(); ++i) {
      EXPECT_TRUE(infos[i].valid_data);
      EXPECT_EQ(samples[i].timestamp, static_cast<int64_t>(i + 1));
      EXPECT_TRUE(Values<T>::holds(samples[i]));
      EXPECT_EQ(infos[i].instance_state, c.arrives_as);
    }
    this->reader_->return_loan(samples, infos);
    // The registry may shrink a little later than the loan goes back, so it is polled for at most
    // 200 * 5 ms = 1 s. The check after the loop decides; the loop itself never fails.
    for (int i = 0; i < 200 && InstanceRegistry::size() > before; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(InstanceRegistry::size(), before);
    // The writer must have forgotten the instances too: each lookup by key finds no handle.
    for (int64_t key = 1; key <= 3; ++key) {
      EXPECT_EQ(this->writer_->lookup_instance(Values<T>::sample(key)), DDS::HANDLE_NIL) << key;
    }
  }
}

TYPED_TEST(DcpsTypedEntities, InstancesGivenBackLeaveNoHandlesBehind) {
  using T = TypeParam;
  this->start(6, this->writer_qos(false), this->reader_qos());
  const std::size_t before = OpenDDS::DCPS::Cyclone::InstanceRegistry::size();
  // Here writing and unregistering are two separate calls, a hundred times over, each with a new
  // key.
  for (int64_t key = 1; key <= 100; ++key) {
    const T sample = Values<T>::sample(key);
    ASSERT_EQ(this->writer_->write(sample, DDS::HANDLE_NIL), DDS::RETCODE_OK);
    ASSERT_EQ(this->writer_->unregister_instance(sample, DDS::HANDLE_NIL), DDS::RETCODE_OK);
  }
  this->writer_->wait_for_acknowledgments(DDS::Duration_t{10, 0});
  // Until the reader's samples are taken the instances are still in use, so at least 100 entries
  // are expected on top of the baseline. This also shows that the later return to the baseline is
  // a real decrease.
  EXPECT_GE(OpenDDS::DCPS::Cyclone::InstanceRegistry::size(), before + 100);
  typename TestFixture::Seq samples;
  DDS::SampleInfoSeq infos;
  int valid = 0;
  // Taken in portions of at most 10 until the call no longer returns OK. Each loan is returned
  // inside the loop, so that the same sequences can be filled by the next take.
  while (this->reader_->take(samples, infos, 10, DDS::ANY_SAMPLE_STATE, DDS::ANY_VIEW_STATE,
                             DDS::ANY_INSTANCE_STATE) == DDS::RETCODE_OK) {
    for (CORBA::ULong i = 0; i < infos.length(); ++i) {
      // An unregister can show up as an entry without data. Such entries are passed over, so that
      // the total counts the written samples alone.
      valid += infos[i].valid_data ? 1 : 0;
    }
    this->reader_->return_loan(samples, infos);
  }
  EXPECT_EQ(valid, 100);
  // Cyclone frees its instances in the background: give it a moment.
  for (int i = 0; i < 200 && OpenDDS::DCPS::Cyclone::InstanceRegistry::size() > before; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(OpenDDS::DCPS::Cyclone::InstanceRegistry::size(), before);
}

TYPED_TEST(DcpsTypedEntities, KeepLastKeepsTheNewestOfAnInstance) {
  using T = TypeParam;
  // A depth of 2 on the reader against a keep-all writer, so the reader's history decides what is
  // left.
  this->start(3, this->writer_qos(), this->reader_qos(DDS::KEEP_LAST_HISTORY_QOS, 2));
  for (int32_t round = 0; round < 5; ++round) {
    // The key is 7 in each round and the mark runs from 0 to 4: five samples of one instance, of
    // which a depth of 2 leaves the marks 3 and 4, the older one first.
    T sample = Values<T>::sample(7);
    Values<T>::mark(sample) = round;
    ASSERT_EQ(this->writer_->write(sample, DDS::HANDLE_NIL), DDS::RETCODE_OK);
  }
  // The take must not run before all five samples have arrived, or it could find earlier marks
  // than the last two.
  this->writer_->wait_for_acknowledgments(DDS::Duration_t{10, 0});
  typename TestFixture::Seq samples;
  DDS::SampleInfoSeq infos;
  ASSERT_EQ(this->reader_->take(samples, infos, DDS::LENGTH_UNLIMITED, DDS::ANY_SAMPLE_STATE,
                                DDS::ANY_VIEW_STATE, DDS::ANY_INSTANCE_STATE),
            DDS::RETCODE_OK);
  ASSERT_EQ(samples.length(), 2u);
  EXPECT_EQ(Values<T>::mark(samples[0]), 3);
  EXPECT_EQ(Values<T>::mark(samples[1]), 4);
}

TYPED_TEST(DcpsTypedEntities, NextInstanceVisitsEachInstanceOnceInHandleOrder) {
  this->start(4, this->writer_qos(), this->reader_qos());
  this->write(1, 5);
  typename TestFixture::Seq samples;
  DDS::SampleInfoSeq infos;
  std::vector<int64_t> keys;
  // The nil handle stands before all instances, so the first call starts with the lowest handle.
  DDS::InstanceHandle_t previous = DDS::HANDLE_NIL;
  // Each call returns the instance with the next handle above previous. As read removes nothing,
  // the loop moves on only because previous is updated: left at nil, it would return key 1 again
  // and again. After the highest handle there is no further instance, and the loop ends.
  while (this->reader_->read_next_instance(samples, infos, DDS::LENGTH_UNLIMITED, previous,
                                           DDS::ANY_SAMPLE_STATE, DDS::ANY_VIEW_STATE,
                                           DDS::ANY_INSTANCE_STATE) == DDS::RETCODE_OK) {
    ASSERT_EQ(samples.length(), 1u);
    EXPECT_GT(infos[0].instance_handle, previous);
    previous = infos[0].instance_handle;
    keys.push_back(samples[0].timestamp);
    this->reader_->return_loan(samples, infos);
  }
  // The keys come back in the order written, so handles here grow in the order in which the
  // instances appeared.
  EXPECT_EQ(keys, (std::vector<int64_t>{1, 2, 3, 4, 5}));
}

TYPED_TEST(DcpsTypedEntities, WaitSetWakesOnAReadConditionAndTimesOutWithout) {
  using T = TypeParam;
  this->start(5, this->writer_qos(), this->reader_qos());
  DDS::ReadCondition_var unread = this->reader_->create_readcondition(
      DDS::NOT_READ_SAMPLE_STATE, DDS::ANY_VIEW_STATE, DDS::ANY_INSTANCE_STATE);
  DDS::StatusCondition_var status = this->reader_->get_statuscondition();
  // The status condition is enabled but not attached to the wait set; it is checked on its own,
  // and the wait set reports the read condition alone.
  status->set_enabled_statuses(DDS::DATA_AVAILABLE_STATUS);
  DDS::Entity_var owner = status->get_entity();
  // The condition leads back to the very reader it came from. The cast to Entity is needed for the
  // two pointers to be compared as the same base type.
  EXPECT_EQ(owner.in(), static_cast<DDS::Entity*>(this->reader_.in()));
  DDS::WaitSet_var waitset = new DDS::WaitSet;
  ASSERT_EQ(waitset->attach_condition(unread.in()), DDS::RETCODE_OK);
  DDS::ConditionSeq active;
  // Nothing has been written yet, so the wait has to last its full 50 ms and report a timeout.
  EXPECT_EQ(waitset->wait(active, DDS::Duration_t{0, 50000000}), DDS::RETCODE_TIMEOUT);

  ASSERT_EQ(this->writer_->write(Values<T>::sample(9), DDS::HANDLE_NIL), DDS::RETCODE_OK);
  ASSERT_EQ(waitset->wait(active, DDS::Duration_t{10, 0}), DDS::RETCODE_OK);
  ASSERT_EQ(active.length(), 1u);
  EXPECT_EQ(active[0].in(), unread.in());
  // Checked before the sample is read, while the news of available data is still pending.
  EXPECT_TRUE(status->get_trigger_value());

  T sample{};
  DDS::SampleInfo info;
  // This copies the sample out and marks it as read. With no unread sample left, the second call
  // finds nothing, the condition's trigger falls back to false and the next wait times out.
  ASSERT_EQ(this->reader_->read_next_sample(sample, info), DDS::RETCODE_OK);
  EXPECT_EQ(sample.timestamp, 9);
  EXPECT_EQ(this->reader_->read_next_sample(sample, info), DDS::RETCODE_NO_DATA);
  EXPECT_FALSE(unread->get_trigger_value());
  EXPECT_EQ(waitset->wait(active, DDS::Duration_t{0, 10000000}), DDS::RETCODE_TIMEOUT);

  // A condition of another reader is refused.
  DDS::ReadCondition_var mine = this->reader_->create_readcondition(
      DDS::ANY_SAMPLE_STATE, DDS::ANY_VIEW_STATE, DDS::ANY_INSTANCE_STATE);
  typename TestFixture::Seq samples;
  DDS::SampleInfoSeq infos;
  // This condition accepts any sample state, so it still matches key 9, which was already read
  // above.
  EXPECT_EQ(this->reader_->take_w_condition(samples, infos, 1, mine.in()), DDS::RETCODE_OK);
  EXPECT_EQ(this->reader_->delete_readcondition(mine.in()), DDS::RETCODE_OK);
  // Once deleted, the condition no longer belongs to the reader, and a take with it is refused
  // before any data is looked at.
  EXPECT_EQ(this->reader_->take_w_condition(samples, infos, 1, mine.in()),
            DDS::RETCODE_PRECONDITION_NOT_MET);
}

TYPED_TEST(DcpsTypedEntities, NextUnreadGivesEachMessageOnceAndDropTakesOnlyWhatWasRead) {
  using T = TypeParam;
  // Every message of one key, and keys that come back among others, each
  // message given back as it is written.
  const std::vector<std::vector<int64_t>> cases = {{4, 4, 4, 4, 4, 4}, {1, 2, 1, 3, 2, 1, 1}};
  this->start(9, this->writer_qos(), this->reader_qos());
  // drop_read_samples, read_next_unread and write_and_unregister are called on the implementation
  // classes, hence the two casts.
  auto* const reader = dynamic_cast<OpenDDS::DCPS::DataReaderImpl_T<T>*>(this->reader_.in());
  auto* const writer = dynamic_cast<OpenDDS::DCPS::DataWriterImpl_T<T>*>(this->writer_.in());
  ASSERT_TRUE(reader && writer);
  for (const std::vector<int64_t>& keys : cases) {
    SCOPED_TRACE(::testing::PrintToString(keys));
    for (std::size_t i = 0; i < keys.size(); ++i) {
      T sample = Values<T>::sample(keys[i]);
      // The mark is the message's position in the list, so messages with the same key can be told
      // apart and their order checked.
      Values<T>::mark(sample) = static_cast<int32_t>(i);
      ASSERT_EQ(writer->write_and_unregister(sample), DDS::RETCODE_OK);
    }
    ASSERT_EQ(this->writer_->wait_for_acknowledgments(DDS::Duration_t{10, 0}), DDS::RETCODE_OK);
    // Each key's messages, in the order they were written and received.
    std::map<int64_t, std::vector<int32_t>> written;
    // For the second list this gives key 1 the positions 0, 2, 5 and 6, key 2 the positions 1 and
    // 4, and key 3 the position 3.
    for (std::size_t i = 0; i < keys.size(); ++i)
      written[keys[i]].push_back(static_cast<int32_t>(i));
    std::map<int64_t, std::vector<int32_t>> received;
    for (;;) {
      // Dropping comes before each read: it removes what the previous round read. The last round
      // therefore drops the final message before the read reports that there is no more data.
      ASSERT_EQ(reader->drop_read_samples(), DDS::RETCODE_OK);
      T sample{};
      bool valid = false;
      const DDS::ReturnCode_t result = reader->read_next_unread(sample, valid);
      if (result == DDS::RETCODE_NO_DATA) break;
      ASSERT_EQ(result, DDS::RETCODE_OK);
      // A result of OK may come without data, for instance for a change of instance state; such a
      // round adds nothing to the comparison.
      if (valid) {
        received[sample.timestamp].push_back(Values<T>::mark(sample));
      }
    }
    // Order is compared within each key only, so the reader is free to mix the keys. A lost or
    // repeated message changes one of the lists.
    EXPECT_EQ(received, written);
    // What was read was dropped: nothing is left behind.
    typename TestFixture::Seq samples;
    DDS::SampleInfoSeq infos;
    EXPECT_EQ(this->reader_->take(samples, infos, DDS::LENGTH_UNLIMITED, DDS::ANY_SAMPLE_STATE,
                                  DDS::ANY_VIEW_STATE, DDS::ANY_INSTANCE_STATE),
              DDS::RETCODE_NO_DATA);
  }
}

// A reliable keep-all reader and a keep-all writer of one Position_EGI
// topic, in a participant of their own, for receivers that share a reader.
struct KeepAllPair {
  // Reader and writer share one participant, so one topic object serves both. There is no wait for
  // a match as in start(); the reader is created first and exists when the writer appears.
  KeepAllPair(DDS::DomainId_t domain, const char* topic_name) {
    use_loopback_configuration();
    DDS::DomainParticipantFactory_var factory = TheParticipantFactory;
    participant = factory->create_participant(domain, PARTICIPANT_QOS_DEFAULT, nullptr, 0);
    DDS::Topic_var topic = participant->create_topic(
        topic_name, DDSTraits<Messenger::Position_EGI>::type_name(), TOPIC_QOS_DEFAULT, nullptr, 0);
    DDS::Subscriber_var subscriber =
        participant->create_subscriber(SUBSCRIBER_QOS_DEFAULT, nullptr, 0);
    DDS::Publisher_var publisher = participant->create_publisher(PUBLISHER_QOS_DEFAULT, nullptr, 0);
    DDS::DataReaderQos reader_qos;
    // The defaults are fetched first and then changed, so that policies not named here keep the
    // subscriber's values.
    subscriber->get_default_datareader_qos(reader_qos);
    reader_qos.reliability.kind = DDS::RELIABLE_RELIABILITY_QOS;
    reader_qos.history.kind = DDS::KEEP_ALL_HISTORY_QOS;
    DDS::DataWriterQos writer_qos;
    publisher->get_default_datawriter_qos(writer_qos);
    writer_qos.history.kind = DDS::KEEP_ALL_HISTORY_QOS;
    reader = subscriber->create_datareader(topic.in(), reader_qos, nullptr, 0);
    writer = publisher->create_datawriter(topic.in(), writer_qos, nullptr, 0);
  }

  // Members are destroyed in reverse order, so the references to the writer and the reader go
  // before the one to the participant.
  DDS::DomainParticipant_var participant;
  DDS::DataReader_var reader;
  DDS::DataWriter_var writer;
};

TEST(DcpsConcurrentReceivers, EachMessageGoesToOneReceiverOnceAndNothingIsLeft) {
  using T = Messenger::Position_EGI;
  const KeepAllPair pair(181, "Shared");
  DDS::DataReader_ptr const dr = pair.reader.in();
  DDS::DataWriter_ptr const dw = pair.writer.in();
  auto* const reader = dynamic_cast<OpenDDS::DCPS::DataReaderImpl_T<T>*>(dr);
  auto* const writer = dynamic_cast<OpenDDS::DCPS::DataWriterImpl_T<T>*>(dw);
  ASSERT_TRUE(reader && writer);

  // Receivers read and drop on one reader while messages come, a third of
  // them on one key and the others on keys of their own.
  constexpr int receivers = 4;
  constexpr int32_t messages = 3000;
  // Set by the writing thread and read by the receivers at the same time, so it has to be atomic.
  std::atomic<bool> written{false};
  // One list per receiver: each thread appends to its own, which needs no lock, and the lists are
  // read only after the threads are joined.
  std::vector<std::vector<int32_t>> received(receivers);
  std::vector<std::thread> threads;
  for (int r = 0; r < receivers; ++r) {
    threads.emplace_back([&, r] {
      for (;;) {
        // The flag is loaded before the read. Loaded after it, a message written between an empty
        // read and the load would be missed: the thread would see the flag set and leave. This way
        // an empty read ends the thread only if it began after the last write had returned.
        const bool last_pass = written;
        T sample{};
        bool valid = false;
        // The receivers share the reader's read marks, so one thread may well drop a message that
        // another has just read. The reading thread works on its own copy in sample.
        if (reader->drop_read_samples() != DDS::RETCODE_OK) return;
        const DDS::ReturnCode_t result = reader->read_next_unread(sample, valid);
        if (result == DDS::RETCODE_OK && valid) {
          received[r].push_back(Values<T>::mark(sample));
        } else if (result == DDS::RETCODE_NO_DATA && last_pass) {
          return;
        }
      }
    });
  }
  for (int32_t i = 0; i < messages; ++i) {
    // Marks 0, 3, 6 and so on go to key 7, the rest to keys of their own: mark 1 to key 101, mark
    // 2 to key 102. That makes 1000 messages on one instance that keeps coming back and 2000
    // instances used once.
    T sample = Values<T>::sample(i % 3 == 0 ? 7 : 100 + i);
    Values<T>::mark(sample) = i;
    ASSERT_EQ(writer->write_and_unregister(sample), DDS::RETCODE_OK);
  }
  written = true;
  for (std::thread& thread : threads) thread.join();

  std::vector<int32_t> all;
  for (const std::vector<int32_t>& marks : received)
    all.insert(all.end(), marks.begin(), marks.end());
  std::sort(all.begin(), all.end());
  // Compared with the sorted marks, the run 0 to 2999 shows both kinds of error: a message
  // received twice makes the list longer, a lost one leaves a gap.
  std::vector<int32_t> expected(messages);
  for (int32_t i = 0; i < messages; ++i) expected[static_cast<std::size_t>(i)] = i;
  EXPECT_EQ(all, expected);
  // Clears whatever is still marked as read, so that the take below would find only messages that
  // no receiver got.
  ASSERT_EQ(reader->drop_read_samples(), DDS::RETCODE_OK);
  DDSTraits<T>::MessageSequenceType samples;
  DDS::SampleInfoSeq infos;
  EXPECT_EQ(reader->take(samples, infos, DDS::LENGTH_UNLIMITED, DDS::ANY_SAMPLE_STATE,
                         DDS::ANY_VIEW_STATE, DDS::ANY_INSTANCE_STATE),
            DDS::RETCODE_NO_DATA);
  TheServiceParticipant->shutdown();
}

TEST(DcpsConcurrentReceivers, TakesOnLoanFromSeveralThreadsGiveEachSampleOnceWithItsHandle) {
  using T = Messenger::Position_EGI;
  const KeepAllPair pair(183, "Taken");
  DDS::DataReader_ptr const dr = pair.reader.in();
  DDS::DataWriter_ptr const dw = pair.writer.in();
  Messenger::Position_EGIDataReader_var reader = Messenger::Position_EGIDataReader::_narrow(dr);
  Messenger::Position_EGIDataWriter_var writer = Messenger::Position_EGIDataWriter::_narrow(dw);
  ASSERT_TRUE(reader.in() && writer.in());

  // Receivers take small loans on one reader while samples come in runs
  // of one key: the samples of a take share or change instances.
  constexpr int receivers = 4;
  constexpr int32_t messages = 3000;
  constexpr int keys = 4;
  // Runs of five marks share a key and the keys go round: marks 0 to 4 give key 10, 5 to 9 give
  // 11, 15 to 19 give 13, and 20 starts again at 10.
  const auto key_of = [](int32_t mark) { return 10 + (mark / 5) % keys; };
  std::atomic<bool> written{false};
  // Each mark is stored with the handle that came with it, to be compared with the reader's own
  // lookup once the threads are done.
  std::vector<std::vector<std::pair<int32_t, DDS::InstanceHandle_t>>> received(receivers);
  std::vector<std::thread> threads;
  for (int r = 0; r < receivers; ++r) {
    threads.emplace_back([&, r] {
      for (;;) {
        // Loaded before the take for the same reason as in the test above: no data counts as the
        // end only if the take began after the flag was set.
        const bool last_pass = written;
        DDSTraits<T>::MessageSequenceType samples;
        DDS::SampleInfoSeq infos;
        // The limit of 7 is longer than a run of 5, so seven samples in a row cover at least two
        // keys, and the handle has to change within one take.
        const DDS::ReturnCode_t result = reader->take(samples, infos, 7, DDS::ANY_SAMPLE_STATE,
                                                      DDS::ANY_VIEW_STATE, DDS::ANY_INSTANCE_STATE);
        for (CORBA::ULong i = 0; result == DDS::RETCODE_OK && i < samples.length(); ++i) {
          if (infos[i].valid_data)
            received[r].emplace_back(Values<T>::mark(samples[i]), infos[i].instance_handle);
        }
        if (result == DDS::RETCODE_OK) {
          // Each thread returns its own loan before the next take, after the marks and handles
          // have been copied out.
          reader->return_loan(samples, infos);
        } else if (result != DDS::RETCODE_NO_DATA || last_pass) {
          // An empty take before the flag is set just tries again; an error ends the thread at
          // once, and the marks it leaves behind show up as missing below.
          return;
        }
      }
    });
  }
  for (int32_t i = 0; i < messages; ++i) {
    T sample = Values<T>::sample(key_of(i));
    Values<T>::mark(sample) = i;
    ASSERT_EQ(writer->write(sample, DDS::HANDLE_NIL), DDS::RETCODE_OK);
  }
  // The flag is set only after all samples are acknowledged, so a receiver that sees it can trust
  // an empty take to mean the end.
  ASSERT_EQ(writer->wait_for_acknowledgments(DDS::Duration_t{10, 0}), DDS::RETCODE_OK);
  written = true;
  for (std::thread& thread : threads) thread.join();

  std::map<int, DDS::InstanceHandle_t> handles;
  for (int key = 10; key < 10 + keys; ++key) {
    // The samples are all taken by now, but the writer has not unregistered its four keys, so the
    // reader can still find their instances.
    handles[key] = reader->lookup_instance(Values<T>::sample(key));
    EXPECT_NE(handles[key], DDS::HANDLE_NIL);
  }
  std::vector<int32_t> all;
  for (const auto& taken : received) {
    for (const auto& mark_and_handle : taken) {
      all.push_back(mark_and_handle.first);
      // The expected key is worked out again from the mark, so a handle that was put on the
      // neighbouring sample of a take is noticed at the change of key.
      EXPECT_EQ(mark_and_handle.second, handles[key_of(mark_and_handle.first)])
          << mark_and_handle.first;
    }
  }
  std::sort(all.begin(), all.end());
  std::vector<int32_t> expected(messages);
  for (int32_t i = 0; i < messages; ++i) expected[static_cast<std::size_t>(i)] = i;
  EXPECT_EQ(all, expected);
  TheServiceParticipant->shutdown();
}

/// Counts what the reader's listener hears.
class CountingListener : public QuietReaderListener {
 public:
  void on_data_available(DDS::DataReader_ptr reader) override {
    // The typed reader is what the listener gets, and it may take at once.
    Messenger::MonitorDataReader_var typed = Messenger::MonitorDataReader::_narrow(reader);
    // A reader of another type would narrow to nil and be counted without being read.
    if (typed.in()) {
      Messenger::Monitor sample{};
      DDS::SampleInfo info;
      // One call may stand for several samples, so the loop takes until nothing is left; stopping
      // after one could leave samples behind with no further call to fetch them.
      while (typed->take_next_sample(sample, info) == DDS::RETCODE_OK) {
        taken += info.valid_data ? 1 : 0;
      }
    }
    ++available;
  }
  void on_subscription_matched(DDS::DataReader_ptr,
                               const DDS::SubscriptionMatchedStatus& status) override {
    // The current number of matched writers is stored, not added up, so repeated calls do not
    // inflate it.
    matched = status.current_count;
  }

  // The callbacks may run on another thread while the test polls these counters, so they are
  // atomic.
  std::atomic<int> available{0};
  std::atomic<int> taken{0};
  std::atomic<int> matched{0};
};

TEST(DcpsTypedListeners, DataAvailableAndMatchedReachTheTypedReader) {
  use_loopback_configuration();
  DDS::DomainParticipantFactory_var factory = TheParticipantFactory;
  DDS::DomainParticipant_var participant =
      factory->create_participant(180, PARTICIPANT_QOS_DEFAULT, nullptr, 0);
  DDS::Topic_var topic =
      participant->create_topic("Listened", "Messenger::Monitor", TOPIC_QOS_DEFAULT, nullptr, 0);
  DDS::Subscriber_var subscriber =
      participant->create_subscriber(SUBSCRIBER_QOS_DEFAULT, nullptr, 0);
  DDS::Publisher_var publisher = participant->create_publisher(PUBLISHER_QOS_DEFAULT, nullptr, 0);
  // The listener is reference counted: the _var holds the reference from new, so the counters stay
  // readable for the whole test.
  TAO_Objref_Var_T<CountingListener> listener = new CountingListener;
  DDS::DataReaderQos reader_qos;
  subscriber->get_default_datareader_qos(reader_qos);
  reader_qos.reliability.kind = DDS::RELIABLE_RELIABILITY_QOS;
  reader_qos.history.kind = DDS::KEEP_ALL_HISTORY_QOS;
  DDS::DataReader_var reader =
      subscriber->create_datareader(topic.in(), reader_qos, listener.in(),
                                    DDS::DATA_AVAILABLE_STATUS | DDS::SUBSCRIPTION_MATCHED_STATUS);
  DDS::DataWriter_var dw =
      publisher->create_datawriter(topic.in(), DATAWRITER_QOS_DEFAULT, nullptr, 0);
  Messenger::MonitorDataWriter_var writer = Messenger::MonitorDataWriter::_narrow(dw.in());
  ASSERT_TRUE(writer.in());
  // Twenty different keys give twenty instances with one sample each, so no sample replaces
  // another, whatever history depth the default writer settings have.
  for (int64_t key = 1; key <= 20; ++key) {
    Messenger::Monitor sample{};
    sample.timestamp = key;
    ASSERT_EQ(writer->write(sample, DDS::HANDLE_NIL), DDS::RETCODE_OK);
  }
  // Waits on the samples taken and not on the number of callbacks, since several samples may share
  // one; at most 400 * 5 ms = 2 s.
  for (int i = 0; i < 400 && listener->taken < 20; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(listener->taken, 20);
  EXPECT_GE(listener->available, 1);
  EXPECT_EQ(listener->matched, 1);

  // A topic in use stays; deleted, the writer answers the DDS code.
  EXPECT_EQ(participant->delete_topic(topic.in()), DDS::RETCODE_PRECONDITION_NOT_MET);
  // The topic can go only after both its users are gone, so the writer and then the reader are
  // deleted before the next attempt.
  ASSERT_EQ(publisher->delete_datawriter(writer.in()), DDS::RETCODE_OK);
  // The _var still holds a reference to the deleted writer, so the object can be called; it
  // answers with a code and sends nothing.
  EXPECT_EQ(writer->write(Messenger::Monitor{}, DDS::HANDLE_NIL), DDS::RETCODE_ALREADY_DELETED);
  EXPECT_EQ(publisher->delete_datawriter(writer.in()), DDS::RETCODE_PRECONDITION_NOT_MET);
  ASSERT_EQ(subscriber->delete_datareader(reader.in()), DDS::RETCODE_OK);
  EXPECT_EQ(participant->delete_topic(topic.in()), DDS::RETCODE_OK);
  // A second delete of the same topic is refused, as it was for the writer above.
  EXPECT_EQ(participant->delete_topic(topic.in()), DDS::RETCODE_PRECONDITION_NOT_MET);
  TheServiceParticipant->shutdown();
}

}  // namespace
