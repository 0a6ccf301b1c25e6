#include "ftp_client.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Every command line, reply and data chunk goes through a buffer of this
// size; a read takes at most one byte less, so the text stays terminated.
constexpr std::size_t kBufferSize = 1024;

// One send of the bytes; its result is not examined. A peer that has gone
// away gives an error return instead of killing the process with SIGPIPE.
void send_once(int fd, const char* bytes, std::size_t length) {
  const ssize_t sent = send(fd, bytes, length, MSG_NOSIGNAL);
  static_cast<void>(sent);
}

// Where a reply stands while it is read line by line: the first four
// characters of the line being read and the code of the reply's first line.
// A reply ends with its first line unless that line begins with a code and
// '-'; then it ends with the line that begins with the same code and a space.
class ReplyEnd {
 public:
  // Takes the next received character; true when it ends the reply.
  bool take(char c) {
    if (head_length_ < sizeof head_) head_[head_length_++] = c;
    if (c != '\n') return false;
    const bool ends = first_line_ ? !opens_multiline() : closes_multiline();
    if (first_line_) memcpy(code_, head_, sizeof code_);
    first_line_ = false;
    head_length_ = 0;
    return ends;
  }

 private:
  bool has_code() const {
    return head_length_ == sizeof head_ && isdigit(static_cast<unsigned char>(head_[0])) &&
           isdigit(static_cast<unsigned char>(head_[1])) &&
           isdigit(static_cast<unsigned char>(head_[2]));
  }
  bool opens_multiline() const { return has_code() && head_[3] == '-'; }
  bool closes_multiline() const {
    return has_code() && head_[3] == ' ' && memcmp(head_, code_, sizeof code_) == 0;
  }

  char head_[4] = {};
  std::size_t head_length_ = 0;
  char code_[3] = {};
  bool first_line_ = true;
};

[[noreturn]] void fail(const char* message, int fd) {
  perror(message);
  if (fd >= 0) close(fd);
  exit(1);
}

// The data port of a "227 ... (h1,h2,h3,h4,p1,p2)" reply: the text splits
// at every '(' and ',' into the text before the parenthesis, four host
// numbers and p1, p2 (atoi stops at the first non-digit, so "2).\r\n" is 2).
// The reply is split in place. False when it has fewer than seven fields.
bool passive_port(char* reply, int& port) {
  constexpr int kFields = 7;
  const char* field[kFields] = {};
  char* rest = nullptr;
  int count = 0;
  for (char* each = strtok_r(reply, "(,", &rest); each != nullptr && count < kFields;
       each = strtok_r(nullptr, "(,", &rest))
    field[count++] = each;
  if (count < kFields) return false;
  const auto p1 = static_cast<unsigned>(atoi(field[5]));
  const auto p2 = static_cast<unsigned>(atoi(field[6]));
  port = static_cast<int>((p1 << 8) | p2);
  return true;
}

// The last line of a reply, where a multi-line reply puts its code again and
// a PASV reply its numbers.
char* last_line(char* reply) {
  std::size_t start = strlen(reply);
  while (start > 0 && (reply[start - 1] == '\n' || reply[start - 1] == '\r')) --start;
  while (start > 0 && reply[start - 1] != '\n') --start;
  return reply + start;
}

// The address of the control connection's peer with the given port. Where
// the server is local this is the loopback address.
bool peer_address(int control, int port, sockaddr_in& address) {
  socklen_t length = sizeof address;
  if (getpeername(control, reinterpret_cast<sockaddr*>(&address), &length) != 0) return false;
  if (address.sin_family != AF_INET) {
    errno = EAFNOSUPPORT;
    return false;
  }
  address.sin_port = htons(static_cast<std::uint16_t>(port & 0xFFFF));
  return true;
}

// Opens the data connection, sends "<verb>" or "<verb> <name>" and prints
// the control reply. Returns the data socket when the server has begun the
// transfer (a 1xx reply). A refusal (550 for a missing file, 425, 530, ...)
// returns -1 with the data socket closed: the server sends nothing on it
// and may keep it open, so reading it would wait for ever, and a local file
// opened for the transfer would be emptied for nothing.
int begin_transfer(int control, const char* verb, const char* name = nullptr) {
  const int data = open_data_connection(control);
  if (data < 0) return -1;
  char buffer[kBufferSize];
  if (name == nullptr)
    snprintf(buffer, sizeof buffer, "%s", verb);
  else
    snprintf(buffer, sizeof buffer, "%s %s", verb, name);
  send_command(control, buffer);
  read_reply(control, buffer, sizeof buffer);
  printf("%s", buffer);
  if (buffer[0] != '1') {
    close(data);
    return -1;
  }
  return data;
}

}  // namespace

int connect_to_server(const char* host, int port) {
  const int control = socket(AF_INET, SOCK_STREAM, 0);
  if (control < 0) fail("ERROR opening socket", -1);
  const hostent* server = gethostbyname(host);
  if (server == nullptr || server->h_addr_list[0] == nullptr) {
    fprintf(stderr, "ERROR, no such host\n");
    exit(1);
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  memcpy(&address.sin_addr, server->h_addr_list[0], sizeof address.sin_addr);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  if (connect(control, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    fail("ERROR connecting", control);
  return control;
}

void send_command(int control, const char* command) {
  // A command longer than 1021 characters is cut there, so that the line
  // stays within 1023 characters and keeps its "\r\n": a line without its
  // end would leave the server waiting for the rest, and the client for the
  // reply.
  constexpr int kLongestCommand = static_cast<int>(kBufferSize) - 3;
  char line[kBufferSize];
  snprintf(line, sizeof line, "%.*s\r\n", kLongestCommand, command);
  send_once(control, line, strlen(line));
}

ssize_t read_response(int fd, char* buffer, unsigned long length) {
  memset(buffer, 0, length);
  return read(fd, buffer, length > 0 ? length - 1 : 0);
}

ssize_t read_reply(int control, char* buffer, unsigned long length) {
  memset(buffer, 0, length);
  const std::size_t room = length > 0 ? length - 1 : 0;
  ReplyEnd end;
  std::size_t total = 0;
  for (;;) {
    // The bytes are looked at before they are taken, so that no more than
    // this reply leaves the stream: what follows it stays for the next read.
    char chunk[kBufferSize];
    const ssize_t seen = recv(control, chunk, sizeof chunk, MSG_PEEK);
    if (seen < 0 && errno == EINTR) continue;
    if (seen <= 0) return total > 0 ? static_cast<ssize_t>(total) : seen;
    std::size_t take = 0;
    bool ended = false;
    while (take < static_cast<std::size_t>(seen) && !ended) ended = end.take(chunk[take++]);
    // The bytes looked at are waiting, so this takes them all.
    const ssize_t taken = recv(control, chunk, take, 0);
    if (taken <= 0) return total > 0 ? static_cast<ssize_t>(total) : taken;
    if (total < room) memcpy(buffer + total, chunk, std::min(take, room - total));
    total += take;
    if (ended) return static_cast<ssize_t>(total);
  }
}

int open_data_connection(int control) {
  send_command(control, "PASV");
  char reply[kBufferSize];
  read_reply(control, reply, sizeof reply);
  printf("PASV response: %s", reply);
  int port = 0;
  if (!passive_port(last_line(reply), port)) {
    fprintf(stderr, "ERROR, malformed PASV response\n");
    return -1;
  }
  const int data = socket(AF_INET, SOCK_STREAM, 0);
  if (data < 0) fail("ERROR opening data socket", -1);
  printf("Response PORT: %d", port);
  sockaddr_in address{};
  if (!peer_address(control, port, address) ||
      connect(data, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    fail("ERROR connecting to data socket", data);
  return data;
}

void list_files(int control) {
  const int data = begin_transfer(control, "LIST");
  if (data < 0) return;
  char buffer[kBufferSize];
  while (read_response(data, buffer, sizeof buffer) > 0) printf("%s", buffer);
  close(data);
}

void retrieve_file(int control, const char* name) {
  const int data = begin_transfer(control, "RETR", name);
  if (data < 0) return;
  FILE* file = fopen(name, "wb");
  if (file == nullptr) {
    perror("ERROR opening file");
    close(data);
    return;
  }
  char buffer[kBufferSize];
  ssize_t received;
  while ((received = read_response(data, buffer, sizeof buffer)) > 0)
    fwrite(buffer, 1, static_cast<std::size_t>(received), file);
  fclose(file);
  close(data);
}

void store_file(int control, const char* name) {
  // The file is opened and its first chunk read before anything is sent: a
  // STOR would replace the server's file even if nothing then came.
  FILE* file = fopen(name, "rb");
  char buffer[kBufferSize];
  std::size_t got = 0;
  if (file != nullptr) got = fread(buffer, 1, kBufferSize - 1, file);
  if (file == nullptr || ferror(file)) {
    perror("ERROR opening file");
    if (file != nullptr) fclose(file);
    return;
  }
  const int data = begin_transfer(control, "STOR", name);
  if (data >= 0) {
    for (; got > 0; got = fread(buffer, 1, kBufferSize - 1, file)) send_once(data, buffer, got);
    close(data);
  }
  fclose(file);
}
