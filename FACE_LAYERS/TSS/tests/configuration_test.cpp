/*
 * Writes small configuration texts to a temporary file, has read_configuration parse them, and
 * checks either the Configuration it fills or the exact error it reports. ConfigurationFile owns
 * the directory and the two outputs, and its read() joins writing and parsing.
 * BadConfigurationFile reuses that fixture for tables of refused files, where one test body checks
 * the path, line number, key and reason. The remaining tests cover accepted input: a plain file,
 * lines at the length bound, a size check against a type lookup, and QoS sections laid over
 * defaults.
 */
#include "Configuration.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using OpenDDS::FaceTSS::Configuration;
using OpenDDS::FaceTSS::read_configuration;

// Both connections name the same topic but need different ids, because an id given to two
// connections is refused. The second one leaves out domain and QoS names, so its defaults can be
// checked.
const char* const kGoodFile =
    "; a publisher and a subscriber of EGI positions\n"
    "[connection/egi_out]\n"
    "id = 1\n"
    "domain = 7\n"
    "participantid = 2\n"
    "direction = source\n"
    "topic = egi\n"
    "datawriterqos = reliable\n"
    "\n"
    "[connection/egi_in]\n"
    "id = 2\n"
    "direction = destination\n"
    "topic = egi\n"
    "\n"
    "[topic/egi]\n"
    "type_name = Messenger::Position_EGI\n"
    "max_message_size = 128\n"
    "platform_view_guid = -5\n";

class ConfigurationFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X's in place, so the pattern must be a writable array and not a
    // pointer to a literal. If it fails, the ASSERT ends SetUp and the test body is not run.
    char pattern[] = "/tmp/facetss_config_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    path_ = dir_ + "/transport.ini";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  bool read(const std::string& text) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before read_configuration opens it. A named stream still open at the next line could
    // leave the text in its buffer. Opening also truncates, so a second call replaces the earlier
    // text.
    std::ofstream(path_) << text;
    return read_configuration(path_.c_str(), configuration_, error_);
  }

  std::string dir_;
  std::string path_;
  Configuration configuration_;
  std::string error_;
};

TEST_F(ConfigurationFile, ReadsConnectionsAndTopics) {
  ASSERT_TRUE(read(kGoodFile)) << error_;
  ASSERT_EQ(configuration_.connections.size(), 2u);
  const auto& out = configuration_.connections.at("egi_out");
  EXPECT_EQ(out.id, 1);
  EXPECT_EQ(out.domain, 7);
  EXPECT_EQ(out.participant_id, 2);
  EXPECT_EQ(out.direction, FACE::SOURCE);
  EXPECT_EQ(out.topic, "egi");
  EXPECT_EQ(out.datawriter_qos, "reliable");
  const auto& in = configuration_.connections.at("egi_in");
  EXPECT_EQ(in.direction, FACE::DESTINATION);
  EXPECT_EQ(in.domain, 0);
  EXPECT_TRUE(in.datareader_qos.empty());
  const auto& topic = configuration_.topics.at("egi");
  EXPECT_EQ(topic.type_name, "Messenger::Position_EGI");
  EXPECT_EQ(topic.max_message_size, 128);
  EXPECT_EQ(topic.platform_view_guid, -5);
}

// One refused file. The field what becomes the test's name through the lambda at the end of each
// table, so it may hold only letters, digits and underscores and must be unique within its table.
struct BadFile {
  const char* what;
  std::string text;
  std::string message;  // after "<file>:"
};

// ConfigurationFile derives from plain Test, so WithParamInterface is what adds GetParam() here.
class BadConfigurationFile : public ConfigurationFile,
                             public ::testing::WithParamInterface<BadFile> {};

// The topic "kept" is put in beforehand, so a read that cleared or replaced the caller's
// Configuration before it met the error would lose it. The error is compared whole, so a change to
// a message's wording or line number must be made in the tables too.
TEST_P(BadConfigurationFile, IsRefusedNamingFileLineAndKey) {
  Configuration before;
  before.topics["kept"].type_name = "T";
  configuration_ = before;
  EXPECT_FALSE(read(GetParam().text));
  EXPECT_EQ(error_, path_ + ":" + GetParam().message);
  EXPECT_EQ(configuration_.topics.count("kept"), 1u) << "a failed read changes nothing";
}

const std::string kTopic = "[topic/egi]\ntype_name = T\nmax_message_size = 8\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, BadConfigurationFile,
    ::testing::Values(
        BadFile{"unknown_section_kind", "[queue/a]\nid = 1\n",
                "2: id: section [queue/a] is not a known kind"},
        BadFile{"section_without_name", "[connection/]\nid = 1\n",
                "2: id: section [connection/] is not a known kind"},
        BadFile{"key_outside_sections", "id = 1\n", "1: id: section [] is not a known kind"},
        BadFile{"unknown_key", kTopic + "colour = red\n", "4: colour: unknown key"},
        BadFile{"key_twice", kTopic + "max_message_size = 9\n",
                "4: max_message_size: given twice in [topic/egi]"},
        BadFile{"not_a_number", "[connection/c]\nid = one\n", "2: id: 'one' is not a whole number"},
        BadFile{"number_with_garbage", "[connection/c]\nid = 12abc\n",
                "2: id: '12abc' is not a whole number"},
        BadFile{"id_zero", "[connection/c]\nid = 0\n",
                "2: id: '0' is outside 1..9223372036854775807"},
        BadFile{"domain_too_large", "[connection/c]\ndomain = 233\n",
                "2: domain: '233' is outside 0..232"},
        BadFile{"size_beyond_int32", kTopic + "[topic/b]\nmax_message_size = 2147483648\n",
                "5: max_message_size: '2147483648' is outside 1..2147483647"},
        BadFile{"guid_beyond_int64", "[topic/b]\nplatform_view_guid = 9223372036854775808\n",
                "2: platform_view_guid: '9223372036854775808' is outside "
                "-9223372036854775808..9223372036854775807"},
        BadFile{"bad_direction", "[connection/c]\ndirection = both\n",
                "2: direction: 'both' is not one of source, destination"},
        BadFile{"empty_topic", "[connection/c]\ntopic =\n", "2: topic: an empty value"},
        BadFile{"syntax", kTopic + "this line has no equals sign\n",
                "4: not a section, key = value, or comment"},
        BadFile{"syntax_before_bad_key", "garbage\n[connection/c]\nid = x\n",
                "1: not a section, key = value, or comment"},
        BadFile{"line_beyond_the_bound",
                "[topic/t]\ntype_name = " + std::string(65536, 'x') + "\nmax_message_size = 8\n",
                "2: longer than 65536 characters"},
        BadFile{"unclosed_section", "[topic/t\ntype_name = T\n",
                "1: not a section, key = value, or comment"},
        BadFile{"text_after_section", "[topic/t] x\ntype_name = T\n",
                "1: not a section, key = value, or comment"},
        BadFile{"key_without_name", "[topic/t]\n= T\n",
                "2: not a section, key = value, or comment"},
        // Create_Connection takes a name of CONNECTION_NAME_TYPE, NUL included.
        BadFile{"connection_name_too_long",
                kTopic + "[connection/" + std::string(64, 'c') + "]\nid = 1\n",
                "4: [connection/" + std::string(64, 'c') +
                    "]: a connection name takes at most 63 characters"},
        BadFile{"nul_byte", std::string("[topic/t]\ntype_name = T\0U\nmax_message_size = 8\n", 47),
                "2: holds a NUL byte"},
        BadFile{"connection_without_topic", kTopic + "[connection/c]\nid = 3\ndirection = source\n",
                "5: topic: [connection/c] has no topic"},
        BadFile{"topic_without_type", "[topic/t]\nmax_message_size = 8\n",
                "2: type_name: [topic/t] has no type_name"},
        BadFile{"two_connections_one_id",
                kTopic + "[connection/a]\nid = 4\ndirection = source\ntopic = egi\n"
                         "[connection/b]\nid = 4\ndirection = source\ntopic = egi\n",
                "9: id: 4 names two connections"}),
    [](const auto& info) { return info.param.what; });

// The accepting side of the bounds that the table above tests from beyond. "  type_name : " is 14
// characters, so with 65536 - 14 letters the line is exactly 65536 long. The text also starts with
// a UTF-8 byte order mark and uses indentation, a colon as separator and comments after a value
// and a section header, none of which may upset the reader.
TEST_F(ConfigurationFile, LinesOfAnyLengthUpToTheBoundRead) {
  std::string partitions;
  // The comma goes before each name but the first, giving 32 names and 31 commas; a comma at
  // either end would make an empty partition name, which is refused.
  for (int i = 0; i < 32; ++i) partitions += (i ? "," : "") + std::string(40, 'a' + i % 26);
  const std::string name(63, 'n');
  ASSERT_TRUE(read("\xEF\xBB\xBF; " + std::string(5000, '-') +
                   "\n"
                   "[publisherqos/wide]\npartition.name = " +
                   partitions +
                   "\n"
                   "[topic/t]\n  type_name : " +
                   std::string(65536 - 14, 't') +
                   "\n"
                   "max_message_size = 8 ; bytes\n"
                   "[connection/" +
                   name + "] ; the longest name\nid = 1\ndirection = source\ntopic = t\n"))
      << error_;
  EXPECT_EQ(configuration_.publisher_qos.at("wide").partition.name.length(), 32u);
  EXPECT_EQ(configuration_.topics.at("t").type_name.size(), 65536u - 14);
  EXPECT_EQ(configuration_.topics.at("t").max_message_size, 8) << "the comment is not in the value";
  EXPECT_EQ(configuration_.connections.count(name), 1u);
}

TEST_F(ConfigurationFile, MaxMessageSizeMustHoldAMessageOfAKnownType) {
  // Stands in for the lookup of a type's size in bytes, where 0 means the type is not known and no
  // lower bound applies.
  const auto type_size = [](const std::string& type) -> std::size_t {
    return type == "T" ? 16 : 0;
  };
  const struct {
    const char* size;
    const char* type;
    const char* message;  // "" when the file reads
  } cases[] = {
      {"16", "T", ""},
      {"15", "T", ":3: max_message_size: 15 is below the 16 bytes of T"},
      {"1", "U", ""},  // a type the process does not know is checked when it is created
  };
  for (const auto& c : cases) {
    std::ofstream(path_) << "[topic/t]\ntype_name = " << c.type << "\nmax_message_size = " << c.size
                         << "\n";
    // configuration_ is carried from case to case, so topic "t" from the first file is already
    // there when the third is read. That must not count as a duplicate: names have to be unique
    // within one file, not across reads.
    const bool read = read_configuration(path_.c_str(), configuration_, error_, type_size);
    EXPECT_EQ(read, !*c.message) << c.size;
    if (!read) {
      EXPECT_EQ(error_, path_ + c.message);
    }
  }
}

// None of these errors has a line number, since no line was read. The directory is a case of its
// own because Linux lets one be opened for reading and fails only at the read, so a check of the
// open alone could take it for an empty file.
TEST_F(ConfigurationFile, MissingOrUnreadableFileIsRefused) {
  EXPECT_FALSE(read_configuration(nullptr, configuration_, error_));
  EXPECT_EQ(error_, "no configuration file: the name is a null pointer");
  EXPECT_FALSE(read_configuration((dir_ + "/none.ini").c_str(), configuration_, error_));
  EXPECT_EQ(error_, dir_ + "/none.ini: cannot be read");
  EXPECT_FALSE(read_configuration(dir_.c_str(), configuration_, error_));
  EXPECT_EQ(error_, dir_ + ": cannot be read");
}

}  // namespace

namespace {

TEST_F(ConfigurationFile, QosSectionsStartFromTheDefaultsAndTakeTheirKeys) {
  ASSERT_TRUE(
      read("[datawriterqos/reliable]\n"
           "reliability.kind = RELIABLE\n"
           "reliability.max_blocking_time.sec = 2\n"
           "history.kind = KEEP_ALL\n"
           "resource_limits.max_samples = 100\n"
           "deadline.period.sec = 5\n"
           "[datareaderqos/fast]\n"
           "reliability.kind = BEST_EFFORT\n"
           "history.depth = 10\n"
           "durability.kind = TRANSIENT_LOCAL\n"
           "liveliness.kind = MANUAL_BY_TOPIC\n"
           "liveliness.lease_duration.nanosec = 250000000\n"
           "ownership.kind = EXCLUSIVE\n"
           "[publisherqos/p]\n"
           "partition.name = north,south\n"
           "presentation.access_scope = TOPIC\n"
           "presentation.ordered_access = true\n"
           "[subscriberqos/s]\n"
           "presentation.coherent_access = true\n"))
      << error_;
  const DDS::DataWriterQos& writer = configuration_.datawriter_qos.at("reliable");
  EXPECT_EQ(writer.reliability.kind, DDS::RELIABLE_RELIABILITY_QOS);
  EXPECT_EQ(writer.reliability.max_blocking_time.sec, 2);
  // Only the seconds were given, so the default's 100 ms remain and the whole duration is 2.1 s.
  EXPECT_EQ(writer.reliability.max_blocking_time.nanosec, 100000000u) << "the default's part stays";
  EXPECT_EQ(writer.history.kind, DDS::KEEP_ALL_HISTORY_QOS);
  EXPECT_EQ(writer.resource_limits.max_samples, 100);
  EXPECT_EQ(writer.resource_limits.max_instances, DDS::LENGTH_UNLIMITED);
  EXPECT_EQ(writer.deadline.period.sec, 5);
  // The default period is infinite, which DDS writes as 2147483647 in both parts. Keeping the old
  // nanoseconds, as for the finite default above, would turn 5 s into about 7.15 s, so setting one
  // part of an infinite duration has to zero the other.
  EXPECT_EQ(writer.deadline.period.nanosec, 0u) << "an infinite period given in seconds is 5 s";

  const DDS::DataReaderQos& reader = configuration_.datareader_qos.at("fast");
  EXPECT_EQ(reader.reliability.kind, DDS::BEST_EFFORT_RELIABILITY_QOS);
  // The file gives only the depth; the kind comes from the defaults, and the depth counts only
  // with KEEP_LAST.
  EXPECT_EQ(reader.history.kind, DDS::KEEP_LAST_HISTORY_QOS);
  EXPECT_EQ(reader.history.depth, 10);
  EXPECT_EQ(reader.durability.kind, DDS::TRANSIENT_LOCAL_DURABILITY_QOS);
  EXPECT_EQ(reader.liveliness.kind, DDS::MANUAL_BY_TOPIC_LIVELINESS_QOS);
  // The same rule from the other side: only nanoseconds were given for an infinite lease, so the
  // seconds drop to 0 and the lease is 0.25 s.
  EXPECT_EQ(reader.liveliness.lease_duration.sec, 0);
  EXPECT_EQ(reader.liveliness.lease_duration.nanosec, 250000000u);
  EXPECT_EQ(reader.ownership.kind, DDS::EXCLUSIVE_OWNERSHIP_QOS);

  const DDS::PublisherQos& publisher = configuration_.publisher_qos.at("p");
  ASSERT_EQ(publisher.partition.name.length(), 2u);
  EXPECT_STREQ(publisher.partition.name[0], "north");
  EXPECT_STREQ(publisher.partition.name[1], "south");
  EXPECT_EQ(publisher.presentation.access_scope, DDS::TOPIC_PRESENTATION_QOS);
  EXPECT_TRUE(publisher.presentation.ordered_access);
  EXPECT_FALSE(publisher.presentation.coherent_access);
  EXPECT_TRUE(configuration_.subscriber_qos.at("s").presentation.coherent_access);
}

// Runs the same test body on QoS keys; the prefix must differ from Cases, or the two tables would
// clash. Words are case-sensitive, so 'reliable' fails where RELIABLE reads. A nanosecond part
// stays below one full second, and a resource limit is -1 or at least 1. Partitions belong to
// publishers and subscribers, which makes the key unknown in a writer's section.
INSTANTIATE_TEST_SUITE_P(
    QosCases, BadConfigurationFile,
    ::testing::Values(
        BadFile{"reliability_word", "[datawriterqos/q]\nreliability.kind = reliable\n",
                "2: reliability.kind: 'reliable' is not one of RELIABLE, BEST_EFFORT"},
        BadFile{"nanosec_past_a_second",
                "[datareaderqos/q]\ndeadline.period.nanosec = 1000000000\n",
                "2: deadline.period.nanosec: '1000000000' is outside 0..999999999"},
        BadFile{"negative_seconds", "[datawriterqos/q]\nreliability.max_blocking_time.sec = -1\n",
                "2: reliability.max_blocking_time.sec: '-1' is outside 0..2147483647"},
        BadFile{"depth_zero", "[datareaderqos/q]\nhistory.depth = 0\n",
                "2: history.depth: '0' is outside 1..2147483647"},
        BadFile{"limit_zero", "[datawriterqos/q]\nresource_limits.max_instances = 0\n",
                "2: resource_limits.max_instances: '0' is neither -1 (unlimited) nor a count"},
        BadFile{"group_key_in_endpoint", "[datawriterqos/q]\npartition.name = a\n",
                "2: partition.name: unknown key"},
        BadFile{"empty_partition", "[subscriberqos/q]\npartition.name = a,,b\n",
                "2: partition.name: 'a,,b' holds an empty partition name"},
        BadFile{"boolean", "[publisherqos/q]\npresentation.coherent_access = yes\n",
                "2: presentation.coherent_access: 'yes' is not true or false"}),
    [](const auto& info) { return info.param.what; });

}  // namespace
