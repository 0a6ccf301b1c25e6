#include "frame_cutter.h"

namespace frames {

FrameCutter::FrameCutter(std::size_t frame_length) : frame_length_(frame_length) {
  partial_.reserve(frame_length_);
}

std::vector<std::string> FrameCutter::feed(std::string_view bytes) {
  std::vector<std::string> frames;
  for (char c : bytes) {
    if (c != '0' && c != '1') {
      drop_partial();
      ++dropped_;
      continue;
    }
    partial_.push_back(c);
    if (partial_.size() == frame_length_) {
      frames.push_back(partial_);
      partial_.clear();
    }
  }
  return frames;
}

void FrameCutter::drop_partial() {
  dropped_ += partial_.size();
  partial_.clear();
}

}  // namespace frames
