#ifndef NAVTOPICS_TESTS_SAMPLES_H
#define NAVTOPICS_TESTS_SAMPLES_H

#include "FaceMessageTypeSupportImpl.h"

#include <vector>

// Samples whose members all differ, so a misplaced member shows.
inline Messenger::Position_EGI egi_sample()
{
  Messenger::Position_EGI s{};
  s.pos = {1.5, -2.25, -7};
  s.att = {1, -2, 3, 0.5f};
  s.speed = 10.125;
  s.speed_NED = {11, 12, 13};
  s.acc_NED = {21, 22, 23};
  s.timestamp = 0x0102030405060708;
  return s;
}

inline Messenger::Position_GPS gps_sample()
{
  Messenger::Position_GPS s{};
  s.pos = {1.5, -2.25, -7};
  s.att = {1, -2, 3, 0.5f};
  s.speed = 10.125;
  s.timestamp = 0x0102030405060708;
  return s;
}

inline Messenger::Monitor monitor_sample()
{
  return Messenger::Monitor{-3, 0x0102030405060708};
}

// Encodes `value` (a sample or a key-only wrapper) into a buffer of exactly
// its serialized size.
template <typename T>
std::vector<unsigned char> encode(const T& value, const OpenDDS::DCPS::Encoding& encoding)
{
  size_t size = 0;
  OpenDDS::DCPS::serialized_size(encoding, size, value);
  std::vector<unsigned char> bytes(size);
  OpenDDS::DCPS::Serializer strm(bytes.data(), bytes.size(), encoding);
  if (!(strm << value) || strm.wpos() != size) {
    bytes.clear();
  }
  return bytes;
}

#endif
