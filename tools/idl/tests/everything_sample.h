// The sample of the generator's own IDL that its tests use: every member
// kind, most at an extreme of its range.
#ifndef TOOLS_IDL_TESTS_EVERYTHING_SAMPLE_H
#define TOOLS_IDL_TESTS_EVERYTHING_SAMPLE_H

#include "sampleC.h"

#include <cstdint>
#include <limits>

inline Sample::Everything everything() {
  Sample::Everything s{};
  s.flag = true;
  s.byte_value = 0xFE;
  s.letter = 'q';
  s.s16 = std::numeric_limits<int16_t>::min();
  s.u16 = std::numeric_limits<uint16_t>::max();
  s.s32 = std::numeric_limits<int32_t>::min();
  s.u32 = std::numeric_limits<uint32_t>::max();
  s.s64 = std::numeric_limits<int64_t>::min();
  s.u64 = std::numeric_limits<uint64_t>::max();
  s.i16 = -3;
  s.x64 = 1ull << 63;
  s.f32 = -1.25f;
  s.f64 = 1e300;
  s.inner = {7, 'i', true};
  s.key_inner = {9, 'k', false};
  s.id = -77;
  s.a = 0.5;
  s.b = -0.75;
  return s;
}

#endif
