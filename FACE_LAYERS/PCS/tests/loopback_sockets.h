// Real TCP sockets on 127.0.0.1 for the link-helper tests.
#ifndef LOOPBACK_SOCKETS_H
#define LOOPBACK_SOCKETS_H

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace loopback {

inline sockaddr_in address(std::uint16_t port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(port);
  return a;
}

inline std::uint16_t bound_port(int fd) {
  sockaddr_in a{};
  socklen_t length = sizeof(a);
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length) != 0)
    throw std::runtime_error("getsockname");
  return ntohs(a.sin_port);
}

// A port that was free a moment ago: bound to port 0 and released again.
inline std::uint16_t free_port() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  const sockaddr_in any = address(0);
  if (fd < 0 || bind(fd, reinterpret_cast<const sockaddr*>(&any), sizeof(any)) != 0)
    throw std::runtime_error("bind");
  const std::uint16_t port = bound_port(fd);
  close(fd);
  return port;
}

// A free even port of the ephemeral range. The kernel picks even source
// ports for outgoing connections first (and odd ones for bind to port 0),
// so an even port is where a client may meet itself.
inline std::uint16_t free_even_port() {
  for (;;) {
    const std::uint16_t candidate = static_cast<std::uint16_t>(free_port() & ~1u);
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in at = address(candidate);
    const bool free = bind(fd, reinterpret_cast<const sockaddr*>(&at), sizeof(at)) == 0;
    close(fd);
    if (free) return candidate;
  }
}

// A connected pair on an ephemeral port; both ends are closed on destruction
// unless a test has taken one over (set to -1).
struct Pair {
  int server = -1;
  int client = -1;

  Pair() {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in any = address(0);
    if (listener < 0 || bind(listener, reinterpret_cast<const sockaddr*>(&any), sizeof(any)) != 0 ||
        listen(listener, 1) != 0)
      throw std::runtime_error("listen");
    const sockaddr_in to = address(bound_port(listener));
    client = socket(AF_INET, SOCK_STREAM, 0);
    if (connect(client, reinterpret_cast<const sockaddr*>(&to), sizeof(to)) != 0)
      throw std::runtime_error("connect");
    server = accept(listener, nullptr, nullptr);
    close(listener);
    if (server < 0) throw std::runtime_error("accept");
  }
  ~Pair() {
    if (server >= 0) close(server);
    if (client >= 0) close(client);
  }
  Pair(const Pair&) = delete;
  Pair& operator=(const Pair&) = delete;

  void close_server() {
    close(server);
    server = -1;
  }
  // Closes the server end with a reset instead of an orderly shutdown.
  void reset_server() {
    const linger abort_on_close{1, 0};
    setsockopt(server, SOL_SOCKET, SO_LINGER, &abort_on_close, sizeof(abort_on_close));
    close_server();
  }
};

inline bool is_nonblocking(int fd) {
  return (fcntl(fd, F_GETFL) & O_NONBLOCK) != 0;
}

inline int open_descriptor_count() {
  int count = 0;
  if (DIR* dir = opendir("/proc/self/fd")) {
    while (readdir(dir) != nullptr) ++count;
    closedir(dir);
  }
  return count;
}

inline std::vector<unsigned char> read_exactly(int fd, std::size_t size) {
  std::vector<unsigned char> bytes(size);
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = recv(fd, bytes.data() + got, size - got, 0);
    if (n <= 0) throw std::runtime_error("short read");
    got += static_cast<std::size_t>(n);
  }
  return bytes;
}

}  // namespace loopback

#endif
