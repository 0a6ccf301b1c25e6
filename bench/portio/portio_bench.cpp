// Cost of PortIo::Write of one 308-byte EGI frame on a pseudo-terminal,
// against a bare write() + fsync() of the same bytes on the same descriptor.
// A thread drains the master so that the pty never fills.
#include <poll.h>
#include <pty.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "PortIo.h"

namespace {

constexpr unsigned int kFrameLength = 308;

class DrainedPty {
 public:
  // Raw mode turns off echo and the translation of characters, so the bytes pass through the line
  // unchanged. The thread starts last, once the master is open and the line is set up.
  DrainedPty() {
    char name[256];
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0) std::abort();
    path = name;
    termios raw;
    tcgetattr(slave, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave, TCSANOW, &raw);
    drain = std::thread([this] { drainMaster(); });
  }
  // The thread is joined before the descriptors are closed, so it never polls a closed one. The
  // wait is short, as poll gives up after 20 ms.
  ~DrainedPty() {
    stop = true;
    drain.join();
    close(slave);
    close(master);
  }
  std::string const& slavePath() const { return path; }

 private:
  void drainMaster() {
    char buffer[4096];
    while (!stop) {
      pollfd ready{master, POLLIN, 0};
      // The timeout lets the loop look at stop even when nothing arrives. A hang-up also makes
      // poll return above zero; read then fails and the thread ends.
      if (poll(&ready, 1, 20) > 0 && read(master, buffer, sizeof buffer) <= 0) return;
    }
  }

  int master = -1;
  int slave = -1;
  std::string path;
  std::atomic<bool> stop{false};
  std::thread drain;
};

// One PortIo connection opened on the pty, configured from a scratch file.
class BenchConnection {
 public:
  explicit BenchConnection(std::string const& device) {
    char dir[] = "/tmp/portio-bench-XXXXXX";
    // mkdtemp replaces the X's in dir itself, so dir must be a writable array and holds the real
    // path only after this call.
    if (mkdtemp(dir) == nullptr) std::abort();
    directory = dir;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Initialize runs. The name passed there is this path without _config.cfg.
    std::ofstream(directory + "/serial_EGI_config.cfg") << "deviceName=" << device << "\n";
    char name[256] = {};
    std::snprintf(name, sizeof name, "%s/serial_EGI", dir);
    FACE::RETURN_CODE_TYPE rc;
    port.Initialize(name, rc);
    if (rc != FACE::NO_ERROR) std::abort();
    port.Open_Connection(name, -1, handle, rc);
    if (rc != FACE::NO_ERROR) std::abort();
  }
  ~BenchConnection() {
    FACE::RETURN_CODE_TYPE rc;
    // The connection is closed before its scratch directory goes.
    port.Close_Connection(handle, rc);
    std::filesystem::remove_all(directory);
  }

  PortIo port;
  long long handle = -1;

 private:
  std::string directory;
};

std::string egiFrame() {
  std::string frame(kFrameLength, '0');
  for (std::size_t i = 0; i < frame.size(); i += 3) frame[i] = '1';
  return frame;
}

void portIoWrite(benchmark::State& state, BenchConnection* connection) {
  std::string frame = egiFrame();
  FACE::IOSS::Serial::WRITE_PAYLOAD_TYPE payload{frame.data()};
  FACE::RETURN_CODE_TYPE rc;
  for (auto _ : state) {
    connection->port.Write(connection->handle, -1, &payload, kFrameLength, rc);
    if (rc != FACE::NO_ERROR) state.SkipWithError("PortIo::Write failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kFrameLength);
}

void bareWriteFsync(benchmark::State& state, BenchConnection* connection) {
  std::string const frame = egiFrame();
  // Relies on PortIo's handle being the number of the open descriptor; with any other kind of
  // handle this would write elsewhere.
  int const line = static_cast<int>(connection->handle);
  for (auto _ : state) {
    if (write(line, frame.data(), frame.size()) <= 0) state.SkipWithError("write failed");
    fsync(line);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kFrameLength);
}

}  // namespace

int main(int argc, char** argv) {
  DrainedPty pty;
  // Declared after pty and so destroyed first: the port closes while the master is still open and
  // drained. Both outlive the benchmarks, which hold a plain pointer to the connection.
  BenchConnection connection(pty.slavePath());
  // The 308 in both names is plain text and has to follow kFrameLength by hand.
  benchmark::RegisterBenchmark("PortIoWrite/308", portIoWrite, &connection);
  benchmark::RegisterBenchmark("BareWriteFsync/308", bareWriteFsync, &connection);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
