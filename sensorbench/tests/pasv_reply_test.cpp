// The passive-mode data connection against a scripted control peer: the port
// of the PASV reply, the peer address the data connection goes to whatever
// host the reply names, replies without a port, the failures that end the
// process, and a data connection the server resets; how read_response fills
// its buffer, and how read_reply reads a reply whole however the server's
// segments cut it.
#include <gtest/gtest.h>

#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "ftp_client.h"
#include "ftp_test_support.h"

namespace {

using namespace ftp_test;
namespace fs = std::filesystem;

// Answers one command line on the control connection; false ends the
// server's side of it (the client reads the end of the stream).
using Answer = std::function<bool(const std::string& command, int control)>;

void send_text(int fd, const std::string& text) {
  const ssize_t sent = send(fd, text.data(), text.size(), MSG_NOSIGNAL);
  static_cast<void>(sent);
}

// The server end of one control connection, run by a thread: answers each
// command line as told (there is no greeting) and keeps every line it got.
class ScriptedServer {
 public:
  explicit ScriptedServer(Answer answer, const char* ip = "127.0.0.1")
      : listener_(ip), ip_(ip), answer_(std::move(answer)), thread_([this] { serve(); }) {}
  ~ScriptedServer() {
    if (thread_.joinable()) thread_.join();
  }
  ScriptedServer(const ScriptedServer&) = delete;
  ScriptedServer& operator=(const ScriptedServer&) = delete;

  // The client end of the control connection, once the server holds the
  // other end.
  int connect() {
    const int control = connect_to_server(ip_, listener_.port);
    accepted_.get_future().wait();
    return control;
  }

  // Every line received; call after the client has closed its end.
  const std::string& commands() {
    if (thread_.joinable()) thread_.join();
    return received_;
  }

 private:
  void serve() {
    const int control = listener_.accept_within(10000);
    accepted_.set_value();
    if (control < 0) return;
    bool open = true;
    std::size_t answered = 0;
    while (readable(control, 10000)) {
      char buffer[1024];
      const ssize_t got = recv(control, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      received_.append(buffer, static_cast<std::size_t>(got));
      for (std::size_t end; open && (end = received_.find("\r\n", answered)) != std::string::npos;
           answered = end + 2)
        open = answer_(received_.substr(answered, end - answered), control);
      if (!open) shutdown(control, SHUT_WR);
    }
    close(control);
  }

  Listener listener_;
  const char* ip_;
  Answer answer_;
  std::string received_;
  std::promise<void> accepted_;
  std::thread thread_;
};

// Answers every PASV with reply, or ends the connection when reply is empty.
Answer pasv_reply(const std::string& reply) {
  return [reply](const std::string& command, int control) {
    if (command != "PASV") return true;
    if (reply.empty()) return false;
    send_text(control, reply);
    return true;
  };
}

std::string pasv_text(const std::string& host, int port) {
  return "227 Entering Passive Mode (" + host + "," + std::to_string(port >> 8) + "," +
         std::to_string(port & 0xFF) + ").\r\n";
}

std::uint16_t port_of(int fd, bool peer) {
  sockaddr_in a{};
  socklen_t length = sizeof a;
  if (peer)
    getpeername(fd, reinterpret_cast<sockaddr*>(&a), &length);
  else
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
  return ntohs(a.sin_port);
}

bool bring_loopback_up() {
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  ifreq request{};
  std::snprintf(request.ifr_name, IFNAMSIZ, "lo");
  bool up = ioctl(fd, SIOCGIFFLAGS, &request) == 0;
  request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP);
  up = up && ioctl(fd, SIOCSIFFLAGS, &request) == 0;
  close(fd);
  return up;
}

// True when this process may make network namespaces (root may not in
// every container).
bool can_make_network_namespace() {
  const pid_t child = fork();
  if (child == 0) _exit(unshare(CLONE_NEWNET) == 0 ? 0 : 1);
  int status = 1;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Moves the process into a network namespace of its own with its loopback
// interface up: nothing sent from there leaves it.
void enter_own_network() {
  if (unshare(CLONE_NEWNET) != 0 || !bring_loopback_up()) {
    perror("network namespace");
    _exit(3);
  }
}

struct PortCase {
  const char* label;
  const char* host_numbers;
  std::uint16_t fixed_port;  // 0: a free one
};

class PassivePort : public testing::TestWithParam<PortCase> {};

TEST_P(PassivePort, DataConnectionGoesToThatPortOfTheControlPeer) {
  const PortCase& c = GetParam();
  const Listener data("127.0.0.1", c.fixed_port);
  if (data.fd < 0) GTEST_SKIP() << "port " << c.fixed_port << " is in use on this machine";
  const std::string reply = pasv_text(c.host_numbers, data.port);
  ScriptedServer server(pasv_reply(reply));
  const int control = server.connect();

  testing::internal::CaptureStdout();
  const int connected = open_data_connection(control);
  const std::string printed = testing::internal::GetCapturedStdout();

  EXPECT_EQ(printed, "PASV response: " + reply + "Response PORT: " + std::to_string(data.port));
  const int accepted = data.accept_within(5000);
  ASSERT_GE(accepted, 0) << "no data connection reached the listener";
  EXPECT_EQ(port_of(accepted, true), port_of(connected, false));
  close(accepted);
  close(connected);
  close(control);
  EXPECT_EQ(server.commands(), "PASV\r\n");
}

INSTANTIATE_TEST_SUITE_P(Replies, PassivePort,
                         testing::Values(PortCase{"Port5001", "127,0,0,1", 5001},
                                         PortCase{"AnotherHostNamed", "192,0,2,7", 0},
                                         PortCase{"AnyHostNamed", "0,0,0,0", 0}),
                         [](const testing::TestParamInfo<PortCase>& c) {
                           return std::string(c.param.label);
                         });

// The control connection reaches a server on 127.0.0.2 (inside a network
// namespace of the test's own), the reply names 127.0.0.1, and only
// 127.0.0.2 listens for the data connection.
TEST(PassivePortDeathTest, DataConnectionFollowsTheControlPeerNotTheReply) {
  if (!can_make_network_namespace()) GTEST_SKIP() << "no network namespace can be made here";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        enter_own_network();
        const Listener data("127.0.0.2");
        ScriptedServer server(pasv_reply(pasv_text("127,0,0,1", data.port)), "127.0.0.2");
        const int connected = open_data_connection(server.connect());  // exits 1 when refused
        const int accepted = data.accept_within(5000);
        _exit(connected >= 0 && accepted >= 0 ? 0 : 2);
      },
      testing::ExitedWithCode(0), "");
}

class ReplyWithoutPort : public testing::TestWithParam<const char*> {};

TEST_P(ReplyWithoutPort, IsReportedAndNothingIsSentOrConnected) {
  ScratchDir scratch;
  const WorkingDirectory in_scratch(scratch.path);
  write_file(scratch.path / "upload.bin", "upload");
  ScriptedServer server(pasv_reply(GetParam()));
  const int control = server.connect();
  const int descriptors = open_descriptor_count();

  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int connected = open_data_connection(control);
  list_files(control);
  retrieve_file(control, "never.bin");
  store_file(control, "upload.bin");
  const std::string errors = testing::internal::GetCapturedStderr();
  const std::string printed = testing::internal::GetCapturedStdout();

  EXPECT_EQ(connected, -1);
  std::string expected_errors;
  for (int i = 0; i < 4; ++i) expected_errors += "ERROR, malformed PASV response\n";
  EXPECT_EQ(errors, expected_errors);
  EXPECT_EQ(printed.find("Response PORT"), std::string::npos) << printed;
  EXPECT_EQ(open_descriptor_count(), descriptors);
  EXPECT_FALSE(fs::exists(scratch.path / "never.bin"));
  close(control);
  const std::string& commands = server.commands();
  for (const char* verb : {"LIST", "RETR", "STOR"})
    EXPECT_EQ(commands.find(verb), std::string::npos) << commands;
}

INSTANTIATE_TEST_SUITE_P(
    Replies, ReplyWithoutPort,
    testing::Values("227 Entering Passive Mode\r\n", "227 Entering Passive Mode (127,0,0,1,19)\r\n",
                    "227 Entering Passive Mode 127,0,0,1,19,137\r\n",
                    ""));  // the server ends the connection instead of answering

// Answers the command "GO" with the segments, a pause between them so that
// each arrives on its own, and every "NOOP" with "200 NOOP ok.".
Answer segments_then_noop(std::vector<std::string> segments) {
  return [segments](const std::string& command, int control) {
    if (command == "NOOP") send_text(control, "200 NOOP ok.\r\n");
    if (command != "GO") return true;
    for (std::size_t i = 0; i < segments.size(); ++i) {
      if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(30));
      send_text(control, segments[i]);
    }
    return true;
  };
}

// The next reply, read whole, as text; "" when none comes.
std::string next_reply(int control) {
  char buffer[1024];
  const ssize_t length = read_reply(control, buffer, sizeof buffer);
  EXPECT_EQ(static_cast<std::size_t>(std::max<ssize_t>(length, 0)), std::strlen(buffer));
  return buffer;
}

struct ReplyCase {
  const char* label;
  std::vector<std::string> segments;
  std::vector<std::string> replies;
};

class WholeReply : public testing::TestWithParam<ReplyCase> {};

TEST_P(WholeReply, IsReadToTheEndOfItsLastLineAndNoFurther) {
  const ReplyCase& c = GetParam();
  ScriptedServer server(segments_then_noop(c.segments));
  const int control = server.connect();
  send_command(control, "GO");
  for (const std::string& reply : c.replies) EXPECT_EQ(next_reply(control), reply);
  send_command(control, "NOOP");
  EXPECT_EQ(next_reply(control), "200 NOOP ok.\r\n") << "the stream is out of step";
  close(control);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, WholeReply,
    testing::Values(ReplyCase{"OneLineInTwoSegments",
                              {"227 Entering Pass", "ive Mode (127,0,0,1,19,137).\r\n"},
                              {"227 Entering Passive Mode (127,0,0,1,19,137).\r\n"}},
                    ReplyCase{"LineEndInTheSecondSegment", {"200 Ok.\r", "\n"}, {"200 Ok.\r\n"}},
                    ReplyCase{"TwoRepliesInOneSegment",
                              {"150 Opening.\r\n226 Done.\r\n"},
                              {"150 Opening.\r\n", "226 Done.\r\n"}},
                    // Inside a multi-line reply only a line that begins with its own code and
                    // a space ends it: not another code, not the code with a '-' or indented.
                    ReplyCase{"MultiLine",
                              {"211-Features:\r\n MDTM\r\n211-more\r\n 211 indented\r\n200 other "
                               "code\r\n211 End\r\n"},
                              {"211-Features:\r\n MDTM\r\n211-more\r\n 211 indented\r\n200 other "
                               "code\r\n211 End\r\n"}},
                    ReplyCase{"MultiLineCutInsideTheClosingCode",
                              {"230-Welcome\r\n23", "0 Logged in.\r\n"},
                              {"230-Welcome\r\n230 Logged in.\r\n"}},
                    ReplyCase{"ReplyWithoutACode",
                              {"hello\r\n220 Ready.\r\n"},
                              {"hello\r\n", "220 Ready.\r\n"}}),
    [](const testing::TestParamInfo<ReplyCase>& c) { return std::string(c.param.label); });

// A reply longer than the buffer is read to its end: the buffer keeps its
// first 1023 bytes, the length tells the whole, and the next reply follows.
TEST(WholeReplyTooLongForTheBuffer, IsReadToItsEndAndTheStreamStaysInStep) {
  std::string multi_line;
  while (multi_line.size() < 100000) multi_line += "214-" + std::string(60, 'h') + "\r\n";
  multi_line += "214 End of help.\r\n";
  const std::string one_line = "500 " + std::string(100000, 'x') + "\r\n";
  for (const std::string& reply : {multi_line, one_line}) {
    SCOPED_TRACE(reply.substr(0, 4));
    ScriptedServer server(segments_then_noop({reply}));
    const int control = server.connect();
    send_command(control, "GO");
    char buffer[1024];
    EXPECT_EQ(read_reply(control, buffer, sizeof buffer), static_cast<ssize_t>(reply.size()));
    EXPECT_EQ(std::string(buffer), reply.substr(0, 1023));
    send_command(control, "NOOP");
    EXPECT_EQ(next_reply(control), "200 NOOP ok.\r\n");
    close(control);
  }
}

// The port comes from the PASV reply read whole: a multi-line reply whose
// first lines hold commas and parentheses of their own, or one reply in two
// segments.
class WholePassiveReply : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(WholePassiveReply, GivesThePortOfItsLastLine) {
  const Listener data;
  std::vector<std::string> segments;
  for (const std::string& segment : GetParam()) {
    const std::string port_numbers =
        std::to_string(data.port >> 8) + "," + std::to_string(data.port & 0xFF);
    segments.push_back(std::regex_replace(segment, std::regex("P1,P2"), port_numbers));
  }
  std::string reply;
  for (const std::string& segment : segments) reply += segment;
  ScriptedServer server([segments](const std::string& command, int control) {
    if (command == "PASV") segments_then_noop(segments)("GO", control);
    if (command == "NOOP") send_text(control, "200 NOOP ok.\r\n");
    return true;
  });
  const int control = server.connect();

  testing::internal::CaptureStdout();
  const int connected = open_data_connection(control);
  const std::string printed = testing::internal::GetCapturedStdout();

  EXPECT_EQ(printed, "PASV response: " + reply + "Response PORT: " + std::to_string(data.port));
  const int accepted = data.accept_within(5000);
  EXPECT_GE(accepted, 0) << "no data connection reached the listener";
  send_command(control, "NOOP");
  EXPECT_EQ(next_reply(control), "200 NOOP ok.\r\n");
  if (accepted >= 0) close(accepted);
  if (connected >= 0) close(connected);
  close(control);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, WholePassiveReply,
    testing::Values(
        std::vector<std::string>{"227-Passive mode, as asked (9,9,9,9,1,1)\r\n227-Data, then:\r\n",
                                 "227 Entering Passive Mode (127,0,0,1,P1,P2).\r\n"},
        std::vector<std::string>{"227 Entering Passive Mode (127,0,", "0,1,P1,P2).\r\n"}));

// A refusal of many kilobytes ends the transfer with its head printed, and
// the next transfer reads its own replies.
TEST(FtpRetrieve, LongRefusalLeavesTheStreamInStep) {
  ScratchDir scratch;
  const WorkingDirectory in_scratch(scratch.path);
  const Listener data;
  std::string refusal;
  while (refusal.size() < 100000) refusal += "550-" + std::string(60, 'r') + "\r\n";
  refusal += "550 No such file.\r\n";
  ScriptedServer server([&data, &refusal](const std::string& command, int control) {
    if (command == "PASV") send_text(control, pasv_text("127,0,0,1", data.port));
    if (command == "RETR refused.bin") {
      close(data.accept_within(5000));
      send_text(control, refusal);
    }
    if (command == "RETR given.bin") {
      const int download = data.accept_within(5000);
      send_text(control, "150 Here it comes.\r\n");
      send_text(download, "given");
      close(download);
      send_text(control, "226 Done.\r\n");
    }
    return true;
  });
  const int control = server.connect();

  testing::internal::CaptureStdout();
  retrieve_file(control, "refused.bin");
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_NE(printed.find(refusal.substr(0, 1023)), std::string::npos);
  EXPECT_EQ(printed.find(refusal.substr(0, 1024)), std::string::npos);
  EXPECT_FALSE(fs::exists(scratch.path / "refused.bin"));

  testing::internal::CaptureStdout();
  retrieve_file(control, "given.bin");
  const std::string given = testing::internal::GetCapturedStdout();
  EXPECT_NE(given.find("Response PORT: " + std::to_string(data.port) + "150 Here it comes.\r\n"),
            std::string::npos)
      << given;
  EXPECT_EQ(read_file(scratch.path / "given.bin"), "given");
  EXPECT_EQ(next_reply(control), "226 Done.\r\n");
  close(control);
}

TEST(SendCommand, LongCommandIsCutButKeepsItsLineEnd) {
  ScriptedServer server([](const std::string&, int) { return true; });
  const int control = server.connect();
  send_command(control, std::string(2000, 'x').c_str());
  send_command(control, "NOOP");
  close(control);
  EXPECT_EQ(server.commands(), std::string(1021, 'x') + "\r\nNOOP\r\n");
}

TEST(ReadResponse, ReadsOneByteLessThanTheBufferSoTheTextStaysTerminated) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  ASSERT_EQ(write(ends[1], "220 ready\r\n", 11), 11);
  char buffer[8];
  std::memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(read_response(ends[0], buffer, 0), 0);
  EXPECT_EQ(buffer[0], '#');
  EXPECT_EQ(read_response(ends[0], buffer, 4), 3);
  EXPECT_EQ(std::string(buffer, 4), std::string("220\0", 4));
  EXPECT_EQ(buffer[4], '#') << "only the given length is cleared";
  EXPECT_EQ(read_response(ends[0], buffer, sizeof buffer), 7);
  EXPECT_STREQ(buffer, " ready\r");
  close(ends[0]);
  close(ends[1]);
}

TEST(FtpStore, DataConnectionResetByTheServerEndsTheUploadWithoutSignal) {
  ScratchDir scratch;
  const WorkingDirectory in_scratch(scratch.path);
  write_file(scratch.path / "upload.bin", random_bytes(1 << 20, 7));
  const Listener data;
  ScriptedServer server([&data](const std::string& command, int control) {
    if (command == "PASV") send_text(control, pasv_text("127,0,0,1", data.port));
    if (command.rfind("STOR ", 0) == 0) {
      const int upload = data.accept_within(5000);
      const linger reset{1, 0};
      setsockopt(upload, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
      close(upload);
      send_text(control, "150 Ok to send data.\r\n");
    }
    return true;
  });
  const int control = server.connect();
  const int descriptors = open_descriptor_count();

  testing::internal::CaptureStdout();
  store_file(control, "upload.bin");
  const std::string printed = testing::internal::GetCapturedStdout();

  EXPECT_NE(printed.find("150 Ok to send data.\r\n"), std::string::npos) << printed;
  EXPECT_EQ(open_descriptor_count(), descriptors);
  close(control);
  EXPECT_EQ(server.commands(), "PASV\r\nSTOR upload.bin\r\n");
}

TEST(FtpClientDeathTest, ConnectionFailuresEndTheProcessWithTheirMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::uint16_t closed_port;
  {
    const Listener released;
    closed_port = released.port;
  }
  EXPECT_EXIT(connect_to_server("127.0.0.1", closed_port), testing::ExitedWithCode(1),
              "ERROR connecting: Connection refused");
  EXPECT_EXIT(
      {
        ScriptedServer server(pasv_reply(pasv_text("127,0,0,1", closed_port)));
        open_data_connection(server.connect());
      },
      testing::ExitedWithCode(1), "ERROR connecting to data socket: Connection refused");
}

// Looked up inside a network namespace of its own, so no query leaves this
// machine.
TEST(FtpClientDeathTest, UnknownHostEndsTheProcess) {
  if (!can_make_network_namespace()) GTEST_SKIP() << "no network namespace can be made here";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        enter_own_network();
        connect_to_server("no-such-host.invalid", 21);
      },
      testing::ExitedWithCode(1), "ERROR, no such host");
}

}  // namespace
