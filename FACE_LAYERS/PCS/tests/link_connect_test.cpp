// Opening and closing the links: connect_CLIENT, connect_SERVER and
// close_connection on real loopback sockets.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "DF_utils.h"
#include "loopback_sockets.h"

namespace {

using FACE::RETURN_CODE_TYPE;

constexpr std::int32_t kUntouched = -7;

// Connects to the port until the server accepts (it starts in a thread).
std::int32_t connect_with_retries(std::int32_t port) {
  std::int32_t fd = kUntouched;
  RETURN_CODE_TYPE rc = FACE::NO_ACTION;
  for (int attempt = 0; attempt < 5000 && rc != FACE::NO_ERROR; ++attempt) {
    FACE::connect_CLIENT(fd, port, rc);
    if (rc != FACE::NO_ERROR) usleep(1000);
  }
  return rc == FACE::NO_ERROR ? fd : -1;
}

// Runs connect_SERVER in a thread and keeps what it returned.
struct ServerThread {
  std::int32_t socket = kUntouched;
  RETURN_CODE_TYPE rc = FACE::NO_ACTION;
  std::thread thread;

  explicit ServerThread(std::int32_t port)
      : thread([this, port] { FACE::connect_SERVER(socket, port, rc); }) {}
  ~ServerThread() {
    if (thread.joinable()) thread.join();
    if (socket >= 0) close(socket);
  }
  void join() { thread.join(); }
};

// The hex address:port of every listening entry in /proc/net/tcp for a port,
// each once: the kernel may list an entry twice when other sockets come and
// go while the table is read.
std::string listening_addresses(std::uint16_t port) {
  std::ifstream table("/proc/net/tcp");
  std::string line;
  std::getline(table, line);  // header
  char port_hex[8];
  std::snprintf(port_hex, sizeof(port_hex), ":%04X", port);
  std::set<std::string> entries;
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string slot, local, remote, state;
    fields >> slot >> local >> remote >> state;
    if (state == "0A" && local.size() > 5 && local.substr(local.size() - 5) == port_hex)
      entries.insert(local);
  }
  std::string found;
  for (const std::string& entry : entries) found += entry + " ";
  return found;
}

int count_lines(const std::string& text, const std::string& line) {
  int count = 0;
  std::istringstream lines(text);
  for (std::string each; std::getline(lines, each);) count += each == line;
  return count;
}

TEST(ConnectClient, RefusedWhenNobodyListens) {
  const std::uint16_t port = loopback::free_port();
  const int descriptors = loopback::open_descriptor_count();
  std::int32_t fd = kUntouched;
  RETURN_CODE_TYPE rc = FACE::NO_ERROR;

  testing::internal::CaptureStderr();
  FACE::connect_CLIENT(fd, port, rc);
  const std::string printed = testing::internal::GetCapturedStderr();

  EXPECT_EQ(rc, FACE::CONNECTION_CLOSED);
  EXPECT_EQ(printed, "Errore nella connessione: Connection refused\n");
  EXPECT_EQ(fd, kUntouched);
  EXPECT_EQ(loopback::open_descriptor_count(), descriptors);
}

// Retrying without pause on a port of the ephemeral range where nothing
// listens: sooner or later the kernel hands the client that very port as its
// source, and the socket meets itself. That is no peer and must not count
// as connected.
TEST(ConnectClient, NeverConnectsToItselfWhileNobodyListens) {
  const std::uint16_t port = loopback::free_even_port();  // like 51100
  const int descriptors = loopback::open_descriptor_count();
  std::int32_t fd = kUntouched;
  RETURN_CODE_TYPE rc = FACE::CONNECTION_CLOSED;
  testing::internal::CaptureStderr();
  int attempts = 0;
  for (; attempts < 70000 && rc == FACE::CONNECTION_CLOSED; ++attempts)
    FACE::connect_CLIENT(fd, port, rc);
  const std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_EQ(rc, FACE::CONNECTION_CLOSED) << "after " << attempts << " attempts";
  EXPECT_EQ(fd, kUntouched);
  EXPECT_EQ(count_lines(printed, "Errore nella connessione: Connection refused"), attempts);
  EXPECT_EQ(loopback::open_descriptor_count(), descriptors);
}

TEST(ConnectServer, AcceptsOneLoopbackClientAndListensOnLoopbackOnly) {
  const std::uint16_t port = loopback::free_port();
  ServerThread server(port);

  // The listening entry shows up before the client connects.
  std::string listening;
  for (int i = 0; i < 2000 && listening.empty(); ++i) {
    listening = listening_addresses(port);
    if (listening.empty()) usleep(1000);
  }
  char expected[32];
  std::snprintf(expected, sizeof(expected), "0100007F:%04X ", port);
  EXPECT_EQ(listening, expected);

  const std::int32_t client = connect_with_retries(port);
  ASSERT_GE(client, 0);
  server.join();
  ASSERT_EQ(server.rc, FACE::NO_ERROR);

  // The accepted socket is the far end of the client's connection, and the
  // listening socket is gone.
  const FACE::HM_KILL_s kill{FACE::HM_APP_EGI};
  RETURN_CODE_TYPE rc = FACE::NO_ACTION;
  FACE::send_kill_msg(client, kill, rc);
  EXPECT_EQ(rc, FACE::NO_ERROR);
  EXPECT_EQ(loopback::read_exactly(server.socket, 2), (std::vector<unsigned char>{2, 0}));
  EXPECT_EQ(listening_addresses(port), "");
  close(client);
}

// The server closes first, so its end of the first connection lingers in
// TIME-WAIT on the port when the second round binds it.
TEST(ConnectServer, PortServesAgainAfterTheClientLeft) {
  const std::uint16_t port = loopback::free_port();
  for (int round = 0; round < 2; ++round) {
    ServerThread server(port);
    const std::int32_t client = connect_with_retries(port);
    ASSERT_GE(client, 0) << "round " << round;
    server.join();
    EXPECT_EQ(server.rc, FACE::NO_ERROR) << "round " << round;
    close(server.socket);
    server.socket = -1;
    char end;
    EXPECT_EQ(recv(client, &end, 1, 0), 0) << "round " << round;  // the server's FIN
    close(client);
  }
}

TEST(ConnectServer, BindFailureClosesItsSocket) {
  // A port on which another socket listens cannot be bound, reuse or not.
  const int other = socket(AF_INET, SOCK_STREAM, 0);
  const sockaddr_in any = loopback::address(0);
  ASSERT_EQ(bind(other, reinterpret_cast<const sockaddr*>(&any), sizeof(any)), 0);
  ASSERT_EQ(listen(other, 1), 0);
  const int descriptors = loopback::open_descriptor_count();

  std::int32_t fd = kUntouched;
  RETURN_CODE_TYPE rc = FACE::NO_ERROR;
  testing::internal::CaptureStderr();
  FACE::connect_SERVER(fd, loopback::bound_port(other), rc);
  const std::string printed = testing::internal::GetCapturedStderr();

  EXPECT_EQ(rc, FACE::CONNECTION_CLOSED);
  EXPECT_EQ(printed, "Errore nel binding: Address already in use\n");
  EXPECT_EQ(fd, kUntouched);
  EXPECT_EQ(loopback::open_descriptor_count(), descriptors);
  close(other);
}

TEST(CloseConnection, ClosesOnceAndReportsABadDescriptor) {
  loopback::Pair pair;
  RETURN_CODE_TYPE rc = FACE::NO_ACTION;
  FACE::close_connection(pair.client, rc);
  EXPECT_EQ(rc, FACE::NO_ERROR);
  pair.client = -1;

  testing::internal::CaptureStderr();
  FACE::close_connection(-1, rc);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(rc, FACE::INVALID_CONFIG);
}

}  // namespace
