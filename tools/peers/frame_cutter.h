// Cuts the byte stream of one serial line into frames of a fixed length.
//
// The frames carry no header or separator, so the cutter relies on the line
// going quiet between frames: the reader calls drop_partial() at such a gap,
// which brings a stream that started in the middle of a frame back in step.
// A byte other than '0' or '1' cannot belong to a frame; it is dropped with
// the partial frame before it.
#ifndef FRAME_CUTTER_H
#define FRAME_CUTTER_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace frames {

class FrameCutter {
 public:
  explicit FrameCutter(std::size_t frame_length);

  // Appends the bytes and returns the frames they complete, oldest first.
  std::vector<std::string> feed(std::string_view bytes);

  // Drops the characters of a frame not yet complete.
  void drop_partial();

  std::size_t partial_size() const { return partial_.size(); }
  // Bytes dropped so far, partial frames and stray bytes alike.
  std::size_t dropped() const { return dropped_; }

 private:
  std::size_t frame_length_;
  std::string partial_;
  std::size_t dropped_ = 0;
};

}  // namespace frames

#endif
