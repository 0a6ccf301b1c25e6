// What an enabled typed writer and reader hand to the untyped entities
// behind them: samples as pointers, and a reader's samples lent into a
// sequence of maximum 0 or copied into any other. The untyped entities on
// the DDS engine are not part of this library, so small in-memory ones
// stand in for them here.
#include "samples.h"

#include "dds/DCPS/DataReaderImpl_T.h"
#include "dds/DCPS/DataWriterImpl_T.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Messenger::Monitor;
// The maximum of such a sequence selects how a reader fills it: default construction gives maximum
// 0 and asks for a loan, while MonitorSeq samples(2) asks for at most two copies.
typedef TAO::DCPS::ZeroCopyDataSeq<Monitor, 20> MonitorSeq;

/// Keeps the last written sample and its timestamp.
class MemoryWriter : public OpenDDS::DCPS::LocalObject<OpenDDS::DCPS::UntypedDataWriter> {
 public:
  DDS::ReturnCode_t enable() override { return DDS::RETCODE_OK; }
  DDS::StatusCondition_ptr get_statuscondition() override { return nullptr; }
  DDS::StatusMask get_status_changes() override { return 0; }
  DDS::InstanceHandle_t get_instance_handle() override { return 7; }
  DDS::ReturnCode_t set_qos(const DDS::DataWriterQos&) override { return DDS::RETCODE_OK; }
  DDS::ReturnCode_t get_qos(DDS::DataWriterQos&) override { return DDS::RETCODE_OK; }
  DDS::ReturnCode_t set_listener(DDS::DataWriterListener_ptr, DDS::StatusMask) override {
    return DDS::RETCODE_OK;
  }
  DDS::DataWriterListener_ptr get_listener() override { return nullptr; }
  DDS::Topic_ptr get_topic() override { return nullptr; }
  DDS::Publisher_ptr get_publisher() override { return nullptr; }
  DDS::ReturnCode_t wait_for_acknowledgments(const DDS::Duration_t&) override {
    return DDS::RETCODE_OK;
  }
  DDS::ReturnCode_t get_liveliness_lost_status(DDS::LivelinessLostStatus&) override {
    return DDS::RETCODE_OK;
  }
  DDS::ReturnCode_t get_offered_deadline_missed_status(DDS::OfferedDeadlineMissedStatus&) override {
    return DDS::RETCODE_OK;
  }
  DDS::ReturnCode_t get_offered_incompatible_qos_status(
      DDS::OfferedIncompatibleQosStatus&) override {
    return DDS::RETCODE_OK;
  }
  DDS::ReturnCode_t get_publication_matched_status(DDS::PublicationMatchedStatus&) override {
    return DDS::RETCODE_OK;
  }
  DDS::ReturnCode_t assert_liveliness() override { return DDS::RETCODE_OK; }
  DDS::ReturnCode_t get_matched_subscriptions(DDS::InstanceHandleSeq&) override {
    return DDS::RETCODE_OK;
  }
  DDS::ReturnCode_t get_matched_subscription_data(DDS::SubscriptionBuiltinTopicData&,
                                                  DDS::InstanceHandle_t) override {
    return DDS::RETCODE_OK;
  }

  // The four calls that carry a sample and a timestamp all go through keep(), so a test can
  // inspect what arrived whichever one it used. The handle 3 lets a test see that the result is
  // passed back unchanged.
  DDS::InstanceHandle_t register_instance_w_timestamp(const void* instance,
                                                      const DDS::Time_t& timestamp) override {
    keep(instance, timestamp);
    return 3;
  }
  DDS::ReturnCode_t unregister_instance_w_timestamp(const void* instance, DDS::InstanceHandle_t,
                                                    const DDS::Time_t& timestamp) override {
    keep(instance, timestamp);
    return DDS::RETCODE_OK;
  }
  DDS::ReturnCode_t write_w_timestamp(const void* sample, DDS::InstanceHandle_t,
                                      const DDS::Time_t& timestamp) override {
    keep(sample, timestamp);
    return DDS::RETCODE_OK;
  }
  DDS::ReturnCode_t dispose_w_timestamp(const void* instance, DDS::InstanceHandle_t,
                                        const DDS::Time_t& timestamp) override {
    keep(instance, timestamp);
    return DDS::RETCODE_OK;
  }
  DDS::ReturnCode_t get_key_value(void*, DDS::InstanceHandle_t) override { return DDS::RETCODE_OK; }
  DDS::InstanceHandle_t lookup_instance(const void*) override { return 3; }

  Monitor last{};
  DDS::Time_t last_time{};

 private:
  // The untyped interface has lost the sample's type, so the cast is right only when the typed
  // side passed a Monitor. The sample is copied because the pointer may refer to a temporary, such
  // as Monitor{9, 90} in the test below, which is gone once the write statement ends.
  void keep(const void* sample, const DDS::Time_t& timestamp) {
    last = *static_cast<const Monitor*>(sample);
    last_time = timestamp;
  }
};

/// Holds three samples; lends them and counts what comes back.
class MemoryReader : public OpenDDS::DCPS::LocalObject<OpenDDS::DCPS::UntypedDataReader> {
 public:
  DDS::ReturnCode_t enable() override { return DDS::RETCODE_OK; }
  DDS::StatusCondition_ptr get_statuscondition() override { return nullptr; }
  DDS::StatusMask get_status_changes() override { return 0; }
  DDS::InstanceHandle_t get_instance_handle() override { return 8; }
  DDS::ReadCondition_ptr create_readcondition(DDS::SampleStateMask, DDS::ViewStateMask,
                                              DDS::InstanceStateMask) override {
    return nullptr;
  }
  DDS::QueryCondition_ptr create_querycondition(DDS::SampleStateMask, DDS::ViewStateMask,
                                                DDS::InstanceStateMask, const char*,
                                                const DDS::StringSeq&) override {
    return nullptr;
  }
  DDS::ReturnCode_t delete_readcondition(DDS::ReadCondition_ptr) override {
    return DDS::RETCODE_OK;
  }
  DDS::ReturnCode_t delete_contained_entities() override { return DDS::RETCODE_OK; }
  DDS::ReturnCode_t set_qos(const DDS::DataReaderQos&) override { return DDS::RETCODE_OK; }
  DDS::ReturnCode_t get_qos(DDS::DataReaderQos&) override { return DDS::RETCODE_OK; }
  DDS::ReturnCode_t set_listener(DDS::DataReaderListener_ptr, DDS::StatusMask) override {
    return DDS::RETCODE_OK;
  }
  DDS::DataReaderListener_ptr get_listener() override { return nullptr; }
  DDS::TopicDescription_ptr get_topicdescription() override { return nullptr; }
  DDS::Subscriber_ptr get_subscriber() override { return nullptr; }
  DDS::ReturnCode_t get_sample_rejected_status(DDS::SampleRejectedStatus&) override {
    return DDS::RETCODE_OK;
  }
  DDS::ReturnCode_t get_liveliness_changed_status(DDS::LivelinessChangedStatus&) override {
    return DDS::RETCODE_OK;
  }
  DDS::ReturnCode_t get_requested_deadline_missed_status(
      DDS::RequestedDeadlineMissedStatus&) override {
    return DDS::RETCODE_OK;
  }
  DDS::ReturnCode_t get_requested_incompatible_qos_status(
      DDS::RequestedIncompatibleQosStatus&) override {
    return DDS::RETCODE_OK;
  }
  DDS::ReturnCode_t get_subscription_matched_status(DDS::SubscriptionMatchedStatus&) override {
    return DDS::RETCODE_OK;
  }
  DDS::ReturnCode_t get_sample_lost_status(DDS::SampleLostStatus&) override {
    return DDS::RETCODE_OK;
  }
  DDS::ReturnCode_t wait_for_historical_data(const DDS::Duration_t&) override {
    return DDS::RETCODE_OK;
  }
  DDS::ReturnCode_t get_matched_publications(DDS::InstanceHandleSeq&) override {
    return DDS::RETCODE_OK;
  }
  DDS::ReturnCode_t get_matched_publication_data(DDS::PublicationBuiltinTopicData&,
                                                 DDS::InstanceHandle_t) override {
    return DDS::RETCODE_OK;
  }
  void get_latency_stats(OpenDDS::DCPS::LatencyStatisticsSeq&) override {}
  void reset_latency_stats() override {}
  CORBA::Boolean statistics_enabled() override { return false; }
  void statistics_enabled(CORBA::Boolean) override {}

  // Lends the first samples of held as pointers. The number is 3 for an unlimited request and
  // otherwise the smaller of 3 and max_samples, so 2 gives 2, 5 gives 3 and 0 gives no data.
  // States, handle and the take flag are recorded but do not filter anything, and a take removes
  // nothing.
  DDS::ReturnCode_t read_samples(const OpenDDS::DCPS::SampleSelection& selection,
                                 std::vector<void*>& samples, DDS::SampleInfoSeq& infos) override {
    // Recorded before the early return below, so tests can inspect the request even when the
    // answer is RETCODE_NO_DATA.
    last_selection = selection;
    // The unlimited case needs its own branch because LENGTH_UNLIMITED is -1, which std::min would
    // choose over 3.
    const CORBA::Long count = selection.max_samples == DDS::LENGTH_UNLIMITED
                                  ? 3
                                  : std::min<CORBA::Long>(3, selection.max_samples);
    // Leaves before samples, infos or lent are touched, so a call without data creates no loan
    // that has to be returned.
    if (count == 0) {
      return DDS::RETCODE_NO_DATA;
    }
    infos.length(count);
    for (CORBA::Long i = 0; i < count; ++i) {
      // The pointers lead into this object's own array. They stay valid as long as the reader
      // lives, and whoever gets them must hand them back instead of freeing them.
      samples.push_back(&held[i]);
      infos[i] = DDS::SampleInfo{};
      infos[i].valid_data = true;
      // Gives the handles 100, 101 and 102, so a test can tell from the info which element it
      // belongs to.
      infos[i].instance_handle = 100 + i;
    }
    lent += count;
    return DDS::RETCODE_OK;
  }
  DDS::ReturnCode_t read_next_unread(void*, bool&) override { return DDS::RETCODE_NO_DATA; }
  DDS::ReturnCode_t drop_read_samples() override { return DDS::RETCODE_OK; }
  DDS::ReturnCode_t get_key_value(void*, DDS::InstanceHandle_t) override { return DDS::RETCODE_OK; }
  DDS::InstanceHandle_t lookup_instance(const void*) override { return 4; }
  CORBA::Long unread_count() override { return 0; }

  // Counts and does not look at the pointers. The balance returns to 0 only if the typed reader
  // hands back as many samples as it was lent.
  void return_samples(void* const*, CORBA::ULong count) override { lent -= count; }

  // Each timestamp is ten times its code, so a mixed-up element or member shows in the value.
  Monitor held[3] = {{1, 10}, {2, 20}, {3, 30}};
  // Samples currently out on loan. The tests read it to see when a loan begins and ends.
  CORBA::Long lent = 0;
  OpenDDS::DCPS::SampleSelection last_selection{};
};

// The typed writer passes calls on to the untyped one once enable_with() has connected them. The
// calls without a timestamp argument get the current time added on the way.
TEST(TypedEntities, EnabledWriterHandsOnTheSampleAndATimestamp) {
  // Declared before the writer, so it is destroyed after it and the writer never outlives the
  // object it forwards to.
  MemoryWriter untyped;
  OpenDDS::DCPS::DataWriterImpl_T<Monitor> writer;
  writer.enable_with(&untyped);
  EXPECT_EQ(writer.enable(), DDS::RETCODE_OK);
  EXPECT_EQ(writer.get_instance_handle(), 7);

  const DDS::Time_t given = {5, 6};
  EXPECT_EQ(writer.write_w_timestamp(Monitor{9, 90}, DDS::HANDLE_NIL, given), DDS::RETCODE_OK);
  EXPECT_EQ(untyped.last.timestamp, 90);
  EXPECT_EQ(untyped.last_time.sec, 5);

  // Taken before the call, so the timestamp the writer adds cannot be in an earlier second unless
  // the clock is set back. Comparing nanosec as well would be wrong: from 10.9 s to 11.1 s the
  // nanoseconds go down although time moved on.
  const DDS::Time_t before = OpenDDS::DCPS::current_time();
  EXPECT_EQ(writer.register_instance(Monitor{8, 80}), 3);
  EXPECT_EQ(untyped.last.code, 8);
  EXPECT_GE(untyped.last_time.sec, before.sec);
  EXPECT_LT(untyped.last_time.nanosec, 1000000000u);
}

// Fixture with a typed reader already connected to a MemoryReader. The untyped reader is declared
// first so that it is still there while the typed one is destroyed.
class TypedReader : public ::testing::Test {
 protected:
  MemoryReader untyped;
  OpenDDS::DCPS::DataReaderImpl_T<Monitor> reader;

  void SetUp() override { reader.enable_with(&untyped); }
};

// Follows two loans. The first is ended by return_loan, the second by the end of the sequence's
// life.
TEST_F(TypedReader, SequenceOfMaximumZeroBorrowsTheSamples) {
  {
    // The inner block exists so that the sequence is destroyed before the last check of the test.
    MonitorSeq samples;
    DDS::SampleInfoSeq infos;
    ASSERT_EQ(reader.take(samples, infos, DDS::LENGTH_UNLIMITED, DDS::ANY_SAMPLE_STATE,
                          DDS::ANY_VIEW_STATE, DDS::ANY_INSTANCE_STATE),
              DDS::RETCODE_OK);
    ASSERT_EQ(samples.length(), 3u);
    // Equal addresses prove that the elements are the reader's own samples and that nothing was
    // copied.
    EXPECT_EQ(&samples[2], &untyped.held[2]);
    EXPECT_EQ(infos.length(), 3u);
    EXPECT_EQ(untyped.lent, 3);
    EXPECT_TRUE(untyped.last_selection.take);

    // Ending the loan also empties both sequences, which makes them fit for the next read without
    // being built anew.
    EXPECT_EQ(reader.return_loan(samples, infos), DDS::RETCODE_OK);
    EXPECT_EQ(untyped.lent, 0);
    EXPECT_EQ(samples.length(), 0u);
    EXPECT_EQ(infos.length(), 0u);

    // A null condition is accepted here. This loan is deliberately left open, with two samples
    // out.
    ASSERT_EQ(reader.read_w_condition(samples, infos, 2, nullptr), DDS::RETCODE_OK);
    EXPECT_EQ(untyped.lent, 2);
  }
  // No return_loan was called for the second loan, so the balance reached 0 because the sequence's
  // destructor gave the samples back.
  EXPECT_EQ(untyped.lent, 0);
}

TEST_F(TypedReader, SequenceWithRoomGetsCopiesAndAtMostItsMaximum) {
  // Sets the maximum to 2 and leaves the length at 0.
  MonitorSeq samples(2);
  DDS::SampleInfoSeq infos;
  ASSERT_EQ(
      reader.read_instance(samples, infos, DDS::LENGTH_UNLIMITED, 101, DDS::NOT_READ_SAMPLE_STATE,
                           DDS::ANY_VIEW_STATE, DDS::ALIVE_INSTANCE_STATE),
      DDS::RETCODE_OK);
  // The unlimited request was cut to the room in the sequence before it reached the untyped
  // reader, so no sample is fetched that could not be stored.
  EXPECT_EQ(untyped.last_selection.max_samples, 2);
  EXPECT_EQ(untyped.last_selection.instances, OpenDDS::DCPS::SampleSelection::THIS_INSTANCE);
  EXPECT_EQ(untyped.last_selection.handle, 101);
  EXPECT_EQ(untyped.last_selection.sample_states, DDS::NOT_READ_SAMPLE_STATE);
  ASSERT_EQ(samples.length(), 2u);
  EXPECT_FALSE(samples.loaned());
  EXPECT_NE(&samples[0], &untyped.held[0]);
  // This is the second held sample although instance 101 was asked for, since MemoryReader does
  // not filter. The check is about copying, and the selection checks above cover what was
  // requested.
  EXPECT_EQ(samples[1].code, 2);
  // The samples were lent for the copying and given back within the same call, so the caller has
  // nothing to return.
  EXPECT_EQ(untyped.lent, 0);
}

TEST_F(TypedReader, NextSampleCopiesOneAndAnEmptyReaderHasNoData) {
  Monitor sample{};
  DDS::SampleInfo info{};
  // This goes through read_samples with a limit of 1. The untyped reader's read_next_unread would
  // have answered RETCODE_NO_DATA, and it leaves last_selection alone.
  ASSERT_EQ(reader.take_next_sample(sample, info), DDS::RETCODE_OK);
  EXPECT_EQ(sample.timestamp, 10);
  EXPECT_EQ(info.instance_handle, 100);
  EXPECT_EQ(untyped.last_selection.max_samples, 1);
  EXPECT_EQ(untyped.last_selection.sample_states, DDS::NOT_READ_SAMPLE_STATE);
  EXPECT_EQ(untyped.lent, 0);

  MonitorSeq samples;
  DDS::SampleInfoSeq infos;
  // A limit of 0 is what makes MemoryReader report no data. Handle 100 is the instance after which
  // the next one is sought.
  EXPECT_EQ(reader.read_next_instance(samples, infos, 0, 100, DDS::ANY_SAMPLE_STATE,
                                      DDS::ANY_VIEW_STATE, DDS::ANY_INSTANCE_STATE),
            DDS::RETCODE_NO_DATA);
  EXPECT_EQ(untyped.last_selection.instances, OpenDDS::DCPS::SampleSelection::NEXT_INSTANCE);
  EXPECT_EQ(samples.length(), 0u);
}

}  // namespace
