/*
 * Spawns a program with its standard output and error redirected to two files, then follows it by
 * polling. The constructor builds the argument and environment arrays and spawns the child; the
 * waiting methods reread a whole output file on each poll and count matches in it. The process id
 * ties the rest together: it is positive while there is a child to signal or reap, and -1 once
 * stop() has reaped it.
 */
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace {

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
  // The condition is tested before the deadline, so it runs at least once even when seconds is 0.
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

}  // namespace

ChildProcess::ChildProcess(const std::string& dir, const std::string& name,
                           const std::string& program, const std::vector<std::string>& args,
                           const std::vector<std::string>& extra_env)
    : out_path_(dir + "/" + name + ".out"), err_path_(dir + "/" + name + ".err") {
  std::vector<std::string> argv_text{program};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers refer into argv_text, so that vector must not change until the spawn call has
  // returned.
  for (auto& arg : argv_text) argv.push_back(arg.data());
  argv.push_back(nullptr);

  std::vector<std::string> env_text;
  for (char** e = environ; *e != nullptr; ++e) env_text.emplace_back(*e);
  env_text.insert(env_text.end(), extra_env.begin(), extra_env.end());
  std::vector<char*> envp;
  for (auto& entry : env_text) envp.push_back(entry.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out_path_.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err_path_.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // posix_spawn takes program as a path without searching PATH, and returns an error number
  // instead of setting errno.
  const int failed =
      posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) throw std::runtime_error("cannot start " + program);
}

ChildProcess::~ChildProcess() { stop(); }

void ChildProcess::stop(int signal) {
  // Makes a second stop(), such as the destructor's after an explicit one, do nothing; kill() with
  // -1 would signal every process it may.
  if (pid_ <= 0) return;
  kill(pid_, signal);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
}

bool ChildProcess::running() const {
  siginfo_t info{};
  // WNOWAIT leaves an ended child unreaped, so stop() can still wait for it. With WNOHANG, si_pid
  // stays 0 while the child runs.
  return pid_ > 0 && waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == 0;
}

std::string ChildProcess::output() const { return read_file(out_path_); }
std::string ChildProcess::errors() const { return read_file(err_path_); }

bool ChildProcess::wait_for_output(const std::string& text, int count, double seconds) const {
  return wait_until(seconds, [&] { return count_of(output(), text) >= count; });
}

bool ChildProcess::wait_for_errors(const std::string& text, double seconds) const {
  return wait_until(seconds, [&] { return count_of(errors(), text) >= 1; });
}

int count_of(const std::string& haystack, const std::string& text) {
  int count = 0;
  // Resumes after the whole match, so overlaps are not counted: "aa" occurs once in "aaa".
  for (std::size_t at = haystack.find(text); at != std::string::npos;
       at = haystack.find(text, at + text.size()))
    ++count;
  return count;
}

std::string scratch_directory() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/navpanel_e2e_XXXXXX";
  // mkdtemp replaces the X characters in place, so pattern then holds the real path.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
  return pattern;
}
