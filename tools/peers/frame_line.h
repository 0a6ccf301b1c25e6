// One serial line read on its own thread: frames are cut, decoded, and the
// latest reading kept for the feeder to pick up. A frame the decoder refuses
// (a garbled one, or one with a value that is no finite number) is counted
// and goes no further. A line that ends is opened again, by its name, for as
// long as the line runs.
#ifndef FRAME_LINE_H
#define FRAME_LINE_H

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "frame_reader.h"

namespace frames {

template <typename Reading>
class FrameLine {
 public:
  using Clock = std::chrono::steady_clock;
  using Decoder = std::optional<Reading> (*)(std::string_view);

  // What the line has delivered so far.
  struct Snapshot {
    std::uint64_t frames = 0;      // frames decoded; also the latest one's number
    std::uint64_t bad_frames = 0;  // whole frames the decoder refused
    std::optional<Reading> first;
    std::optional<Reading> latest;
    Clock::time_point latest_at{};
    bool closed = false;  // the line has ended and is not open again; error tells why
    std::string error;
  };

  FrameLine(std::size_t frame_length, Decoder decode)
      : reader_(frame_length, kIdleGap), decode_(decode) {}
  ~FrameLine() { stop(); }
  FrameLine(const FrameLine&) = delete;
  FrameLine& operator=(const FrameLine&) = delete;

  bool open(const std::string& device) { return reader_.open(device); }
  const std::string& open_error() const { return reader_.error(); }

  void start() {
    thread_ = std::thread([this] { run(); });
  }
  void stop() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
  }

  Snapshot snapshot() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return state_;
  }

 private:
  // The simulator writes a frame every 15 ms in one go; a quiet spell this
  // long can only fall between frames.
  static constexpr std::chrono::milliseconds kIdleGap{8};
  static constexpr std::chrono::milliseconds kPoll{50};

  void run() {
    while (!stopping_) {
      const auto frames = reader_.read_frames(kPoll);
      std::lock_guard<std::mutex> lock(mutex_);
      for (const auto& frame : frames) {
        const auto reading = decode_(frame);
        if (!reading) {
          ++state_.bad_frames;
          continue;
        }
        ++state_.frames;
        if (!state_.first) state_.first = reading;
        state_.latest = reading;
        state_.latest_at = Clock::now();
      }
      state_.closed = reader_.closed();
      state_.error = reader_.error();
    }
  }

  FrameReader reader_;
  Decoder decode_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
  mutable std::mutex mutex_;
  Snapshot state_;
};

}  // namespace frames

#endif
