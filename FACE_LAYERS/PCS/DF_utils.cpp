#include "DF_utils.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace FACE {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr int kBacklog = 5;
// Sends never raise SIGPIPE: a peer that has gone away is reported as a
// failed transfer instead of ending the process.
constexpr int kSendFlags = MSG_DONTROUTE | MSG_NOSIGNAL;
constexpr int kRecvFlags = MSG_DONTROUTE;

sockaddr_in ipv4_address(in_addr address, std::int32_t port) {
  sockaddr_in result;
  std::memset(&result, 0, sizeof(result));
  result.sin_family = AF_INET;
  result.sin_addr = address;
  result.sin_port = htons(static_cast<std::uint16_t>(port));
  return result;
}

// True when a connection's two ends are one and the same socket. Connecting
// to a local port inside the ephemeral range where nothing listens can end
// that way (TCP's simultaneous open): the kernel may pick the port itself as
// the client's source port.
bool connected_to_itself(int socket) {
  sockaddr_in local{};
  sockaddr_in peer{};
  socklen_t local_length = sizeof(local);
  socklen_t peer_length = sizeof(peer);
  if (getsockname(socket, reinterpret_cast<sockaddr*>(&local), &local_length) != 0 ||
      getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &peer_length) != 0)
    return false;
  return local.sin_port == peer.sin_port && local.sin_addr.s_addr == peer.sin_addr.s_addr;
}

// Closes a socket that met itself with a reset. An orderly close would leave
// a TIME-WAIT entry on the server's port for a minute, and the server could
// not bind there meanwhile.
void close_without_time_wait(int socket) {
  const linger reset_on_close{1, 0};
  setsockopt(socket, SOL_SOCKET, SO_LINGER, &reset_on_close, sizeof(reset_on_close));
  close(socket);
}

// A server can bind its port while an earlier connection on it lingers in
// TIME-WAIT only when both that connection's socket and the new one allow it.
void set_reuse_address(int socket) {
  const int reuse = 1;
  setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof(reuse));
}

// Code of a failed non-blocking transfer.
RETURN_CODE_TYPE nonblocking_failure(int error) {
  return (error == EAGAIN || error == EWOULDBLOCK) ? PERMISSION_DENIED : ADDR_IN_USE;
}

// Adds or clears O_NONBLOCK on the descriptor, printing failures under the
// given prefix.
void set_nonblocking(std::int32_t socket, bool nonblocking, const char* failure_prefix) {
  const int flags = fcntl(socket, F_GETFL);
  if (flags < 0) {
    std::perror(failure_prefix);
    return;
  }
  const int wanted = nonblocking ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK);
  if (fcntl(socket, F_SETFL, wanted) < 0) std::perror(failure_prefix);
}

// One send or receive of the whole record with the descriptor switched to
// non-blocking for the call; the descriptor is blocking when this returns.
enum class Direction { send, receive };

template <typename Transfer>
void nonblocking_transfer(std::int32_t socket, std::size_t size, Direction direction,
                          Transfer transfer, RETURN_CODE_TYPE& rc) {
  set_nonblocking(socket, true, "DF=>Socket to non blocking...");
  const ssize_t n = transfer();
  if (n < 0) {
    rc = nonblocking_failure(errno);
    std::perror("ahhh");
  } else if (n == 0 && direction == Direction::receive) {
    rc = ADDR_IN_USE;  // the peer closed the connection
    std::perror("ahhh");
  } else {
    rc = static_cast<std::size_t>(n) == size ? NO_ERROR : DATA_BUFFER_TOO_SMALL;
  }
  set_nonblocking(socket, false, "DF=>Socket to blocking...");
}

template <typename Record>
void nonblocking_send(std::int32_t socket, const Record& record, RETURN_CODE_TYPE& rc) {
  nonblocking_transfer(
      socket, sizeof(Record), Direction::send,
      [&] { return send(socket, &record, sizeof(Record), kSendFlags); }, rc);
}

template <typename Record>
void nonblocking_recv(std::int32_t socket, Record* record, RETURN_CODE_TYPE& rc) {
  nonblocking_transfer(
      socket, sizeof(Record), Direction::receive,
      [&] { return recv(socket, record, sizeof(Record), kRecvFlags); }, rc);
}

}  // namespace

void connect_SERVER(std::int32_t& socket_out, std::int32_t port, RETURN_CODE_TYPE& rc) {
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  if (listener < 0) {
    std::perror("Errore nell'apertura del socket");
    rc = INVALID_PARAM;
    return;
  }
  // Only local clients: the display always connects to the loopback address.
  in_addr loopback;
  loopback.s_addr = htonl(INADDR_LOOPBACK);
  const sockaddr_in address = ipv4_address(loopback, port);

  set_reuse_address(listener);
  if (bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) < 0) {
    std::perror("Errore nel binding");
    close(listener);
    rc = CONNECTION_CLOSED;
    return;
  }
  listen(listener, kBacklog);
  const int accepted = accept(listener, nullptr, nullptr);
  if (accepted < 0) {
    std::perror("Errore nell'accettazione");
    close(listener);
    rc = CONNECTION_CLOSED;
    return;
  }
  close(listener);
  socket_out = accepted;
  rc = NO_ERROR;
}

void connect_CLIENT(std::int32_t& socket_out, std::int32_t port, RETURN_CODE_TYPE& rc) {
  const int client = ::socket(AF_INET, SOCK_STREAM, 0);
  if (client < 0) {
    std::perror("Errore nell'apertura del socket");
    rc = INVALID_PARAM;
    return;
  }
  const hostent* host = gethostbyname(kLoopback);
  if (host == nullptr || host->h_addr_list[0] == nullptr) {
    close(client);
    std::perror("Errore nell'apertura del socket");
    rc = INVALID_PARAM;
    return;
  }
  in_addr peer;
  std::memcpy(&peer, host->h_addr_list[0], sizeof(peer));
  const sockaddr_in address = ipv4_address(peer, port);
  // Should this socket end up bound to the server's port (by meeting itself),
  // whatever it leaves there does not keep the server from binding.
  set_reuse_address(client);
  if (connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
    std::perror("Errore nella connessione");
    close(client);
    rc = CONNECTION_CLOSED;
    return;
  }
  if (connected_to_itself(client)) {
    errno = ECONNREFUSED;  // nobody listens on the port
    std::perror("Errore nella connessione");
    close_without_time_wait(client);
    rc = CONNECTION_CLOSED;
    return;
  }
  socket_out = client;
  rc = NO_ERROR;
}

void send_msg(std::int32_t socket, DF2navpanel_message_s msg, RETURN_CODE_TYPE& rc) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(&msg);
  std::size_t sent = 0;
  while (sent < sizeof(msg)) {
    const ssize_t n = send(socket, bytes + sent, sizeof(msg) - sent, kSendFlags);
    if (n < 0) {
      rc = ADDR_IN_USE;
      std::perror("ahhh");
      return;
    }
    if (n == 0) break;
    sent += static_cast<std::size_t>(n);
  }
  rc = sent == sizeof(msg) ? NO_ERROR : DATA_BUFFER_TOO_SMALL;
}

void recv_msg(std::int32_t socket, DF2navpanel_message_s* msg, RETURN_CODE_TYPE& rc) {
  // Received aside: a failure leaves the caller's record as it was, and a
  // record cut short hands over the bytes that arrived.
  unsigned char scratch[sizeof(*msg)];
  std::size_t received = 0;
  while (received < sizeof(scratch)) {
    const ssize_t n = recv(socket, scratch + received, sizeof(scratch) - received, kRecvFlags);
    if (n < 0) {
      rc = (errno == ECONNRESET || errno == ETIMEDOUT) ? CONNECTION_CLOSED : ADDR_IN_USE;
      std::perror("ahhh");
      return;
    }
    if (n == 0) break;  // the peer closed the connection
    received += static_cast<std::size_t>(n);
  }
  if (received == 0) {
    rc = ADDR_IN_USE;
    std::perror("ahhh");
    return;
  }
  std::memcpy(msg, scratch, received);
  rc = received == sizeof(scratch) ? NO_ERROR : DATA_BUFFER_TOO_SMALL;
}

void send_HM_msg(std::int32_t socket, HM_APP_s msg, RETURN_CODE_TYPE& rc) {
  nonblocking_send(socket, msg, rc);
}

void recv_HM_msg(std::int32_t socket, HM_APP_s* msg, RETURN_CODE_TYPE& rc) {
  nonblocking_recv(socket, msg, rc);
}

void send_kill_msg(std::int32_t socket, HM_KILL_s msg, RETURN_CODE_TYPE& rc) {
  nonblocking_send(socket, msg, rc);
}

void recv_kill_msg(std::int32_t socket, HM_KILL_s* msg, RETURN_CODE_TYPE& rc) {
  nonblocking_recv(socket, msg, rc);
}

void close_connection(std::int32_t socket, RETURN_CODE_TYPE& rc) {
  rc = close(socket) == 0 ? NO_ERROR : INVALID_CONFIG;
}

}  // namespace FACE
