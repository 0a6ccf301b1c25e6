// Test support: a temporary directory whose serial_EGI_config.cfg and
// serial_GPS_config.cfg name the slaves of two fresh pseudo-terminals, so
// that a simulator started there writes its frames to masters that the test
// reads.
#ifndef SENSORBENCH_TESTS_PTY_LINES_H
#define SENSORBENCH_TESTS_PTY_LINES_H

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

namespace test_lines {

// One pseudo-terminal: the simulator opens the slave by name, the test
// reads the master. The test keeps the slave open too, so that the master
// never sees a hang-up while the simulator reopens its end.
class PtyLine {
 public:
  PtyLine() {
    char name[256] = {};
    if (openpty(&master_fd, &slave_fd, name, nullptr, nullptr) != 0)
      throw std::runtime_error("openpty failed");
    slave_path = name;
    fcntl(master_fd, F_SETFL, fcntl(master_fd, F_GETFL) | O_NONBLOCK);
    fcntl(master_fd, F_SETFD, FD_CLOEXEC);
    fcntl(slave_fd, F_SETFD, FD_CLOEXEC);
  }
  ~PtyLine() {
    close(master_fd);
    close(slave_fd);
  }
  PtyLine(const PtyLine&) = delete;
  PtyLine& operator=(const PtyLine&) = delete;

  int master() const { return master_fd; }
  const std::string& slaveName() const { return slave_path; }

  // Whatever the line holds now, without waiting.
  std::string drain() const {
    std::string bytes;
    char buffer[4096];
    ssize_t n;
    while ((n = read(master_fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, n);
    return bytes;
  }

  // Reads until at least count bytes have come or wait has passed.
  std::string readAtLeast(std::size_t count, std::chrono::milliseconds wait) const {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    std::string bytes;
    while (bytes.size() < count) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      pollfd p = {master_fd, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left.count())) > 0) bytes += drain();
    }
    return bytes;
  }

 private:
  int master_fd = -1;
  int slave_fd = -1;
  std::string slave_path;
};

// The temporary directory with both configuration files; removed with its
// files on destruction.
class SensorLinesDir {
 public:
  SensorLinesDir() {
    char pattern[] = "/tmp/sensorbench-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
    dir = pattern;
    writeConfig("serial_EGI", egi_line);
    writeConfig("serial_GPS", gps_line);
  }
  ~SensorLinesDir() {
    std::remove((dir + "/serial_EGI_config.cfg").c_str());
    std::remove((dir + "/serial_GPS_config.cfg").c_str());
    rmdir(dir.c_str());
  }
  SensorLinesDir(const SensorLinesDir&) = delete;
  SensorLinesDir& operator=(const SensorLinesDir&) = delete;

  const std::string& path() const { return dir; }
  const PtyLine& egi() const { return egi_line; }
  const PtyLine& gps() const { return gps_line; }

 private:
  void writeConfig(const std::string& connection, const PtyLine& line) const {
    std::ofstream config(dir + "/" + connection + "_config.cfg");
    config << "deviceName=" << line.slaveName() << "\nbaudRate=230400\n";
  }

  PtyLine egi_line;
  PtyLine gps_line;
  std::string dir;
};

// Makes a directory the working directory for its lifetime.
class WorkingDirectory {
 public:
  explicit WorkingDirectory(const std::string& path) {
    char buffer[4096];
    if (!getcwd(buffer, sizeof buffer) || chdir(path.c_str()) != 0)
      throw std::runtime_error("cannot change the working directory");
    previous = buffer;
  }
  ~WorkingDirectory() { (void)chdir(previous.c_str()); }
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

 private:
  std::string previous;
};

}  // namespace test_lines

#endif
