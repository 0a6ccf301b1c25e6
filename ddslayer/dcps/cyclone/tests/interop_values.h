/* The values both sides of the interop tests put into a sample, from its key:
 * every leaf member gets its own value, so a member that lands in the wrong
 * place or is lost shows. Written in C so the C peer and the C++ tests share
 * it; the member names are the IDL's in both languages. */
#ifndef DDSLAYER_CYCLONE_TESTS_INTEROP_VALUES_H
#define DDSLAYER_CYCLONE_TESTS_INTEROP_VALUES_H

#include <stdint.h>

static inline double interop_f64(int64_t key, int leaf) {
  return (double)key * 1.5 + leaf * 0.125 - 1000.0;
}
static inline float interop_f32(int64_t key, int leaf) {
  return (float)(key % 1000) * 0.5f + (float)leaf;
}
static inline int32_t interop_i32(int64_t key, int leaf) {
  return (int32_t)(key * 7 - 300000 + leaf);
}
static inline int16_t interop_i16(int64_t key, int leaf) {
  return (int16_t)(key % 20000 - 10000 + leaf);
}

/* LEAF(member, kind, leaf number) for every leaf but the key. */
#define INTEROP_POS_LEAVES(LEAF, first) \
  LEAF(pos.lat, f64, first) LEAF(pos.lon, f64, first + 1) LEAF(pos.alt, i32, first + 2)
#define INTEROP_ATT_LEAVES(LEAF, first) \
  LEAF(att.pitch, i16, first)           \
  LEAF(att.roll, i16, first + 1) LEAF(att.yaw, i16, first + 2) LEAF(att.heading, f32, first + 3)

#define INTEROP_Position_GPS_LEAVES(LEAF) \
  INTEROP_POS_LEAVES(LEAF, 0) INTEROP_ATT_LEAVES(LEAF, 3) LEAF(speed, f64, 7)

#define INTEROP_Position_EGI_LEAVES(LEAF)                                               \
  INTEROP_Position_GPS_LEAVES(LEAF) LEAF(speed_NED.X, f64, 8) LEAF(speed_NED.Y, f64, 9) \
      LEAF(speed_NED.Z, f64, 10) LEAF(acc_NED.X, f64, 11) LEAF(acc_NED.Y, f64, 12)      \
          LEAF(acc_NED.Z, f64, 13)

#define INTEROP_Monitor_LEAVES(LEAF) LEAF(code, i32, 0)

#define INTEROP_FILL_LEAF(member, kind, leaf) \
  sample->member = interop_##kind(sample->timestamp, leaf);
#define INTEROP_SAME_LEAF(member, kind, leaf) \
  &&sample->member == interop_##kind(sample->timestamp, leaf)

/* Fills a sample whose timestamp is set; tells whether one holds the values. */
#define INTEROP_DEFINE_VALUES(Type, Struct)                      \
  static inline void interop_fill_##Type(Struct* sample) {       \
    INTEROP_##Type##_LEAVES(INTEROP_FILL_LEAF)                   \
  }                                                              \
  static inline int interop_holds_##Type(const Struct* sample) { \
    return 1 INTEROP_##Type##_LEAVES(INTEROP_SAME_LEAF);         \
  }

#endif
