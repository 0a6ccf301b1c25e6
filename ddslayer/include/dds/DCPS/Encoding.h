#ifndef DDSLAYER_DDS_DCPS_ENCODING_H
#define DDSLAYER_DDS_DCPS_ENCODING_H

#include <cstddef>
#include <cstdint>

namespace OpenDDS {
namespace DCPS {

enum Endianness { ENDIAN_BIG = 0, ENDIAN_LITTLE = 1 };

#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr Endianness ENDIAN_NATIVE = ENDIAN_LITTLE;
constexpr Endianness ENDIAN_NONNATIVE = ENDIAN_BIG;
#else
constexpr Endianness ENDIAN_NATIVE = ENDIAN_BIG;
constexpr Endianness ENDIAN_NONNATIVE = ENDIAN_LITTLE;
#endif

/// How a sample is laid out in bytes: the CDR flavour and the byte order.
///
/// XCDR1 aligns a primitive of n bytes to n (at most 8), XCDR2 to n (at most 4)
/// and puts a 4-byte delimiter (DHEADER) before every appendable struct;
/// unaligned CDR packs every primitive without padding.
class Encoding {
 public:
  // A fixed underlying type, so that a kind read from outside the three is a
  // value the traits can refuse rather than undefined behaviour.
  enum Kind : int { KIND_XCDR1 = 0, KIND_XCDR2 = 1, KIND_UNALIGNED_CDR = 2 };
  enum XcdrVersion { XCDR_VERSION_NONE = 0, XCDR_VERSION_1 = 1, XCDR_VERSION_2 = 2 };

  explicit Encoding(Kind kind = KIND_XCDR1, Endianness endianness = ENDIAN_NATIVE)
      : kind_(kind), endianness_(endianness) {}

  Kind kind() const { return kind_; }
  Endianness endianness() const { return endianness_; }
  bool swap_bytes() const { return endianness_ != ENDIAN_NATIVE; }

  XcdrVersion xcdr_version() const {
    switch (kind_) {
      case KIND_XCDR1:
        return XCDR_VERSION_1;
      case KIND_XCDR2:
        return XCDR_VERSION_2;
      default:
        return XCDR_VERSION_NONE;
    }
  }

  /// Largest alignment any primitive gets: 8, 4, or 0 for no alignment.
  size_t max_align() const {
    switch (kind_) {
      case KIND_XCDR1:
        return 8;
      case KIND_XCDR2:
        return 4;
      default:
        return 0;
    }
  }

  /// Rounds `value` up to the alignment of a primitive of `by` bytes.
  void align(size_t& value, size_t by) const {
    const size_t alignment = by < max_align() ? by : max_align();
    if (alignment > 1) {
      value = (value + alignment - 1) / alignment * alignment;
    }
  }

 private:
  Kind kind_;
  Endianness endianness_;
};

/// Adds the encoded size of `count` primitives of type T to `size`.
template <typename T>
void primitive_serialized_size(const Encoding& encoding, size_t& size, const T&, size_t count = 1) {
  encoding.align(size, sizeof(T));
  size += sizeof(T) * count;
}

/// Adds the size of a DHEADER (XCDR2 only) to `size`.
inline void serialized_size_delimiter(const Encoding& encoding, size_t& size) {
  if (encoding.xcdr_version() == Encoding::XCDR_VERSION_2) {
    primitive_serialized_size(encoding, size, uint32_t());
  }
}

}  // namespace DCPS
}  // namespace OpenDDS

#endif
