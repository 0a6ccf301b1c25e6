// The serial frame cutter: whatever bytes arrive, and wherever the reader
// sees a gap, it hands out only whole frames of '0'/'1', and every byte it
// takes is in a frame, in the partial frame or counted as dropped.
//
// Input: byte 0 picks the frame length (EGI, GPS or 1 to 16); then chunks,
// each a byte (bit 7: a gap before the chunk; bits 0-6: its length) and
// that many bytes of the line.
#include "fuzz_check.h"

#include "frame_cutter.h"
#include "frame_decoder.h"

#include <algorithm>

#include <cstdint>
#include <string>
#include <string_view>

namespace {

std::size_t frame_length_of(std::uint8_t selector) {
  if (selector == 0) return frames::kEgiFrameLength;
  if (selector == 1) return frames::kGpsFrameLength;
  return selector % 16 + 1;
}

bool is_bits(std::string_view text) {
  return text.find_first_not_of("01") == std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t length = frame_length_of(data[0]);
  frames::FrameCutter cutter(length);
  std::size_t fed = 0;
  std::size_t in_frames = 0;
  for (std::size_t at = 1; at < size;) {
    const std::uint8_t control = data[at++];
    const std::size_t chunk_size = std::min<std::size_t>(control & 0x7f, size - at);
    const std::string_view chunk(reinterpret_cast<const char*>(data) + at, chunk_size);
    at += chunk_size;
    if (control & 0x80) {
      cutter.drop_partial();
      FUZZ_CHECK(cutter.partial_size() == 0);
    }
    const std::size_t partial_before = cutter.partial_size();
    const auto frames = cutter.feed(chunk);
    fed += chunk.size();
    // A frame needs length bits in a row: what was pending and this chunk.
    FUZZ_CHECK(frames.size() <= (partial_before + chunk.size()) / length);
    for (const std::string& frame : frames) {
      FUZZ_CHECK(frame.size() == length);
      FUZZ_CHECK(is_bits(frame));
      in_frames += length;
    }
    FUZZ_CHECK(cutter.partial_size() < length);
    FUZZ_CHECK(fed == in_frames + cutter.partial_size() + cutter.dropped());
    // A chunk that ends in a stray byte leaves nothing pending.
    if (!chunk.empty() && chunk.back() != '0' && chunk.back() != '1') {
      FUZZ_CHECK(cutter.partial_size() == 0);
    }
  }
  return 0;
}
