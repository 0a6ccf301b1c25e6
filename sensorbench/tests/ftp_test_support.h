// Loopback sockets, scratch directories and reply reading for the FTP client
// tests.
#ifndef SENSORBENCH_FTP_TEST_SUPPORT_H
#define SENSORBENCH_FTP_TEST_SUPPORT_H

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "ftp_client.h"

namespace ftp_test {

inline sockaddr_in address(const char* ip, std::uint16_t port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  inet_pton(AF_INET, ip, &a.sin_addr);
  a.sin_port = htons(port);
  return a;
}

// True when fd becomes readable within timeout_ms.
inline bool readable(int fd, int timeout_ms) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, timeout_ms) == 1;
}

// A listening socket on ip and port (0: a free one); closed on destruction.
struct Listener {
  int fd = -1;
  std::uint16_t port = 0;

  explicit Listener(const char* ip = "127.0.0.1", std::uint16_t wanted = 0) {
    fd = socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    const sockaddr_in at = address(ip, wanted);
    if (bind(fd, reinterpret_cast<const sockaddr*>(&at), sizeof at) != 0 || listen(fd, 4) != 0) {
      close(fd);
      fd = -1;
      return;
    }
    sockaddr_in bound{};
    socklen_t length = sizeof bound;
    getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length);
    port = ntohs(bound.sin_port);
  }
  ~Listener() {
    if (fd >= 0) close(fd);
  }
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

  // The next connection, or -1 when none comes within timeout_ms.
  int accept_within(int timeout_ms) const {
    return readable(fd, timeout_ms) ? accept(fd, nullptr, nullptr) : -1;
  }
};

// The code of the last complete final (not 1xx) reply line of text, or ""
// when there is none.
inline std::string final_reply_code(const std::string& text) {
  std::string code;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    const char* line = text.c_str() + start;
    if (end - start > 3 && line[0] >= '2' && line[0] <= '5' &&
        std::isdigit(static_cast<unsigned char>(line[1])) &&
        std::isdigit(static_cast<unsigned char>(line[2])) && line[3] == ' ')
      code.assign(line, 3);
  }
  return code;
}

// Reads control replies until a final reply has arrived or timeout_ms has
// passed; one read can carry several replies. Returns all that was read.
inline std::string read_final_reply(int control, int timeout_ms = 10000) {
  std::string text;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (final_reply_code(text).empty()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          deadline - std::chrono::steady_clock::now())
                          .count();
    if (left <= 0 || !readable(control, static_cast<int>(left))) break;
    char buffer[1024];
    if (read_response(control, buffer, sizeof buffer) <= 0) break;
    text += buffer;
  }
  return text;
}

inline int open_descriptor_count() {
  int count = 0;
  if (DIR* dir = opendir("/proc/self/fd")) {
    while (readdir(dir) != nullptr) ++count;
    closedir(dir);
  }
  return count;
}

// A fresh directory under the temporary directory, removed with its content
// on destruction.
struct ScratchDir {
  std::filesystem::path path;

  ScratchDir() {
    std::string name = (std::filesystem::temp_directory_path() / "ftp_test_XXXXXX").string();
    path = mkdtemp(&name[0]);
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
};

// Makes the directory the working directory for the object's lifetime.
struct WorkingDirectory {
  std::filesystem::path previous = std::filesystem::current_path();
  explicit WorkingDirectory(const std::filesystem::path& dir) {
    std::filesystem::current_path(dir);
  }
  ~WorkingDirectory() { std::filesystem::current_path(previous); }
};

inline std::string random_bytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string bytes(size, '\0');
  for (char& b : bytes) b = static_cast<char>(byte(random));
  return bytes;
}

inline void write_file(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace ftp_test

#endif
