/*
 * Checks that a FrameCutter turns a stream arriving in arbitrary pieces back into 8-character
 * frames. Each test feeds text, compares the frames returned, then reads the counts of characters
 * held back and discarded. A cutter keeps state between feeds, so each case starts with a new one.
 */
#include "frame_cutter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using frames::FrameCutter;

// Three distinguishable frames of 8 characters, back to back.
const std::vector<std::string> kFrames = {"00000001", "00000010", "00000011"};

std::string stream() {
  std::string s;
  for (const auto& f : kFrames) s += f;
  return s;
}

TEST(FrameCutter, CutsTheStreamWhateverTheChunkSizes) {
  // Sizes 3 and 7 split frames, 9 straddles a boundary, and 24 delivers the whole stream at once.
  for (std::size_t chunk : {1u, 3u, 7u, 8u, 9u, 24u}) {
    FrameCutter cutter(8);
    std::vector<std::string> out;
    const std::string s = stream();
    for (std::size_t i = 0; i < s.size(); i += chunk) {
      for (auto& f : cutter.feed(std::string_view(s).substr(i, chunk))) out.push_back(f);
    }
    EXPECT_EQ(out, kFrames) << "chunks of " << chunk;
    EXPECT_EQ(cutter.partial_size(), 0u);
    EXPECT_EQ(cutter.dropped(), 0u);
  }
}

TEST(FrameCutter, DroppingAPartialFrameBringsTheStreamBackInStep) {
  FrameCutter cutter(8);
  // The reader came in during the first frame: only its tail arrived.
  EXPECT_TRUE(cutter.feed("00001").empty());
  cutter.drop_partial();
  EXPECT_EQ(cutter.feed(kFrames[1]), std::vector<std::string>{kFrames[1]});
  EXPECT_EQ(cutter.dropped(), 5u);
}

TEST(FrameCutter, AStrayByteDropsThePartialFrameBeforeIt) {
  FrameCutter cutter(8);
  // Four digits and the line feed are discarded, five in all; the next 8 characters make a frame
  // and the last two wait.
  const auto out = cutter.feed("0101\n" + kFrames[2] + "01");
  EXPECT_EQ(out, std::vector<std::string>{kFrames[2]});
  EXPECT_EQ(cutter.dropped(), 5u);
  EXPECT_EQ(cutter.partial_size(), 2u);
}

}  // namespace
