// The peer programs as processes: their --help, and the DF peer taking its
// port at once after the display's retries met themselves on it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <net/if.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "DF_utils.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Finished {
  int status;
  std::string output;
};

Finished run(const std::string& command) {
  Finished result{-1, ""};
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return result;
  char chunk[256];
  while (std::fgets(chunk, sizeof(chunk), pipe) != nullptr) result.output += chunk;
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

TEST(PeerPrograms, HelpPrintsTheUsageAndSucceeds) {
  const struct {
    const char* program;
    const char* usage;
  } cases[] = {{DF_PEER, "usage: df_peer [--"}, {HM_PEER, "usage: hm_peer [--"}};
  for (const auto& c : cases) {
    const Finished finished = run(std::string(c.program) + " --help");
    EXPECT_EQ(finished.status, 0) << c.program;
    EXPECT_EQ(finished.output.rfind(c.usage, 0), 0u) << finished.output;
    EXPECT_NE(finished.output.find("--help"), std::string::npos) << finished.output;
  }
}

// --- A private network ---------------------------------------------------

bool write_file(const char* path, const std::string& text) {
  std::ofstream file(path);
  file << text;
  file.flush();
  return static_cast<bool>(file);
}

// Moves this process into a network namespace of its own, with the loopback
// interface up. Root may make one directly; anyone else through a user
// namespace of their own, where the kernel allows that. The reason when
// neither works.
std::string enter_private_network() {
  if (unshare(CLONE_NEWNET) != 0) {
    const std::string uid = std::to_string(getuid());
    const std::string gid = std::to_string(getgid());
    if (unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0)
      return std::string("unshare: ") + std::strerror(errno);
    if (!write_file("/proc/self/setgroups", "deny") ||
        !write_file("/proc/self/uid_map", "0 " + uid + " 1") ||
        !write_file("/proc/self/gid_map", "0 " + gid + " 1"))
      return "cannot map the user into its namespace";
  }
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  ifreq lo{};
  std::snprintf(lo.ifr_name, sizeof(lo.ifr_name), "lo");
  bool up = fd >= 0 && ioctl(fd, SIOCGIFFLAGS, &lo) == 0;
  lo.ifr_flags = static_cast<short>(lo.ifr_flags | IFF_UP);
  up = up && ioctl(fd, SIOCSIFFLAGS, &lo) == 0;
  if (fd >= 0) close(fd);
  return up ? "" : std::string("loopback interface: ") + std::strerror(errno);
}

// The source ports the kernel picks for outgoing connections.
bool set_client_ports(int low, int high) {
  return write_file("/proc/sys/net/ipv4/ip_local_port_range",
                    std::to_string(low) + " " + std::to_string(high));
}

// TIME-WAIT entries (state 06) on the local port.
int time_wait_entries(int port) {
  std::ifstream table("/proc/net/tcp");
  std::string line;
  std::getline(table, line);  // header
  char suffix[8];
  std::snprintf(suffix, sizeof(suffix), ":%04X", port);
  int count = 0;
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string slot, local, remote, state;
    fields >> slot >> local >> remote >> state;
    count += state == "06" && local.size() > 5 && local.substr(local.size() - 5) == suffix;
  }
  return count;
}

pid_t start_df_peer() {
  const pid_t pid = fork();
  if (pid == 0) {
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    execl(DF_PEER, DF_PEER, "--rate", "100", "--clients", "1", static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

// What the display does, inside the private network: its first attempt
// meets itself on the DF port, and then the DF peer starts. Returns what went
// wrong, empty when nothing did.
std::string display_meets_itself_then_df_peer_starts() {
  // With 51100 the only source port, a connection to 51100 where nobody
  // listens leaves from the port it goes to and meets itself.
  if (!set_client_ports(FACE::DF_PORT, FACE::DF_PORT)) return "cannot set the source ports";
  std::int32_t socket = -1;
  FACE::RETURN_CODE_TYPE rc = FACE::NO_ACTION;
  FACE::connect_CLIENT(socket, FACE::DF_PORT, rc);
  if (rc != FACE::CONNECTION_CLOSED) return "the first attempt did not fail: " + std::to_string(rc);
  std::string failure;
  if (time_wait_entries(FACE::DF_PORT) != 0) failure = "the attempt left a TIME-WAIT entry; ";

  // A real connection needs a source port other than the server's.
  if (!set_client_ports(FACE::DF_PORT + 1, FACE::DF_PORT + 99))
    return "cannot set the source ports";
  const auto started = Clock::now();
  const pid_t peer = start_df_peer();
  do {
    FACE::connect_CLIENT(socket, FACE::DF_PORT, rc);
    if (rc != FACE::NO_ERROR) usleep(1000);
  } while (rc != FACE::NO_ERROR && Clock::now() - started < std::chrono::seconds(1));
  if (rc != FACE::NO_ERROR) {
    failure += "the DF peer did not accept within a second";
  } else {
    const timeval limit{1, 0};  // a silent peer fails the receive instead of hanging it
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
    FACE::DF2navpanel_message_s record{};
    FACE::recv_msg(socket, &record, rc);
    if (rc != FACE::NO_ERROR)
      failure += "no record arrived: code " + std::to_string(rc);
    else if (Clock::now() - started > std::chrono::seconds(1))
      failure += "the first record took more than a second";
    close(socket);
  }
  kill(peer, SIGTERM);
  waitpid(peer, nullptr, 0);
  return failure;
}

// The display starts before its peers and retries every millisecond; 51100
// lies in the ephemeral range, so one attempt sooner or later leaves from
// port 51100 itself and connects the socket to itself. A private network
// namespace with 51100 as the only source port makes that happen on the
// first attempt, here and now, without touching the machine's own network.
// It needs a namespace: the test is skipped where none can be made (a
// container without the privilege, a kernel without user namespaces).
TEST(DfPeer, BindsAndServesAtOnceAfterTheDisplayMetItselfOnItsPort) {
  int report[2];
  ASSERT_EQ(pipe(report), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(report[0]);
    const std::string no_network = enter_private_network();
    const std::string message =
        no_network.empty() ? display_meets_itself_then_df_peer_starts() : "skip: " + no_network;
    if (write(report[1], message.data(), message.size()) < 0) _exit(2);
    _exit(0);
  }
  close(report[1]);
  std::string message;
  char chunk[256];
  for (ssize_t n; (n = read(report[0], chunk, sizeof(chunk))) > 0;) message.append(chunk, n);
  close(report[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  if (message.rfind("skip: ", 0) == 0)
    GTEST_SKIP() << "no private network namespace here (" << message.substr(6) << ")";
  EXPECT_EQ(message, "");
}

}  // namespace
