// Initialize and Create_Connection with good and bad configurations, and
// the calls that name a connection that does not exist. Each test runs in
// a process of its own (one test per process under CTest), so "before
// Initialize" is the state every test starts from.
#include "test_files.h"

#include "dds/DCPS/Service_Participant.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using facetss_test::TestDirectory;

class ConnectionSetup : public ::testing::Test {
 protected:
  // A file whose connection "c" (id 5) sends Monitor records on topic
  // "t", followed by `more`.
  std::string file(const std::string& more = "", const std::string& connection_keys = "") {
    // The order matters: connection_keys come before the [topic/t] header and so belong to
    // [connection/c], while `more` follows the topic's last key. It must open with a section
    // header of its own, or its keys would be read as part of [topic/t].
    return directory_.write(
        "transport.ini",
        "[connection/c]\nid = 5\ndomain = " + std::to_string(facetss_test::test_domain()) +
            "\ndirection = source\ntopic = t\n" + connection_keys +
            "[topic/t]\ntype_name = Messenger::Monitor\nmax_message_size = 64\n" + more);
  }

  FACE::RETURN_CODE_TYPE initialize(const std::string& path) {
    FACE::RETURN_CODE_TYPE rc;
    FACE::TS::Initialize(path.c_str(), rc);
    return rc;
  }

  // Leaves the outputs in id_, direction_ and size_, where a test can check them after the call.
  FACE::RETURN_CODE_TYPE create(const char* name,
                                FACE::MESSAGING_PATTERN_TYPE pattern = FACE::PUB_SUB) {
    FACE::RETURN_CODE_TYPE rc;
    FACE::TS::Create_Connection(name, pattern, id_, direction_, size_, 0, rc);
    return rc;
  }

  TestDirectory directory_;
  // These three start with values that connection "c" does not have (5, SOURCE, 64), so a match
  // after create() shows that the call wrote them.
  FACE::CONNECTION_ID_TYPE id_ = 0;
  FACE::CONNECTION_DIRECTION_TYPE direction_ = FACE::NOT_DEFINED_CONNECTION_DIRECTION_TYPE;
  FACE::MESSAGE_SIZE_TYPE size_ = 0;
};

// The codes differ by what a call is given. Creating by name needs a configuration, so its absence
// is INVALID_MODE; destroying and sending take an id, and 5 names no connection yet, which is
// INVALID_PARAM.
TEST_F(ConnectionSetup, CallsBeforeInitializeAreRefused) {
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(create("c"), FACE::INVALID_MODE);
  EXPECT_NE(
      ::testing::internal::GetCapturedStderr().find("Initialize has not read a configuration"),
      std::string::npos);
  FACE::RETURN_CODE_TYPE rc;
  FACE::TS::Destroy_Connection(5, rc);
  EXPECT_EQ(rc, FACE::INVALID_PARAM);
  Messenger::Monitor monitor{};
  FACE::TRANSACTION_ID_TYPE transaction = 0;
  FACE::MESSAGE_SIZE_TYPE size = 64;
  FACE::TS::Send_Message(5, 0, transaction, monitor, size, rc);
  EXPECT_EQ(rc, FACE::INVALID_PARAM);
}

TEST_F(ConnectionSetup, ACreatedConnectionIsNotMadeTwice) {
  ASSERT_EQ(initialize(file()), FACE::NO_ERROR);
  ASSERT_EQ(create("c"), FACE::NO_ERROR);
  EXPECT_EQ(id_, 5);
  EXPECT_EQ(direction_, FACE::SOURCE);
  EXPECT_EQ(size_, 64);
  // Cleared so that the next check can pass only if the second call writes the id again, although
  // it returns NO_ACTION and not NO_ERROR.
  id_ = 0;
  EXPECT_EQ(create("c"), FACE::NO_ACTION);
  EXPECT_EQ(id_, 5) << "the outputs of the existing connection";
  FACE::RETURN_CODE_TYPE rc;
  FACE::TS::Destroy_Connection(5, rc);
  EXPECT_EQ(rc, FACE::NO_ERROR);
}

struct BadInitialize {
  const char* what;
  const char* text;  // nullptr: no file at all
  // What follows the path in the printed line, with its leading colon; a line number comes first
  // when the file could be read.
  std::string message;
};

class InitializeRefuses : public ConnectionSetup,
                          public ::testing::WithParamInterface<BadInitialize> {};

TEST_P(InitializeRefuses, WithInvalidParamAndTheReason) {
  // A null text leaves none.ini unwritten, so the path names a file that does not exist in a
  // directory that does.
  const std::string path = GetParam().text ? directory_.write("bad.ini", GetParam().text)
                                           : directory_.path() + "/none.ini";
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(initialize(path), FACE::INVALID_PARAM);
  // The whole output is compared, so a second line printed on the way would fail the test too.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "FACE::TS::Initialize: " + path + GetParam().message + "\n");
  // The same code as before any Initialize: a refused file must not leave a half-read
  // configuration that connections could be made from.
  EXPECT_EQ(create("c"), FACE::INVALID_MODE) << "nothing was configured";
}

// The name of 64 characters is spelled out because text is a plain pointer, and one into a
// temporary std::string would dangle by the time the test runs. The size in the last message is
// taken from sizeof, so it follows the record's layout on the platform built for.
INSTANTIATE_TEST_SUITE_P(
    Cases, InitializeRefuses,
    ::testing::Values(
        BadInitialize{"missing", nullptr, ": cannot be read"},
        BadInitialize{"malformed", "[connection/c\nid = 1\n",
                      ":1: not a section, key = value, or comment"},
        BadInitialize{"bad_value", "[connection/c]\ndirection = sideways\n",
                      ":2: direction: 'sideways' is not one of source, destination"},
        BadInitialize{
            "name_too_long_for_create_connection",
            "[connection/a_connection_name_of_sixty_four_characters_is_one_too_many______]\n",
            ":1: [connection/a_connection_name_of_sixty_four_characters_is_one_too_many______]: "
            "a connection name takes at most 63 characters"},
        BadInitialize{"size_below_the_type",
                      "[topic/t]\ntype_name = Messenger::Monitor\nmax_message_size = 1\n",
                      ":3: max_message_size: 1 is below the " +
                          std::to_string(sizeof(Messenger::Monitor)) +
                          " bytes of Messenger::Monitor"}),
    [](const auto& info) { return info.param.what; });

TEST_F(ConnectionSetup, InitializeOfANullNameSaysSo) {
  ::testing::internal::CaptureStderr();
  FACE::RETURN_CODE_TYPE rc;
  // Called directly because initialize() takes a std::string, which cannot be made from a null
  // pointer.
  FACE::TS::Initialize(nullptr, rc);
  EXPECT_EQ(rc, FACE::INVALID_PARAM);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "FACE::TS::Initialize: no configuration file: the name is a null pointer\n");
}

TEST_F(ConnectionSetup, InitializeOfADirectoryIsRefused) {
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(initialize(directory_.path()), FACE::INVALID_PARAM);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("cannot be read"), std::string::npos);
}

// One refused connection. A case either changes "c" through connection_keys or adds a connection
// of its own through more, and then gives that one's name.
struct BadConnection {
  const char* what;
  const char* more;             // sections after the topic
  const char* connection_keys;  // keys added to [connection/c]
  const char* name;
  FACE::MESSAGING_PATTERN_TYPE pattern;
  FACE::RETURN_CODE_TYPE code;
  const char* message;  // a part of what is printed
};

class CreateConnectionRefuses : public ConnectionSetup,
                                public ::testing::WithParamInterface<BadConnection> {};

TEST_P(CreateConnectionRefuses, WithItsCodeAndTheReason) {
  const BadConnection& c = GetParam();
  // Initialize has to accept each of these files: a reference to an absent topic or QoS section is
  // found only when the connection is created. Without the ASSERT, a refused file would show up
  // below as a misleading INVALID_MODE.
  ASSERT_EQ(initialize(file(c.more, c.connection_keys)), FACE::NO_ERROR);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(create(c.name, c.pattern), c.code);
  const std::string printed = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(printed.find(c.message), std::string::npos) << printed;
  // rfind with position 0 looks for a match at the start only, so this checks that the output
  // begins with the name of the call.
  EXPECT_EQ(printed.rfind("FACE::TS::Create_Connection: ", 0), 0u) << printed;
}

// Each case has one thing wrong; client_pattern, for example, names the existing "c". The
// unregistered type is the one that gives INVALID_PARAM. Its size of 64 passes Initialize because
// a type the process does not know has no size to compare with.
INSTANTIATE_TEST_SUITE_P(
    Cases, CreateConnectionRefuses,
    ::testing::Values(
        BadConnection{"unknown_name", "", "", "d", FACE::PUB_SUB, FACE::INVALID_CONFIG,
                      "has no [connection/d]"},
        BadConnection{"client_pattern", "", "", "c", FACE::CLIENT, FACE::INVALID_CONFIG,
                      "c: only publish-subscribe connections are offered"},
        BadConnection{"missing_topic", "[connection/e]\nid = 7\ndirection = source\ntopic = w\n",
                      "", "e", FACE::PUB_SUB, FACE::INVALID_CONFIG,
                      "transport.ini has no [topic/w]"},
        BadConnection{"missing_writer_qos", "", "datawriterqos = fast\n", "c", FACE::PUB_SUB,
                      FACE::INVALID_CONFIG, "has no [datawriterqos/fast]"},
        BadConnection{"missing_publisher_qos", "", "publisherqos = north\n", "c", FACE::PUB_SUB,
                      FACE::INVALID_CONFIG, "has no [publisherqos/north]"},
        BadConnection{"unregistered_type",
                      "[connection/u]\nid = 6\ndirection = destination\ntopic = v\n"
                      "[topic/v]\ntype_name = Messenger::Message\nmax_message_size = 64\n",
                      "", "u", FACE::PUB_SUB, FACE::INVALID_PARAM,
                      "u: the type Messenger::Message of topic v is not registered"}),
    [](const auto& info) { return info.param.what; });

}  // namespace
