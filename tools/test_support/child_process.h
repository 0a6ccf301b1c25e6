// A program started by a test, with the test's environment. Ended with
// SIGTERM on destruction if it still runs.
#ifndef TEST_SUPPORT_CHILD_PROCESS_H
#define TEST_SUPPORT_CHILD_PROCESS_H

#include <chrono>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/types.h>

class ChildProcess {
 public:
  // Starts argv[0] (a path, or a name looked up in PATH) with `argv`; its
  // standard output and error are the test's. started() tells whether it could be started.
  explicit ChildProcess(const std::vector<std::string>& argv);
  // Starts `program` with `args` and the environment entries `extra_env`
  // added; its standard output and error go to files that the test reads
  // while it runs, `name` telling them apart within the scratch directory
  // `dir`. Throws when it cannot be started.
  ChildProcess(const std::string& dir, const std::string& name, const std::string& program,
               const std::vector<std::string>& args = {},
               const std::vector<std::string>& extra_env = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  // True while the program has not ended.
  bool running() const;
  // The exit status, or -1 if it did not exit normally within `limit`.
  int wait(std::chrono::milliseconds limit);
  // Ends the program (SIGTERM, or the signal given) and waits for it: its
  // exit status, -1 if it did not exit normally or had already been waited for.
  int stop(int signal = SIGTERM);

  // What the program has written to the files so far.
  std::string output() const;
  std::string errors() const;
  // Waits up to `seconds` until standard output holds `text` at least
  // `count` times; true if it did.
  bool wait_for_output(const std::string& text, int count = 1, double seconds = 10) const;
  bool wait_for_errors(const std::string& text, double seconds = 10) const;

 private:
  bool start(std::vector<std::string> argv, const std::vector<std::string>& extra_env);

  std::string out_path_;
  std::string err_path_;
  pid_t pid_ = -1;
};

// Occurrences of `text` in `haystack`.
int count_of(const std::string& haystack, const std::string& text);

// A fresh scratch directory under the system's temporary directory.
std::string scratch_directory();

#endif
