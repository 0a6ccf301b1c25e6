#ifndef DDSLAYER_DDS_DCPS_KEYONLY_H
#define DDSLAYER_DDS_DCPS_KEYONLY_H

#include <cmath>
#include <limits>

namespace OpenDDS {
namespace DCPS {

/// Selects the key-only form of a whole sample: only its key members are
/// sized, written and read. T is const for writing, non-const for reading.
template <typename T>
struct KeyOnly {
  explicit KeyOnly(T& v) : value(v) {}
  T& value;
};

/// Selects the key-only form of a struct inside a key-only sample. A struct
/// without key members of its own takes part with all its members.
template <typename T>
struct NestedKeyOnly {
  explicit NestedKeyOnly(T& v) : value(v) {}
  T& value;
};

/// Selects the flat key of a whole sample: its key leaves (the primitive
/// members of its keys, nested keys expanded) one after the other, without
/// any DHEADER. That is the key payload and, big endian, the key hash that
/// Cyclone DDS sends and expects. Its canonical variant writes -0.0 in a
/// floating-point leaf as +0.0 and every NaN as the one quiet NaN, so that
/// the two zeros make one instance, and so do NaNs of any payload.
template <typename T>
struct FlatKey {
  enum Leaves { AS_GIVEN, CANONICAL };
  explicit FlatKey(T& v, Leaves leaves = AS_GIVEN) : value(v), canonical(leaves == CANONICAL) {}
  T& value;
  bool canonical;

  /// A key leaf as this form writes it.
  template <typename Leaf>
  Leaf leaf(Leaf v) const {
    return canonical ? canonical_leaf(v) : v;
  }

 private:
  template <typename Leaf>
  static Leaf canonical_leaf(Leaf v) {
    return v;
  }
  static float canonical_leaf(float v) { return canonical_float(v); }
  static double canonical_leaf(double v) { return canonical_float(v); }

  template <typename Float>
  static Float canonical_float(Float v) {
    return v == 0 ? Float(0) : std::isnan(v) ? std::numeric_limits<Float>::quiet_NaN() : v;
  }
};

/// Whether the flat key of T has a floating-point leaf, so that its canonical
/// form may differ from the bytes as given; the generated code specialises it.
template <typename T>
struct FlatKeyTraits;

}  // namespace DCPS
}  // namespace OpenDDS

#endif
