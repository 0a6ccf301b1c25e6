// sensorbench writing its EGI line through a socat relay whose far-end
// reader opens, reads, stalls and closes its end 100 times: the simulator
// stays up, delivers a frame every 15 ms whenever the line is read, and
// keeps its memory flat.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "process_status.h"
#include "pty_lines.h"
#include "sensor_line.h"
#include "sensorbench_process.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr std::size_t EGI_LENGTH = 308;
constexpr auto STARTUP = 15s;
// One reader: it reads for READING, counting what comes in the second half
// (the backlog of the stall is gone by then), then stops reading for
// STALLING, long enough to fill the relay's buffers, and closes.
constexpr auto READING = 200ms;
constexpr auto STALLING = 700ms;
constexpr long RESIDENT_SLACK_KB = 2048;

// socat relaying between two pseudo-terminals named by links in a scratch
// directory: the simulator writes to sim(), the readers open reader().
class Relay {
 public:
  Relay()
      : dir_(scratch_directory()),
        socat_(std::vector<std::string>{"socat", "pty,raw,echo=0,link=" + sim(),
                                        "pty,raw,echo=0,link=" + reader()}) {
    const auto deadline = Clock::now() + 5s;
    struct stat info;
    while (stat(sim().c_str(), &info) != 0 || stat(reader().c_str(), &info) != 0) {
      if (Clock::now() > deadline) throw std::runtime_error("socat made no relay");
      std::this_thread::sleep_for(10ms);
    }
  }
  ~Relay() {
    socat_.stop();
    std::filesystem::remove_all(dir_);
  }
  Relay(const Relay&) = delete;
  Relay& operator=(const Relay&) = delete;

  std::string sim() const { return dir_ + "/egi_sim"; }
  std::string reader() const { return dir_ + "/egi_reader"; }
  bool running() const { return socat_.running(); }

 private:
  std::string dir_;
  ChildProcess socat_;
};

// Bytes read from fd for `span`; those of its second half go to `late`.
std::size_t read_for(int fd, std::chrono::milliseconds span, std::size_t& late) {
  std::size_t total = 0;
  late = 0;
  const auto start = Clock::now();
  while (Clock::now() - start < span) {
    pollfd p = {fd, POLLIN, 0};
    poll(&p, 1, 5);
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) {
      total += static_cast<std::size_t>(n);
      if (Clock::now() - start >= span / 2) late += static_cast<std::size_t>(n);
    }
  }
  return total;
}

TEST(SensorbenchSoak, KeepsItsCadenceThroughAHundredReadersOfARelayedLine) {
  if (sensorConnectionName("serial_EGI") != "serial_EGI")
    GTEST_SKIP() << "the build names a serial directory; the test cannot place the lines";
  test_lines::SensorLinesDir lines;
  Relay relay;
  std::ofstream(lines.path() + "/serial_EGI_config.cfg")
      << "deviceName=" << relay.sim() << "\nbaudRate=230400\n";
  SensorbenchProcess program(lines.path());

  {
    const int fd = open(relay.reader().c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    std::size_t late = 0;
    std::size_t got = 0;
    for (auto start = Clock::now(); got < 5 * EGI_LENGTH && Clock::now() - start < STARTUP;)
      got += read_for(fd, 100ms, late);
    close(fd);
    ASSERT_GE(got, 5 * EGI_LENGTH) << "no frames through the relay";
  }
  const long resident_before = resident_kb(program.process_id());

  constexpr int READERS = 100;
  std::size_t late_frames = 0;
  std::size_t fewest = SIZE_MAX;
  for (int reader = 1; reader <= READERS; ++reader) {
    const int fd = open(relay.reader().c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0) << "reader " << reader;
    std::size_t late = 0;
    read_for(fd, READING, late);
    std::this_thread::sleep_for(STALLING);
    close(fd);
    lines.gps().drain();
    program.collectOutput();
    ASSERT_TRUE(program.running()) << "reader " << reader << "\n" << program.text();
    ASSERT_TRUE(relay.running()) << "reader " << reader;
    late_frames += late / EGI_LENGTH;
    fewest = std::min(fewest, late / EGI_LENGTH);
  }
  const long resident_after = resident_kb(program.process_id());

  // A frame every 15 ms: about 6.7 in each half reading.
  const double expected = READERS * std::chrono::duration<double>(READING / 2).count() / 0.015;
  std::printf(
      "%d readers survived: %zu frames in the late halves (%.0f at the cadence), "
      "fewest %zu; sensorbench VmRSS %ld kB -> %ld kB\n",
      READERS, late_frames, expected, fewest, resident_before, resident_after);
  EXPECT_GE(late_frames, static_cast<std::size_t>(0.8 * expected));
  EXPECT_GE(fewest, 2u);
  EXPECT_LE(resident_after, resident_before + RESIDENT_SLACK_KB);
}

}  // namespace
