// The values of interop_values.h on the C++ topic types: per type its name,
// a sample with every member set from its key, and whether a sample holds
// its key's values.
#ifndef DDSLAYER_CYCLONE_TESTS_INTEROP_SAMPLES_H
#define DDSLAYER_CYCLONE_TESTS_INTEROP_SAMPLES_H

#include "FaceMessageC.h"

#include "interop_values.h"

#include <cstdint>

INTEROP_DEFINE_VALUES(Position_EGI, Messenger::Position_EGI)
INTEROP_DEFINE_VALUES(Position_GPS, Messenger::Position_GPS)
INTEROP_DEFINE_VALUES(Monitor, Messenger::Monitor)

template <typename T>
struct InteropSample;

#define INTEROP_SAMPLE(Type)                                                         \
  template <>                                                                        \
  struct InteropSample<Messenger::Type> {                                            \
    static const char* name() { return #Type; }                                      \
    static Messenger::Type sample(int64_t key) {                                     \
      Messenger::Type s{};                                                           \
      s.timestamp = key;                                                             \
      interop_fill_##Type(&s);                                                       \
      return s;                                                                      \
    }                                                                                \
    static bool holds(const Messenger::Type& s) { return interop_holds_##Type(&s); } \
  };
INTEROP_SAMPLE(Position_EGI)
INTEROP_SAMPLE(Position_GPS)
INTEROP_SAMPLE(Monitor)
#undef INTEROP_SAMPLE

#endif
