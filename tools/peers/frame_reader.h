// Reads the frames of one serial line from the far end of its terminal.
#ifndef FRAME_READER_H
#define FRAME_READER_H

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "frame_cutter.h"

namespace frames {

class FrameReader {
 public:
  // A partial frame is dropped once the line has been quiet for idle_gap:
  // the sender writes each frame at once, so a frame never pauses inside.
  FrameReader(std::size_t frame_length, std::chrono::milliseconds idle_gap);
  ~FrameReader();
  FrameReader(const FrameReader&) = delete;
  FrameReader& operator=(const FrameReader&) = delete;

  // Opens the terminal device read-only and puts it in raw mode. On failure
  // returns false and error() tells why.
  bool open(const std::string& device);

  // Waits at most `wait` for bytes and returns the frames completed. A line
  // that has reached its end (the other end gone) or failed is closed; each
  // later call opens the device of the same name again, or when it cannot,
  // waits `wait` and returns nothing. So a line whose far end comes back (a
  // restarted simulator or socat with the same link) is read again. A
  // pseudo-terminal opened by its own /dev/pts name stays closed: that name
  // goes to the next terminal made.
  std::vector<std::string> read_frames(std::chrono::milliseconds wait);

  // Closed since the line ended, until it has been opened again; error()
  // tells why it ended.
  bool closed() const { return fd_ < 0; }
  const std::string& error() const { return error_; }
  std::size_t bytes_dropped() const { return cutter_.dropped(); }

 private:
  void close_line(const std::string& why);

  FrameCutter cutter_;
  std::chrono::milliseconds idle_gap_;
  std::chrono::steady_clock::time_point last_byte_;
  std::string device_;  // the name opened again after an end; "" when none is
  int fd_ = -1;
  std::string error_;
};

}  // namespace frames

#endif
