// Content-filtered topics and query conditions on the real Cyclone DDS:
// samples from a writer built on Cyclone's own idlc types, in this process
// and in another one, pass or not as the expressions say.
#include "native_writer.h"

#include "child_process.h"
#include "loopback_configuration.h"

#include "FaceMessageTypeSupportImpl.h"
#include "dds/DCPS/Marked_Default_Qos.h"
#include "dds/DCPS/Service_Participant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

// Handed empty to read or take, which fills it, and given back with return_loan once the
// timestamps are copied out.
typedef TAO::DCPS::ZeroCopyDataSeq<Messenger::Position_EGI, 20> EgiSeq;

const char* const TOPIC = "FilteredPositions";

// The length has to be set first, since the loop assigns to existing elements. Assigning a const
// char* to a string element copies the text, so the sequence stays valid after a temporary vector
// such as to_seq({"5"}) is gone.
DDS::StringSeq to_seq(const std::vector<std::string>& texts) {
  DDS::StringSeq seq;
  seq.length(static_cast<CORBA::ULong>(texts.size()));
  for (CORBA::ULong i = 0; i < seq.length(); ++i) {
    seq[i] = texts[i].c_str();
  }
  return seq;
}

std::vector<std::string> texts_of(const DDS::StringSeq& seq) {
  std::vector<std::string> texts;
  for (CORBA::ULong i = 0; i < seq.length(); ++i) {
    texts.push_back(seq[i].in());
  }
  return texts;
}

/// A participant of ours on one domain with the Position_EGI topic `topic_name`.
class Subscription {
 public:
  Subscription(int domain, const char* topic_name) {
    // Has to run before the participant is created, so that the participant starts with this
    // configuration.
    use_loopback_configuration();
    participant_ =
        TheParticipantFactory->create_participant(domain, PARTICIPANT_QOS_DEFAULT, nullptr, 0);
    Messenger::Position_EGITypeSupport_var type = new Messenger::Position_EGITypeSupportImpl;
    type->register_type(participant_.in(), "");
    // The topic must name a registered type, so registration comes first and create_topic gets the
    // name that the type support itself reports.
    CORBA::String_var type_name = type->get_type_name();
    topic_ = participant_->create_topic(topic_name, type_name.in(), TOPIC_QOS_DEFAULT, nullptr, 0);
    subscriber_ = participant_->create_subscriber(SUBSCRIBER_QOS_DEFAULT, nullptr, 0);
  }

  ~Subscription() {
    // DDS refuses to delete a participant that still contains entities. Clearing them here lets a
    // test end with readers, conditions and filtered topics still in place.
    participant_->delete_contained_entities();
    TheParticipantFactory->delete_participant(participant_.in());
  }

  // Both accessors lend a pointer without adding a reference. The _var members keep ownership, so
  // a caller must not put the result into a _var of its own.
  DDS::DomainParticipant_ptr participant() const { return participant_.in(); }
  DDS::Topic_ptr topic() const { return topic_.in(); }

  /// A reliable keep-all reader of `description`.
  Messenger::Position_EGIDataReader_ptr reader_of(DDS::TopicDescription_ptr description) {
    DDS::DataReaderQos qos;
    subscriber_->get_default_datareader_qos(qos);
    // Reliable delivery and unlimited history keep each matching sample in the reader until it is
    // taken. With a shorter history, a later sample could push out an earlier one before the test
    // looks.
    qos.reliability.kind = DDS::RELIABLE_RELIABILITY_QOS;
    qos.history.kind = DDS::KEEP_ALL_HISTORY_QOS;
    DDS::DataReader_var reader = subscriber_->create_datareader(description, qos, nullptr, 0);
    // _narrow adds a reference, so the result outlives the local `reader` and belongs to the
    // caller, who stores it in a _var.
    return Messenger::Position_EGIDataReader::_narrow(reader.in());
  }

  // A reader can be deleted only through the subscriber that made it, and that subscriber is
  // private here.
  DDS::ReturnCode_t delete_reader(DDS::DataReader_ptr reader) {
    return subscriber_->delete_datareader(reader);
  }

  // The result is nil when the expression, its parameters or the name is refused, so callers test
  // it before use. The caller owns the reference. `name` shares one namespace with ordinary topics
  // and must be new within the participant.
  DDS::ContentFilteredTopic_ptr filtered(const std::string& name, const char* expression,
                                         const std::vector<std::string>& parameters) {
    return participant_->create_contentfilteredtopic(name.c_str(), topic_.in(), expression,
                                                     to_seq(parameters));
  }

 private:
  DDS::DomainParticipant_var participant_;
  DDS::Topic_var topic_;
  DDS::Subscriber_var subscriber_;
};

/// The timestamps of the valid samples taken (or read or taken through
/// `condition`), in the order handed out.
std::vector<int64_t> timestamps(Messenger::Position_EGIDataReader_ptr reader,
                                DDS::ReadCondition_ptr condition = nullptr, bool take = false) {
  EgiSeq data;
  DDS::SampleInfoSeq infos;
  // Without a condition the samples are always taken and `take` has no effect. With a condition
  // the default is a read, which leaves the samples in the reader, so several conditions can be
  // tried on the same data.
  const DDS::ReturnCode_t rc =
      condition ? (take ? reader->take_w_condition(data, infos, DDS::LENGTH_UNLIMITED, condition)
                        : reader->read_w_condition(data, infos, DDS::LENGTH_UNLIMITED, condition))
                : reader->take(data, infos, DDS::LENGTH_UNLIMITED, DDS::ANY_SAMPLE_STATE,
                               DDS::ANY_VIEW_STATE, DDS::ANY_INSTANCE_STATE);
  std::vector<int64_t> stamps;
  // When nothing matches, the answer is RETCODE_NO_DATA, which ends here as an empty vector. There
  // is then no loan to return.
  if (rc != DDS::RETCODE_OK) {
    return stamps;
  }
  for (CORBA::ULong i = 0; i < data.length(); ++i) {
    // A sample without valid data only reports a change of instance state, such as a writer going
    // away. Its data fields mean nothing, so it must not add a timestamp.
    if (infos[i].valid_data) {
      stamps.push_back(data[i].timestamp);
    }
  }
  // The timestamps are already copied, so the buffers can go back. A reader with outstanding loans
  // cannot be deleted, which the later delete_datareader calls depend on.
  reader->return_loan(data, infos);
  return stamps;
}

// Works on its own copy. Used where a test checks which samples arrived and not the order in which
// the reader hands them out.
std::vector<int64_t> sorted(std::vector<int64_t> stamps) {
  std::sort(stamps.begin(), stamps.end());
  return stamps;
}

// Six samples, timestamps 1 to 6, each member rising with the timestamp.
EgiFields rising(int64_t t) {
  // For t = 4 this gives pos.lat 40, pos.alt 400, att.pitch 5, att.heading 4.5, speed 350 and
  // timestamp 4. The pitch runs from -10 to 15 and is zero at t = 3, so filters can be tried on
  // both sides of zero.
  const double step = static_cast<double>(t);
  return {10.0 * step,
          static_cast<int32_t>(100 * t),
          static_cast<int16_t>(5 * t - 15),
          static_cast<float>(step + 0.5),
          100.0 * step - 50.0,
          t};
}

// `received` lists timestamps in ascending order, because it is compared with the output of
// sorted().
struct FilterCase {
  const char* expression;
  std::vector<std::string> parameters;
  std::vector<int64_t> received;
};

TEST(FilterDds, ContentFilteredReadersReceiveExactlyTheMatchingSamplesOfANativeWriter) {
  // Several bounds fall exactly on a sample, to show whether they are included: pitch is -5, 0 and
  // 5 for samples 2 to 4, so BETWEEN -5 AND 5 keeps all three. In the compound case samples 1 and
  // 2 pass by their negative pitch, 5 passes by its timestamp with speed 450, and 6 is dropped
  // because its speed is 550.
  const FilterCase cases[] = {
      {"pos.alt = 300", {}, {3}},
      {"pos.alt <> 300", {}, {1, 2, 4, 5, 6}},
      {"pos.lat < %0", {"30"}, {1, 2}},
      {"pos.lat <= %0", {"30"}, {1, 2, 3}},
      {"speed > 350", {}, {5, 6}},
      {"speed >= 350", {}, {4, 5, 6}},
      {"att.pitch BETWEEN -5 AND 5", {}, {2, 3, 4}},
      {"att.heading NOT BETWEEN %0 AND %1", {"2", "5"}, {1, 5, 6}},
      {"att.pitch < 0 OR (timestamp > 4 AND NOT speed = 550)", {}, {1, 2, 5}},
      {"timestamp = %1 OR timestamp = %0", {"6", "1"}, {1, 6}},
  };
  // Each test uses a domain number of its own, so samples of one test cannot reach the readers of
  // another.
  Subscription ours(170, TOPIC);
  std::vector<Messenger::Position_EGIDataReader_var> readers;
  int n = 0;
  for (const FilterCase& c : cases) {
    // The counter makes the names differ, Filtered0, Filtered1 and so on, as a second topic of the
    // same name would be refused. Readers are appended in case order, so readers[i] belongs to
    // cases[i] below.
    DDS::ContentFilteredTopic_var topic =
        ours.filtered("Filtered" + std::to_string(n++), c.expression, c.parameters);
    ASSERT_TRUE(topic.in()) << c.expression;
    readers.push_back(ours.reader_of(topic.in()));
    ASSERT_TRUE(readers.back().in()) << c.expression;
  }
  NativeEgiWriter writer(170, TOPIC);
  // Writing starts only when the writer has found all the readers. A reader matched later could
  // miss the first samples and fail for a reason that has nothing to do with its filter.
  ASSERT_TRUE(writer.wait_for_readers(static_cast<int>(readers.size())));
  for (int64_t t = 1; t <= 6; ++t) {
    ASSERT_TRUE(writer.write(rising(t)));
  }
  // The readers are emptied only after the acknowledgements, so a sample still on its way is not
  // mistaken for one filtered out.
  ASSERT_TRUE(writer.wait_for_acks());
  for (size_t i = 0; i < readers.size(); ++i) {
    EXPECT_EQ(sorted(timestamps(readers[i].in())), cases[i].received) << cases[i].expression;
  }
}

TEST(FilterDds, ChangedParametersTakeEffectOnTheNextSampleAndBadOnesAreRefused) {
  Subscription ours(171, TOPIC);
  // The parameter decides which samples get through at each stage: with "2" only 3 of the samples
  // 1 to 3 passes, with "5" only 6 of the samples 4 to 6.
  DDS::ContentFilteredTopic_var topic = ours.filtered("Recent", "timestamp > %0", {"2"});
  ASSERT_TRUE(topic.in());
  Messenger::Position_EGIDataReader_var reader = ours.reader_of(topic.in());
  NativeEgiWriter writer(171, TOPIC);
  ASSERT_TRUE(writer.wait_for_readers(1));

  for (int64_t t = 1; t <= 3; ++t) {
    writer.write(rising(t));
  }
  ASSERT_TRUE(writer.wait_for_acks());
  // This takes sample 3 out of the reader, so the next check sees only what arrived under the new
  // parameter.
  EXPECT_EQ(timestamps(reader.in()), std::vector<int64_t>{3});

  EXPECT_EQ(topic->set_expression_parameters(to_seq({"5"})), DDS::RETCODE_OK);
  for (int64_t t = 4; t <= 6; ++t) {
    writer.write(rising(t));
  }
  ASSERT_TRUE(writer.wait_for_acks());
  // Samples 4 and 5 would have passed under the old "2", so their absence shows that the change
  // was in force before they were written.
  EXPECT_EQ(timestamps(reader.in()), std::vector<int64_t>{6});

  // The first list gives text where timestamp needs a number, the second leaves %0 without a
  // value. Both are refused as a whole and the earlier "5" stays in force.
  EXPECT_EQ(topic->set_expression_parameters(to_seq({"soon"})), DDS::RETCODE_BAD_PARAMETER);
  EXPECT_EQ(topic->set_expression_parameters(to_seq({})), DDS::RETCODE_BAD_PARAMETER);
  DDS::StringSeq kept;
  topic->get_expression_parameters(kept);
  EXPECT_EQ(texts_of(kept), std::vector<std::string>{"5"});
  CORBA::String_var expression = topic->get_filter_expression();
  EXPECT_STREQ(expression.in(), "timestamp > %0");
  // Its filter stays while a reader uses it.
  EXPECT_EQ(ours.participant()->delete_contentfilteredtopic(topic.in()),
            DDS::RETCODE_PRECONDITION_NOT_MET);
  // Sample 6 was taken above, and neither the refused parameters nor the refused deletion brings a
  // sample back.
  EXPECT_EQ(timestamps(reader.in()), std::vector<int64_t>{});
}

TEST(FilterDds, FiltersAndQueriesSelectFromAWriterInAnotherProcess) {
  Subscription ours(172, "Interop_Position_EGI");
  DDS::ContentFilteredTopic_var topic =
      ours.filtered("Middle", "timestamp BETWEEN %0 AND %1", {"2", "4"});
  ASSERT_TRUE(topic.in());
  // Both readers exist before the other process starts, one behind the filtered topic and one on
  // the plain topic beneath it. The plain one receives all six samples and leaves the selection to
  // its query condition.
  Messenger::Position_EGIDataReader_var reader = ours.reader_of(topic.in());
  Messenger::Position_EGIDataReader_var plain = ours.reader_of(ours.topic());
  DDS::QueryCondition_var last = plain->create_querycondition(
      DDS::ANY_SAMPLE_STATE, DDS::ANY_VIEW_STATE, DDS::ANY_INSTANCE_STATE,
      "timestamp >= %0 ORDER BY timestamp", to_seq({"5"}));
  ASSERT_TRUE(last.in());
  ChildProcess peer({CYCLONE_PEER_PATH, "172", "Position_EGI", "write", "6"});
  ASSERT_TRUE(peer.started());
  // The samples are examined only after the peer has finished, and the time limit keeps a stuck
  // peer from hanging the test.
  EXPECT_EQ(peer.wait(std::chrono::seconds(30)), 0);
  EXPECT_EQ(sorted(timestamps(reader.in())), (std::vector<int64_t>{2, 3, 4}));
  // No sorted() here, because the ORDER BY of the condition must itself deliver 5 before 6.
  EXPECT_EQ(timestamps(plain.in(), last.in()), (std::vector<int64_t>{5, 6}));
  // The topic under a filtered one stays while the filtered one does.
  EXPECT_EQ(plain->delete_readcondition(last.in()), DDS::RETCODE_OK);
  // The condition had to go first, since a reader that still has conditions cannot be deleted.
  // With this reader gone, the filtered topic is what still holds the plain topic in the next
  // check.
  EXPECT_EQ(ours.delete_reader(plain.in()), DDS::RETCODE_OK);
  EXPECT_EQ(ours.participant()->delete_topic(ours.topic()), DDS::RETCODE_PRECONDITION_NOT_MET);
}

/// Samples whose order by pos.alt, then speed, differs from their timestamps'.
struct Shuffled {
  int64_t timestamp;
  int32_t alt;
  double speed;
};
// Entry i carries timestamp i + 1, which a test relies on to get from a timestamp back to its
// entry. By altitude and then speed the timestamps run 5, 2, 4, 3, 1, 6, and by speed alone 3, 5,
// 6, 4, 2, 1.
const Shuffled shuffled[] = {{1, 300, 90}, {2, 100, 80}, {3, 300, 10},
                             {4, 200, 70}, {5, 100, 20}, {6, 400, 60}};

/// Our reader of TOPIC with the shuffled samples of a native writer.
class FilterDdsQuery : public ::testing::Test {
 protected:
  // Tests call this first, as `reader` is nil until then. It returns void because the ASSERT
  // macros of GoogleTest can only be used in such functions.
  void write_shuffled(int domain) {
    ours.reset(new Subscription(domain, TOPIC));
    reader = ours->reader_of(ours->topic());
    writer.reset(new NativeEgiWriter(domain, TOPIC));
    ASSERT_TRUE(writer->wait_for_readers(1));
    for (const Shuffled& s : shuffled) {
      ASSERT_TRUE(writer->write({0.0, s.alt, 0, 0.0f, s.speed, s.timestamp}));
    }
    ASSERT_TRUE(writer->wait_for_acks());
  }

  // The state masks accept samples already read, so one read through a condition does not hide
  // samples from the next. The result is nil if the query is refused, and otherwise the caller
  // owns it.
  DDS::QueryCondition_ptr query(const char* expression,
                                const std::vector<std::string>& parameters) {
    return reader->create_querycondition(DDS::ANY_SAMPLE_STATE, DDS::ANY_VIEW_STATE,
                                         DDS::ANY_INSTANCE_STATE, expression, to_seq(parameters));
  }

  // Members are destroyed in reverse order: the writer first, then the reference to the reader,
  // and last the subscription, which deletes the participant and all it contains.
  std::unique_ptr<Subscription> ours;
  Messenger::Position_EGIDataReader_var reader;
  std::unique_ptr<NativeEgiWriter> writer;
};

TEST_F(FilterDdsQuery, QueryConditionsSelectAndOrderByOneAndTwoMembers) {
  write_shuffled(173);
  DDS::QueryCondition_var by_alt = query("speed > %0 ORDER BY pos.alt", {"15"});
  DDS::QueryCondition_var by_alt_speed = query("speed > %0 ORDER BY pos.alt, speed", {"15"});
  // An ORDER BY with no comparison before it selects every sample and only arranges them.
  DDS::QueryCondition_var by_speed = query("ORDER BY speed", {});
  DDS::QueryCondition_var none = query("pos.alt > 1000", {});
  ASSERT_TRUE(by_alt.in() && by_alt_speed.in() && by_speed.in() && none.in());

  std::vector<int32_t> alts;
  for (int64_t t : timestamps(reader.in(), by_alt.in())) {
    // Altitudes are compared instead of timestamps because samples 2 and 5 share altitude 100, and
    // ordering by altitude alone does not say which comes first.
    alts.push_back(shuffled[t - 1].alt);
  }
  EXPECT_EQ(alts, (std::vector<int32_t>{100, 100, 200, 300, 400}));
  EXPECT_EQ(timestamps(reader.in(), by_alt_speed.in()), (std::vector<int64_t>{5, 2, 4, 1, 6}));
  EXPECT_EQ(timestamps(reader.in(), by_speed.in()), (std::vector<int64_t>{3, 5, 6, 4, 2, 1}));
  EXPECT_TRUE(timestamps(reader.in(), none.in()).empty());
  // A take through the condition leaves the samples it does not select.
  EXPECT_EQ(timestamps(reader.in(), by_alt_speed.in(), true),
            (std::vector<int64_t>{5, 2, 4, 1, 6}));
  // Only sample 3 is left: its speed of 10 fails "speed > 15", so the take through the condition
  // passed over it. This plain take then empties the reader.
  EXPECT_EQ(timestamps(reader.in()), std::vector<int64_t>{3});

  CORBA::String_var expression = by_alt->get_query_expression();
  EXPECT_STREQ(expression.in(), "speed > %0 ORDER BY pos.alt");
  EXPECT_EQ(reader->delete_readcondition(by_alt.in()), DDS::RETCODE_OK);
  // The _var still holds a reference, so the pointer is valid, but the condition no longer belongs
  // to the reader.
  EXPECT_EQ(reader->delete_readcondition(by_alt.in()), DDS::RETCODE_PRECONDITION_NOT_MET);
}

TEST_F(FilterDdsQuery, AWaitSetWakesOnAQueryConditionAlsoAfterItsParametersChange) {
  write_shuffled(174);
  // The stored samples end at timestamp 6, so nothing satisfies the condition at first.
  DDS::QueryCondition_var later = query("timestamp > %0", {"6"});
  ASSERT_TRUE(later.in());
  DDS::WaitSet_var waitset = new DDS::WaitSet;
  ASSERT_EQ(waitset->attach_condition(later.in()), DDS::RETCODE_OK);
  DDS::ConditionSeq active;
  // Fifty milliseconds, used where a timeout is the expected answer. The five seconds below are
  // only an upper limit, as that wait ends as soon as the condition triggers.
  const DDS::Duration_t briefly = {0, 50000000};
  const DDS::Duration_t patiently = {5, 0};
  EXPECT_EQ(waitset->wait(active, briefly), DDS::RETCODE_TIMEOUT);

  ASSERT_TRUE(writer->write({0.0, 0, 0, 0.0f, 0.0, 7}));
  ASSERT_EQ(waitset->wait(active, patiently), DDS::RETCODE_OK);
  ASSERT_EQ(active.length(), 1u);
  // The wait set must report the very object the application attached, which the test checks again
  // after the parameters have changed.
  EXPECT_EQ(active[0].in(), later.in());
  // This reads without taking, so sample 7 stays stored for the waits that follow.
  EXPECT_EQ(timestamps(reader.in(), later.in()), std::vector<int64_t>{7});

  // New parameters: a new condition inside, on the same wait set, tested on
  // the samples already stored.
  EXPECT_EQ(later->set_query_parameters(to_seq({"7"})), DDS::RETCODE_OK);
  // No stored sample lies above 7, so the condition that was active a moment ago must be quiet
  // again. With "5" the stored samples 6 and 7 satisfy it without anything new being written.
  EXPECT_EQ(waitset->wait(active, briefly), DDS::RETCODE_TIMEOUT);
  EXPECT_EQ(later->set_query_parameters(to_seq({"5"})), DDS::RETCODE_OK);
  ASSERT_EQ(waitset->wait(active, patiently), DDS::RETCODE_OK);
  ASSERT_EQ(active.length(), 1u);
  EXPECT_EQ(active[0].in(), later.in());
  EXPECT_EQ(sorted(timestamps(reader.in(), later.in())), (std::vector<int64_t>{6, 7}));

  // The inner quotes make the parameter a string literal, which cannot be compared with the
  // numeric timestamp. The refusal leaves "5" in place.
  EXPECT_EQ(later->set_query_parameters(to_seq({"'late'"})), DDS::RETCODE_BAD_PARAMETER);
  DDS::StringSeq kept;
  later->get_query_parameters(kept);
  EXPECT_EQ(texts_of(kept), std::vector<std::string>{"5"});
  // Detaching still works by the same object after the successful parameter changes.
  EXPECT_EQ(waitset->detach_condition(later.in()), DDS::RETCODE_OK);
}

TEST_F(FilterDdsQuery, ThirtyTwoConditionsWorkOnOneReaderAndTheNextIsRefused) {
  write_shuffled(175);
  std::vector<DDS::QueryCondition_var> conditions;
  for (int t = 1; t <= 32; ++t) {
    conditions.push_back(query("timestamp = %0", {std::to_string(t)}));
    ASSERT_TRUE(conditions.back().in()) << t;
  }
  // The reason for a refusal goes to stderr while the call itself answers nil, so the capture has
  // to surround the call.
  testing::internal::CaptureStderr();
  DDS::QueryCondition_var refused = query("timestamp = 1", {});
  EXPECT_FALSE(refused.in());
  EXPECT_NE(
      testing::internal::GetCapturedStderr().find("the reader has 32 query conditions already"),
      std::string::npos);

  for (int64_t t = 1; t <= 32; ++t) {
    // Conditions 1 to 6 must each give just their own sample, and 7 to 32 nothing, so a mix-up
    // between conditions would show.
    const std::vector<int64_t> expected = t <= 6 ? std::vector<int64_t>{t} : std::vector<int64_t>{};
    EXPECT_EQ(timestamps(reader.in(), conditions[static_cast<size_t>(t - 1)].in()), expected) << t;
  }
  // A deleted condition makes room for another.
  EXPECT_EQ(reader->delete_readcondition(conditions[0].in()), DDS::RETCODE_OK);
  // The deleted condition asked for timestamp 1 and this one asks for 2, so a leftover of the old
  // expression would show in the result.
  DDS::QueryCondition_var another = query("timestamp = 2", {});
  ASSERT_TRUE(another.in());
  EXPECT_EQ(timestamps(reader.in(), another.in()), std::vector<int64_t>{2});
}

TEST(FilterDds, CreationAnswersNilWithTheReason) {
  Subscription ours(176, TOPIC);
  Messenger::Position_EGIDataReader_var reader = ours.reader_of(ours.topic());
  // Declared before the table because two rows keep the pointer from c_str(), which is valid only
  // while this string lives unchanged.
  const std::string deep(20000, '(');
  // `query` chooses the function under test: create_querycondition when true,
  // create_contentfilteredtopic when false. `message` is the complete line expected on stderr,
  // without its newline.
  struct Refusal {
    bool query;
    const char* expression;
    std::vector<std::string> parameters;
    const char* message;
  };
  // Offsets count characters from 0. In "speed > 1 ORDER BY pos.height" the member begins after
  // ten characters of comparison and nine of ORDER BY, at 19. One parameter given means only %0
  // exists, so %1 is already past the end.
  const Refusal refusals[] = {
      {false,
       "(speed > 1",
       {},
       "ERROR: create_contentfilteredtopic: missing ')' for the '(' at offset 0"},
      {false,
       "pos.lat > %1",
       {"1"},
       "ERROR: create_contentfilteredtopic: parameter %1 at offset 10 is past the 1 parameters "
       "given"},
      {true,
       "pos.lat = 'north'",
       {},
       "ERROR: create_querycondition: 'north' at offset 10 is a string, but 'pos.lat' is a number"},
      {true,
       "speed > 1 ORDER BY pos.height",
       {},
       "ERROR: create_querycondition: unknown member 'pos.height' at offset 19 in ORDER BY"},
      {false,
       deep.c_str(),
       {},
       "ERROR: create_contentfilteredtopic: '(' at offset 100 nests NOT and parentheses deeper "
       "than 100 levels"},
      {true,
       deep.c_str(),
       {},
       "ERROR: create_querycondition: '(' at offset 100 nests NOT and parentheses deeper than 100 "
       "levels"},
  };
  for (const Refusal& r : refusals) {
    testing::internal::CaptureStderr();
    // The two functions return unrelated pointer types. Casting both to their common base gives
    // the conditional one type and lets a single _var release whichever object was made.
    CORBA::Object_var made =
        r.query
            ? static_cast<CORBA::Object_ptr>(reader->create_querycondition(
                  DDS::ANY_SAMPLE_STATE, DDS::ANY_VIEW_STATE, DDS::ANY_INSTANCE_STATE, r.expression,
                  to_seq(r.parameters)))
            : static_cast<CORBA::Object_ptr>(ours.filtered("Refused", r.expression, r.parameters));
    EXPECT_FALSE(made.in()) << r.expression;
    // Comparing the whole output also fails on any additional line, not just on a wrong message.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string(r.message) + "\n");
  }
  // A filtered topic's name is a topic name like any other.
  DDS::ContentFilteredTopic_var first = ours.filtered("Taken", "speed > 1", {});
  ASSERT_TRUE(first.in());
  // Names clash with a filtered topic and, in the next line, with an ordinary topic. The temporary
  // _var would release the object if one were made after all.
  EXPECT_FALSE(DDS::ContentFilteredTopic_var(ours.filtered("Taken", "speed > 2", {})).in());
  EXPECT_FALSE(DDS::ContentFilteredTopic_var(ours.filtered(TOPIC, "speed > 2", {})).in());
  DDS::TopicDescription_var found = ours.participant()->lookup_topicdescription("Taken");
  EXPECT_EQ(found.in(), first.in());
  // Deletion succeeds because no reader was created on this filtered topic. The repeat is refused,
  // as the participant no longer has it.
  EXPECT_EQ(ours.participant()->delete_contentfilteredtopic(first.in()), DDS::RETCODE_OK);
  EXPECT_EQ(ours.participant()->delete_contentfilteredtopic(first.in()),
            DDS::RETCODE_PRECONDITION_NOT_MET);
}

}  // namespace
