// An instance that a writer wrote and then unregistered leaves nothing in
// Cyclone DDS: the domain no longer knows its key. (Cyclone 0.10.2 alone
// keeps it for ever for a writer whose history indexes its instances.)
#include "FaceMessageTypeSupportImpl.h"

#include "dds/DCPS/DataWriterImpl_T.h"
#include "dds/DCPS/Marked_Default_Qos.h"
#include "dds/DCPS/Service_Participant.h"

#include "interop_samples.h"
#include "loopback_configuration.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using T = Messenger::Position_EGI;
using Samples = InteropSample<T>;

// A transient-local writer keeps its instances without any reader (a
// volatile one keeps nothing then), in the durability service's KEEP_LAST
// history of 10 samples an instance, and in a writer history of `kind`.
struct History {
  const char* name;
  DDS::HistoryQosPolicyKind kind;
};

void PrintTo(const History& history, std::ostream* out) {
  *out << history.name;
}

class WriterUnregister : public ::testing::TestWithParam<History> {
 protected:
  void SetUp() override {
    use_loopback_configuration();
    DDS::DomainParticipantFactory_var factory = TheParticipantFactory;
    participant_ = factory->create_participant(182, PARTICIPANT_QOS_DEFAULT, nullptr, 0);
    ASSERT_TRUE(participant_);
    DDS::Topic_var topic = participant_->create_topic(
        "Unregistered", OpenDDS::DCPS::DDSTraits<T>::type_name(), TOPIC_QOS_DEFAULT, nullptr, 0);
    DDS::Publisher_var publisher =
        participant_->create_publisher(PUBLISHER_QOS_DEFAULT, nullptr, 0);
    DDS::DataWriterQos qos;
    publisher->get_default_datawriter_qos(qos);
    qos.reliability.kind = DDS::RELIABLE_RELIABILITY_QOS;
    qos.durability.kind = DDS::TRANSIENT_LOCAL_DURABILITY_QOS;
    qos.history.kind = GetParam().kind;
    qos.history.depth = 10;
    qos.durability_service.history_kind = DDS::KEEP_LAST_HISTORY_QOS;
    qos.durability_service.history_depth = 10;
    qos.writer_data_lifecycle.autodispose_unregistered_instances = false;
    DDS::DataWriter_var writer = publisher->create_datawriter(topic.in(), qos, nullptr, 0);
    writer_ = Messenger::Position_EGIDataWriter::_narrow(writer.in());
    ASSERT_TRUE(writer_);
  }

  void TearDown() override {
    if (participant_) participant_->delete_contained_entities();
    TheParticipantFactory->delete_participant(participant_.in());
  }

  bool known(const T& sample) { return writer_->lookup_instance(sample) != DDS::HANDLE_NIL; }

  DDS::DomainParticipant_var participant_;
  Messenger::Position_EGIDataWriter_var writer_;
};

TEST_P(WriterUnregister, TheDomainForgetsEachUnregisteredKey) {
  for (int64_t key = 1; key <= 50; ++key) {
    const T sample = Samples::sample(key);
    ASSERT_EQ(writer_->write(sample, DDS::HANDLE_NIL), DDS::RETCODE_OK);
    EXPECT_TRUE(known(sample)) << key;
    ASSERT_EQ(writer_->unregister_instance(sample, DDS::HANDLE_NIL), DDS::RETCODE_OK);
    EXPECT_FALSE(known(sample)) << key;
  }
}

// Giving an instance back once more releases nothing of another instance
// or of the same key written anew.
TEST_P(WriterUnregister, ASecondUnregisterReleasesNothingMore) {
  const T first = Samples::sample(1), second = Samples::sample(2);
  ASSERT_EQ(writer_->write(first, DDS::HANDLE_NIL), DDS::RETCODE_OK);
  ASSERT_EQ(writer_->write(second, DDS::HANDLE_NIL), DDS::RETCODE_OK);
  ASSERT_EQ(writer_->unregister_instance(first, DDS::HANDLE_NIL), DDS::RETCODE_OK);
  writer_->unregister_instance(first, DDS::HANDLE_NIL);
  EXPECT_TRUE(known(second));
  ASSERT_EQ(writer_->write(first, DDS::HANDLE_NIL), DDS::RETCODE_OK);
  EXPECT_TRUE(known(first));
  ASSERT_EQ(writer_->unregister_instance(first, DDS::HANDLE_NIL), DDS::RETCODE_OK);
  EXPECT_FALSE(known(first));
  EXPECT_TRUE(known(second));
}

INSTANTIATE_TEST_SUITE_P(
    Dcps, WriterUnregister,
    ::testing::Values(History{"TransientLocalKeepLast", DDS::KEEP_LAST_HISTORY_QOS},
                      History{"TransientLocalKeepAllServiceKeepLast", DDS::KEEP_ALL_HISTORY_QOS}),
    [](const ::testing::TestParamInfo<History>& info) { return info.param.name; });

}  // namespace
