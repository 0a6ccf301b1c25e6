// Participants, publishers and subscribers on the real Cyclone DDS.
#include "dds/DCPS/Marked_Default_Qos.h"
#include "dds/DCPS/Service_Participant.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Each test its own domain (130 and up), on loopback only.
class DcpsParticipants : public ::testing::Test {
 protected:
  void SetUp() override {
    // The final 0 keeps a CYCLONEDDS_URI that is already set, so a run can bring its own
    // configuration. Cyclone reads the variable when it creates a domain, so this has to come
    // before a test makes its first participant.
    setenv("CYCLONEDDS_URI",
           "<CycloneDDS><Domain><General><Interfaces><NetworkInterface "
           "address=\"127.0.0.1\"/></Interfaces>"
           "<AllowMulticast>false</AllowMulticast></General></Domain></CycloneDDS>",
           0);
    factory = TheParticipantFactory;
  }
  // Also clears up after tests that leave their participant undeleted or stop early at a failed
  // ASSERT. The next test uses the factory again, so it must still work after a shutdown.
  void TearDown() override { TheServiceParticipant->shutdown(); }

  DDS::DomainParticipantFactory_var factory;
};

TEST_F(DcpsParticipants, MadeEnabledAndFoundByDomain) {
  DDS::DomainParticipant_var participant = factory->create_participant(
      130, PARTICIPANT_QOS_DEFAULT, nullptr, OpenDDS::DCPS::DEFAULT_STATUS_MASK);
  ASSERT_TRUE(participant.in());
  EXPECT_EQ(participant->get_domain_id(), 130);
  EXPECT_NE(participant->get_instance_handle(), DDS::HANDLE_NIL);
  DDS::DomainParticipant_var found = factory->lookup_participant(130);
  EXPECT_EQ(found.in(), participant.in());
  // No test here makes a participant in domain 131, so the lookup has nothing to find.
  EXPECT_EQ(factory->lookup_participant(131), nullptr);
  EXPECT_EQ(factory->create_participant(-1, PARTICIPANT_QOS_DEFAULT, nullptr, 0), nullptr);
}

TEST_F(DcpsParticipants, ParticipantWithEntitiesIsNotDeletedUntilEmptied) {
  DDS::DomainParticipant_var participant =
      factory->create_participant(132, PARTICIPANT_QOS_DEFAULT, nullptr, 0);
  DDS::Publisher_var publisher = participant->create_publisher(PUBLISHER_QOS_DEFAULT, nullptr, 0);
  DDS::Subscriber_var subscriber =
      participant->create_subscriber(SUBSCRIBER_QOS_DEFAULT, nullptr, 0);
  ASSERT_TRUE(publisher.in());
  ASSERT_TRUE(subscriber.in());

  // The publisher and the subscriber still belong to the participant, so the deletion is refused
  // and must leave both in place, as the next check confirms for the publisher.
  EXPECT_EQ(factory->delete_participant(participant.in()), DDS::RETCODE_PRECONDITION_NOT_MET);
  EXPECT_TRUE(participant->contains_entity(publisher->get_instance_handle()));
  EXPECT_EQ(participant->delete_contained_entities(), DDS::RETCODE_OK);
  // The Publisher_var still holds a reference, so the deleted publisher can be asked for its
  // handle, which the participant no longer recognises.
  EXPECT_FALSE(participant->contains_entity(publisher->get_instance_handle()));
  EXPECT_EQ(factory->delete_participant(participant.in()), DDS::RETCODE_OK);
  // The factory no longer knows this participant. That is answered differently from a null
  // pointer, which gives RETCODE_BAD_PARAMETER.
  EXPECT_EQ(factory->delete_participant(participant.in()), DDS::RETCODE_PRECONDITION_NOT_MET);
}

TEST_F(DcpsParticipants, DeletedEntitiesAnswerAlreadyDeleted) {
  DDS::DomainParticipant_var participant =
      factory->create_participant(133, PARTICIPANT_QOS_DEFAULT, nullptr, 0);
  DDS::Publisher_var publisher = participant->create_publisher(PUBLISHER_QOS_DEFAULT, nullptr, 0);
  ASSERT_EQ(participant->delete_publisher(publisher.in()), DDS::RETCODE_OK);
  // The answer depends on who is asked: the participant reports an unmet precondition for a
  // publisher it no longer has, while the publisher's own methods report RETCODE_ALREADY_DELETED.
  EXPECT_EQ(participant->delete_publisher(publisher.in()), DDS::RETCODE_PRECONDITION_NOT_MET);
  EXPECT_EQ(publisher->enable(), DDS::RETCODE_ALREADY_DELETED);
  EXPECT_EQ(publisher->begin_coherent_changes(), DDS::RETCODE_ALREADY_DELETED);
  EXPECT_EQ(publisher->wait_for_acknowledgments(DDS::DURATION_ZERO), DDS::RETCODE_ALREADY_DELETED);
  EXPECT_EQ(participant->delete_publisher(nullptr), DDS::RETCODE_BAD_PARAMETER);
  EXPECT_EQ(factory->delete_participant(nullptr), DDS::RETCODE_BAD_PARAMETER);
}

TEST_F(DcpsParticipants, DefaultQosIsTheDdsDefaultAndMarkersTakeTheCurrentOne) {
  DDS::DomainParticipant_var participant =
      factory->create_participant(134, PARTICIPANT_QOS_DEFAULT, nullptr, 0);
  DDS::Publisher_var publisher = participant->create_publisher(PUBLISHER_QOS_DEFAULT, nullptr, 0);
  DDS::Subscriber_var subscriber =
      participant->create_subscriber(SUBSCRIBER_QOS_DEFAULT, nullptr, 0);

  DDS::DataWriterQos writer_qos;
  DDS::DataReaderQos reader_qos;
  ASSERT_EQ(publisher->get_default_datawriter_qos(writer_qos), DDS::RETCODE_OK);
  ASSERT_EQ(subscriber->get_default_datareader_qos(reader_qos), DDS::RETCODE_OK);
  // Writer and reader defaults differ on purpose in DDS: writers are reliable, readers best
  // effort. A reader that needs every sample has to ask for reliability itself.
  EXPECT_EQ(writer_qos.reliability.kind, DDS::RELIABLE_RELIABILITY_QOS);
  EXPECT_EQ(reader_qos.reliability.kind, DDS::BEST_EFFORT_RELIABILITY_QOS);
  EXPECT_EQ(writer_qos.history.kind, DDS::KEEP_LAST_HISTORY_QOS);
  EXPECT_EQ(writer_qos.history.depth, 1);
  // With this default, unregistering an instance also disposes it.
  EXPECT_TRUE(writer_qos.writer_data_lifecycle.autodispose_unregistered_instances);

  // A new default applies to what the marker asks for from then on.
  DDS::PublisherQos partitioned;
  partitioned.partition.name.length(1);
  // The sequence element takes ownership of the string and frees it later, so it needs a copy from
  // string_dup and not the literal itself.
  partitioned.partition.name[0] = CORBA::string_dup("left");
  ASSERT_EQ(participant->set_default_publisher_qos(partitioned), DDS::RETCODE_OK);
  // The same marker as for the first publisher now yields the "left" partition, because it is
  // resolved when the publisher is created.
  DDS::Publisher_var second = participant->create_publisher(PUBLISHER_QOS_DEFAULT, nullptr, 0);
  DDS::PublisherQos got;
  second->get_qos(got);
  // An ASSERT, since the next line reads element 0 and must not run on an empty sequence.
  ASSERT_EQ(got.partition.name.length(), 1u);
  EXPECT_STREQ(got.partition.name[0].in(), "left");

  // Contradicting history and limits are refused.
  writer_qos.history.depth = 5;
  // The history is still KEEP_LAST, as checked above. A depth of 5 asks for five samples per
  // instance where the limit allows 2, so the pair cannot be met.
  writer_qos.resource_limits.max_samples_per_instance = 2;
  EXPECT_EQ(publisher->set_default_datawriter_qos(writer_qos), DDS::RETCODE_INCONSISTENT_POLICY);
}

TEST_F(DcpsParticipants, WithoutATypeOrJoinNoTopicIsMade) {
  DDS::DomainParticipant_var participant =
      factory->create_participant(135, PARTICIPANT_QOS_DEFAULT, nullptr, 0);
  // Nothing has registered "No::Such", so there is no type to build the topic from, and the
  // failure shows as a null result.
  EXPECT_EQ(participant->create_topic("T", "No::Such", TOPIC_QOS_DEFAULT, nullptr, 0), nullptr);
  EXPECT_EQ(participant->create_multitopic("M", "No::Such", "SELECT * FROM T", DDS::StringSeq()),
            nullptr);
  // The refused create_topic must not leave a description behind under its name.
  EXPECT_EQ(participant->lookup_topicdescription("T"), nullptr);
}

TEST_F(DcpsParticipants, ShutdownDeletesEveryParticipant) {
  DDS::DomainParticipant_var participant =
      factory->create_participant(136, PARTICIPANT_QOS_DEFAULT, nullptr, 0);
  DDS::Publisher_var publisher = participant->create_publisher(PUBLISHER_QOS_DEFAULT, nullptr, 0);
  // TearDown calls shutdown again after this one, so a second call with no participants left has
  // to be harmless.
  EXPECT_EQ(TheServiceParticipant->shutdown(), DDS::RETCODE_OK);
  EXPECT_EQ(factory->lookup_participant(136), nullptr);
  // The test's own references keep both objects allocated after the shutdown, so they can still be
  // called and answer that they are deleted. The publisher was never deleted by name: it went with
  // its participant.
  EXPECT_EQ(publisher->end_coherent_changes(), DDS::RETCODE_ALREADY_DELETED);
  EXPECT_EQ(participant->assert_liveliness(), DDS::RETCODE_ALREADY_DELETED);
}

}  // namespace
