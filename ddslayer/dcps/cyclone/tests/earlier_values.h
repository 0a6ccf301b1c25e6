/* The values both sides of the interop tests of the earlier types put into
 * sample number `n`: `pos.alt` (or `id`) is n itself, every other leaf its
 * own value of interop_values.h, so that a member that lands in the wrong
 * place or is lost shows. Sample n + 1 after the last is the zero sample: its
 * speed is +0.0 or -0.0. Written in C for the C peer and the C++ tests. */
#ifndef DDSLAYER_CYCLONE_TESTS_EARLIER_VALUES_H
#define DDSLAYER_CYCLONE_TESTS_EARLIER_VALUES_H

#include "interop_values.h"

/* LEAF(member, kind, leaf number) for every leaf but the number. */
#define EARLIER_Position_EGI_LEAVES(LEAF) \
  LEAF(pos.lat, f64, 0) LEAF(pos.lon, f64, 1) INTEROP_ATT_LEAVES(LEAF, 3) LEAF(speed, f64, 7)
#define EARLIER_Position_GPS_LEAVES(LEAF)                                               \
  EARLIER_Position_EGI_LEAVES(LEAF) LEAF(speed_NED.X, f64, 8) LEAF(speed_NED.Y, f64, 9) \
      LEAF(speed_NED.Z, f64, 10) LEAF(acc_NED.X, f64, 11) LEAF(acc_NED.Y, f64, 12)      \
          LEAF(acc_NED.Z, f64, 13)
#define EARLIER_Message_LEAVES(LEAF)

#define EARLIER_FILL_LEAF(member, kind, leaf) sample->member = interop_##kind(n, leaf);
#define EARLIER_SAME_LEAF(member, kind, leaf) &&sample->member == interop_##kind(n, leaf)

/* earlier_fill_TYPE(sample, n), earlier_number_TYPE(sample) and
 * earlier_holds_TYPE(sample): whether it holds the values of its number. */
#define EARLIER_DEFINE_VALUES(Type, Struct, number)                   \
  static inline void earlier_fill_##Type(Struct* sample, int32_t n) { \
    sample->number = n;                                               \
    EARLIER_##Type##_LEAVES(EARLIER_FILL_LEAF)                        \
  }                                                                   \
  static inline int32_t earlier_number_##Type(const Struct* sample) { \
    return sample->number;                                            \
  }                                                                   \
  static inline int earlier_holds_##Type(const Struct* sample) {      \
    const int32_t n = sample->number;                                 \
    (void)n; /* Message has no other leaf */                          \
    return 1 EARLIER_##Type##_LEAVES(EARLIER_SAME_LEAF);              \
  }

#endif
