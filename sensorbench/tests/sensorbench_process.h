// Test support: the real sensorbench program (SENSORBENCH_PROGRAM) started
// as a process in a directory, offscreen, its standard output and error
// going to a pipe the test reads.
#ifndef SENSORBENCH_TESTS_SENSORBENCH_PROCESS_H
#define SENSORBENCH_TESTS_SENSORBENCH_PROCESS_H

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>

// The program running in dir, its standard output and error going to a pipe
// the test reads. Stopped with SIGTERM on destruction.
class SensorbenchProcess {
 public:
  explicit SensorbenchProcess(const std::string& dir) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    pid = fork();
    if (pid == 0) {
      dup2(out[1], STDOUT_FILENO);
      dup2(out[1], STDERR_FILENO);
      if (chdir(dir.c_str()) != 0) _exit(127);
      setenv("QT_QPA_PLATFORM", "offscreen", 0);
      execl(SENSORBENCH_PROGRAM, "sensorbench", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(out[1]);
    output_fd = out[0];
    fcntl(output_fd, F_SETFL, O_NONBLOCK);
  }
  ~SensorbenchProcess() {
    if (running()) kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    close(output_fd);
  }
  SensorbenchProcess(const SensorbenchProcess&) = delete;
  SensorbenchProcess& operator=(const SensorbenchProcess&) = delete;

  pid_t process_id() const { return pid; }

  bool running() {
    int status;
    return waitpid(pid, &status, WNOHANG) == 0;
  }

  // Reads the program's output until it contains text or wait passes.
  bool waitForOutput(const std::string& text, std::chrono::milliseconds wait) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (output.find(text) == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd p = {output_fd, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
      char buffer[1024];
      const ssize_t n = read(output_fd, buffer, sizeof buffer);
      if (n <= 0) return false;
      output.append(buffer, n);
    }
    return true;
  }

  // Takes in what the program has written so far, without waiting, so that
  // a long run never fills the pipe.
  void collectOutput() {
    char buffer[1024];
    ssize_t n;
    while ((n = read(output_fd, buffer, sizeof buffer)) > 0) output.append(buffer, n);
  }

  const std::string& text() const { return output; }

 private:
  pid_t pid = -1;
  int output_fd = -1;
  std::string output;
};

#endif
