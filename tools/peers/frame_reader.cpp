#include "frame_reader.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace frames {

namespace {

// A pseudo-terminal named by its own node (/dev/pts/N) is not opened again
// once it has ended: its number goes to the next terminal made, most likely
// another process's. A link to it (socat's link=) follows the line instead.
bool reopenable(const std::string& device) {
  struct stat named {};
  if (::lstat(device.c_str(), &named) != 0) return false;
  return S_ISLNK(named.st_mode) || device.rfind("/dev/pts/", 0) != 0;
}

}  // namespace

FrameReader::FrameReader(std::size_t frame_length, std::chrono::milliseconds idle_gap)
    : cutter_(frame_length), idle_gap_(idle_gap) {}

FrameReader::~FrameReader() {
  if (fd_ >= 0) ::close(fd_);
}

bool FrameReader::open(const std::string& device) {
  const int fd = ::open(device.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error_ = device + ": " + std::strerror(errno);
    return false;
  }
  termios tio{};
  if (::tcgetattr(fd, &tio) == 0) {
    ::cfmakeraw(&tio);
    if (::tcsetattr(fd, TCSANOW, &tio) != 0) {
      error_ = device + ": " + std::strerror(errno);
      ::close(fd);
      return false;
    }
  }
  if (fd_ >= 0) ::close(fd_);
  device_ = reopenable(device) ? device : std::string();
  fd_ = fd;
  error_.clear();
  cutter_.drop_partial();
  last_byte_ = std::chrono::steady_clock::now();
  return true;
}

std::vector<std::string> FrameReader::read_frames(std::chrono::milliseconds wait) {
  if (fd_ < 0) {
    const std::string ended = error_;
    if (device_.empty() || !open(device_)) {
      error_ = ended;
      ::poll(nullptr, 0, static_cast<int>(wait.count()));
      return {};
    }
  }
  const auto now = std::chrono::steady_clock::now();
  if (cutter_.partial_size() > 0) {
    const auto quiet_left =
        std::chrono::duration_cast<std::chrono::milliseconds>(last_byte_ + idle_gap_ - now);
    wait = std::max(std::chrono::milliseconds(0), std::min(wait, quiet_left));
  }
  pollfd pfd{fd_, POLLIN, 0};
  const int ready = ::poll(&pfd, 1, static_cast<int>(wait.count()));
  if (ready < 0) {
    if (errno != EINTR) close_line(std::strerror(errno));
    return {};
  }
  if (ready == 0) {
    if (std::chrono::steady_clock::now() - last_byte_ >= idle_gap_) cutter_.drop_partial();
    return {};
  }
  char buffer[4096];
  const ssize_t n = ::read(fd_, buffer, sizeof buffer);
  if (n > 0) {
    last_byte_ = std::chrono::steady_clock::now();
    return cutter_.feed(std::string_view(buffer, static_cast<std::size_t>(n)));
  }
  if (n < 0 && (errno == EAGAIN || errno == EINTR)) return {};
  // A pseudo-terminal whose other side has closed reads as EIO or end of file.
  close_line(n == 0 ? "end of file" : std::strerror(errno));
  return {};
}

void FrameReader::close_line(const std::string& why) {
  error_ = why;
  ::close(fd_);
  fd_ = -1;
}

}  // namespace frames
