// A program started by a test, its standard output and error going to files
// that the test reads while it runs. Ended with SIGTERM on destruction.
#ifndef CHILD_PROCESS_H
#define CHILD_PROCESS_H

#include <string>
#include <vector>

#include <signal.h>
#include <sys/types.h>

class ChildProcess {
 public:
  // Starts `program` with `args`; `name` tells the output files apart within
  // the test's scratch directory `dir`.
  ChildProcess(const std::string& dir, const std::string& name, const std::string& program,
               const std::vector<std::string>& args = {},
               const std::vector<std::string>& extra_env = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  std::string output() const;  // standard output so far
  std::string errors() const;  // standard error so far

  // Waits up to `seconds` until standard output holds `text` at least
  // `count` times; true if it did.
  bool wait_for_output(const std::string& text, int count = 1, double seconds = 10) const;
  bool wait_for_errors(const std::string& text, double seconds = 10) const;

  // Ends the program (SIGTERM, or the signal given) and waits for it.
  void stop(int signal = SIGTERM);
  // True while the program has not ended.
  bool running() const;
  pid_t pid() const { return pid_; }

 private:
  std::string out_path_;
  std::string err_path_;
  pid_t pid_ = -1;
};

// Occurrences of `text` in `haystack`.
int count_of(const std::string& haystack, const std::string& text);

// A fresh scratch directory under the system's temporary directory.
std::string scratch_directory();

#endif
