// What /proc tells of a running process: its resident memory and its open
// sockets, the figures a long run must keep flat.
#ifndef PROCESS_STATUS_H
#define PROCESS_STATUS_H

#include <sys/types.h>

#include <filesystem>
#include <fstream>
#include <string>

// Resident set size in kB (VmRSS), -1 when the process is gone.
inline long resident_kb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string field;
  while (status >> field) {
    if (field == "VmRSS:") {
      long kb = -1;
      status >> kb;
      return kb;
    }
  }
  return -1;
}

// Number of open sockets, -1 when the process is gone. (Other descriptors
// come and go with the toolkit's worker threads.)
inline int open_sockets(pid_t pid) {
  std::error_code error;
  std::filesystem::directory_iterator fds("/proc/" + std::to_string(pid) + "/fd", error);
  if (error) return -1;
  int count = 0;
  for (auto it = begin(fds); it != end(fds); it.increment(error)) {
    const std::string target = std::filesystem::read_symlink(it->path(), error).string();
    if (target.rfind("socket:", 0) == 0) ++count;
  }
  return count;
}

#endif
