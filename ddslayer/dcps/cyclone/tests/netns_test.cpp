// Across machines: two network namespaces joined by a veth pair, a peer in
// each, finding each other by unicast peers from the configuration the
// README gives. Our sertype on one side, Cyclone's own idlc types on the
// other, both ways.
#include "child_process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

/// The README's configuration for running across machines.
std::string across_machines_configuration(const std::string& own_address,
                                          const std::string& peer_address) {
  // Multicast is off, so discovery rests on the peer entry: each side must list the other's
  // address. The domain Id "any" makes the settings hold for whichever domain number the program
  // is given.
  return "<CycloneDDS><Domain Id=\"any\"><General><Interfaces><NetworkInterface address=\"" +
         own_address +
         "\"/></Interfaces><AllowMulticast>false</AllowMulticast></General><Discovery>"
         "<ParticipantIndex>auto</ParticipantIndex><Peers><Peer address=\"" +
         peer_address + "\"/></Peers></Discovery></Domain></CycloneDDS>";
}

/// Two namespaces named after this process and a subnet of their own, so
/// that the tests may run at the same time; removed with the fixture.
class TwoMachines : public ::testing::Test {
 protected:
  // Must run before in_a and in_b, which use the names and addresses set here. It can't report
  // failure by return value, so callers check made_ afterwards.
  void make(int subnet) {
    const std::string tag = std::to_string(getpid());
    a_ = "dcps_a" + tag;
    b_ = "dcps_b" + tag;
    address_a_ = "10.210." + std::to_string(subnet) + ".1";
    address_b_ = "10.210." + std::to_string(subnet) + ".2";
    // Linux allows 15 characters in an interface name, so the prefix stays at two letters: a
    // seven-digit process id gives nine.
    const std::string veth_a = "va" + tag, veth_b = "vb" + tag;
    // The order matters: both namespaces must exist before the veth pair is created with one end
    // in each, and an end needs its link before it can take an address or come up.
    const std::string commands[] = {
        "ip netns add " + a_,
        "ip netns add " + b_,
        "ip link add " + veth_a + " netns " + a_ + " type veth peer name " + veth_b + " netns " +
            b_,
        "ip -n " + a_ + " addr add " + address_a_ + "/24 dev " + veth_a,
        "ip -n " + b_ + " addr add " + address_b_ + "/24 dev " + veth_b,
        "ip -n " + a_ + " link set " + veth_a + " up",
        "ip -n " + b_ + " link set " + veth_b + " up",
        "ip -n " + a_ + " link set lo up",
        "ip -n " + b_ + " link set lo up",
    };
    for (const std::string& command : commands) {
      // Stops at the first command that fails. Whatever was already made is left for TearDown,
      // which knows the names because they are set before any command runs.
      if (std::system((command + " 2>/dev/null").c_str()) != 0) {
        made_ = false;
        return;
      }
    }
    made_ = true;
  }

  // Runs after a skipped or failed test too, so a half-made setup is also removed. Deleting a
  // namespace destroys the veth end inside it, and with it the pair; errors for namespaces that
  // were never made are ignored.
  void TearDown() override {
    std::system(("ip netns del " + a_ + " 2>/dev/null").c_str());
    std::system(("ip netns del " + b_ + " 2>/dev/null").c_str());
  }

  std::vector<std::string> in_a(const std::string& program, const std::string& type,
                                const char* mode) const {
    return in(a_, address_a_, address_b_, program, type, mode);
  }
  std::vector<std::string> in_b(const std::string& program, const std::string& type,
                                const char* mode) const {
    return in(b_, address_b_, address_a_, program, type, mode);
  }

  bool made_ = false;

 private:
  static std::vector<std::string> in(const std::string& ns, const std::string& own,
                                     const std::string& peer, const std::string& program,
                                     const std::string& type, const char* mode) {
    // The outer env finds ip on the PATH; the inner one sets CYCLONEDDS_URI for the program alone,
    // inside the namespace. Both sides get the same numbers.
    return {"/usr/bin/env",
            "ip",
            "netns",
            "exec",
            ns,
            "env",
            "CYCLONEDDS_URI=" + across_machines_configuration(own, peer),
            program,
            "140",
            type,
            mode,
            "200"};
  }

  std::string a_, b_, address_a_, address_b_;
};

constexpr auto limit = std::chrono::seconds(60);

TEST_F(TwoMachines, OurWriterToIdlcReaderAcrossTheLink) {
  make(1);
  if (!made_) {
    // Skipping returns from the test body before any peer is started.
    GTEST_SKIP() << "network namespaces cannot be made here (needs root and ip)";
  }
  ChildProcess reader(in_b(CYCLONE_PEER_PATH, "Position_EGI", "read"));
  ChildProcess writer(in_a(SERTYPE_PEER_PATH, "Position_EGI", "write"));
  // EXPECT rather than ASSERT, so the reader's result is still collected when the writer fails.
  EXPECT_EQ(writer.wait(limit), 0);
  EXPECT_EQ(reader.wait(limit), 0);
}

// The opposite direction: our sertype stays in namespace a but now reads.
TEST_F(TwoMachines, IdlcWriterToOurReaderAcrossTheLink) {
  make(2);
  if (!made_) {
    GTEST_SKIP() << "network namespaces cannot be made here (needs root and ip)";
  }
  ChildProcess reader(in_a(SERTYPE_PEER_PATH, "Monitor", "read"));
  ChildProcess writer(in_b(CYCLONE_PEER_PATH, "Monitor", "write"));
  EXPECT_EQ(writer.wait(limit), 0);
  EXPECT_EQ(reader.wait(limit), 0);
}

}  // namespace
