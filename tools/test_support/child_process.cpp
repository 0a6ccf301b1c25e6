/*
 * Runs a program as a child process and lets the caller poll, await or end it. Both constructors
 * go through start(), which spawns the program and records its pid. That pid is the state the
 * other methods share: it is positive from a successful spawn until wait() or stop() collects the
 * exit status, and -1 otherwise. Output travels through files, which are read afresh on each
 * query, so text can be examined while the program is still writing.
 */
#include "child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace {

// The pointers refer into the strings themselves, so `texts` must outlive them and stay
// unmodified. The closing null marks the end of the array for posix_spawnp.
std::vector<char*> pointers_to(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (auto& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// A file that cannot be opened gives an empty string, so polling may begin before there is
// anything to read.
std::string read_file(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

bool wait_until(double seconds, const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(seconds));
  // The condition is tested before the deadline, so one that already holds succeeds even with a
  // limit of zero seconds.
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv) {
  start(argv, {});
}

ChildProcess::ChildProcess(const std::string& dir, const std::string& name,
                           const std::string& program, const std::vector<std::string>& args,
                           const std::vector<std::string>& extra_env)
    : out_path_(dir + "/" + name + ".out"), err_path_(dir + "/" + name + ".err") {
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), args.begin(), args.end());
  if (!start(argv, extra_env)) throw std::runtime_error("cannot start " + program);
}

bool ChildProcess::start(std::vector<std::string> argv, const std::vector<std::string>& extra_env) {
  std::vector<char*> args = pointers_to(argv);

  std::vector<std::string> env_text;
  for (char** e = environ; *e != nullptr; ++e) env_text.emplace_back(*e);
  env_text.insert(env_text.end(), extra_env.begin(), extra_env.end());
  std::vector<char*> envp = pointers_to(env_text);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // With the one-argument constructor the paths are empty, no file action is added and the child
  // inherits the caller's descriptors.
  if (!out_path_.empty()) {
    posix_spawn_file_actions_addopen(&actions, 1, out_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, err_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
  }
  pid_t pid = -1;
  const int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return false;
  pid_ = pid;
  return true;
}

ChildProcess::~ChildProcess() {
  stop();
}

// WNOWAIT leaves an ended child uncollected, so wait() or stop() can still fetch its status. With
// WNOHANG, a zero si_pid means that it has not ended yet.
bool ChildProcess::running() const {
  siginfo_t info{};
  return pid_ > 0 &&
         waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == 0;
}

int ChildProcess::wait(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (pid_ > 0) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      // Once collected, the pid may be reused by the system, so it is forgotten here and a later
      // stop() signals nobody.
      pid_ = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // On a timeout pid_ is kept, so the program can still be awaited again or stopped.
    if (std::chrono::steady_clock::now() > deadline) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return -1;
}

int ChildProcess::stop(int signal) {
  if (pid_ <= 0) return -1;  // never the -1 that means every process
  kill(pid_, signal);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ChildProcess::output() const {
  return read_file(out_path_);
}
std::string ChildProcess::errors() const {
  return read_file(err_path_);
}

bool ChildProcess::wait_for_output(const std::string& text, int count, double seconds) const {
  return wait_until(seconds, [&] { return count_of(output(), text) >= count; });
}

bool ChildProcess::wait_for_errors(const std::string& text, double seconds) const {
  return wait_until(seconds, [&] { return count_of(errors(), text) >= 1; });
}

int count_of(const std::string& haystack, const std::string& text) {
  int count = 0;
  // The search resumes after each match, so overlapping ones are not counted: "aa" occurs once in
  // "aaa".
  for (std::size_t at = haystack.find(text); at != std::string::npos;
       at = haystack.find(text, at + text.size()))
    ++count;
  return count;
}

std::string scratch_directory() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/navchain_test_XXXXXX";
  // mkdtemp replaces the X characters in place, so `pattern` then holds the path of the new
  // directory.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
  return pattern;
}
