/*
 * Builds fixed samples of the topic structs for the tests to encode, read and compare.
 * Position_EGI and Position_GPS get equal values in the members they share.
 */
#ifndef NAVTOPICS_TESTS_SAMPLES_H
#define NAVTOPICS_TESTS_SAMPLES_H

#include "FaceMessageTypeSupportImpl.h"
#include "xcdr_image.h"

// Samples whose members all differ, so a misplaced member shows.
inline Messenger::Position_EGI egi_sample() {
  Messenger::Position_EGI s{};
  s.pos = {1.5, -2.25, -7};
  s.att = {1, -2, 3, 0.5f};
  s.speed = 10.125;
  s.speed_NED = {11, 12, 13};
  s.acc_NED = {21, 22, 23};
  // Its eight bytes all differ, so a swapped or shifted read changes the value.
  s.timestamp = 0x0102030405060708;
  return s;
}

inline Messenger::Position_GPS gps_sample() {
  Messenger::Position_GPS s{};
  s.pos = {1.5, -2.25, -7};
  s.att = {1, -2, 3, 0.5f};
  s.speed = 10.125;
  s.timestamp = 0x0102030405060708;
  return s;
}

inline Messenger::Monitor monitor_sample() {
  return Messenger::Monitor{-3, 0x0102030405060708};
}

#endif
