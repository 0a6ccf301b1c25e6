#ifndef DDSLAYER_CYCLONE_TESTS_CHILD_PROCESS_H
#define DDSLAYER_CYCLONE_TESTS_CHILD_PROCESS_H

#include <chrono>
#include <string>
#include <vector>

/// A program run beside the test, with the test's environment. The
/// destructor kills it if it is still running.
class ChildProcess {
public:
  explicit ChildProcess(const std::vector<std::string>& argv);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }
  /// The exit status, or -1 if it did not exit normally within `limit`.
  int wait(std::chrono::milliseconds limit);

private:
  int pid_;
};

/// Points Cyclone at 127.0.0.1 without multicast, unless CYCLONEDDS_URI is set.
void use_loopback_configuration();

#endif
