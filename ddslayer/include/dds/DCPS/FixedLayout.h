#ifndef DDSLAYER_DDS_DCPS_FIXEDLAYOUT_H
#define DDSLAYER_DDS_DCPS_FIXEDLAYOUT_H

#include "dds/DCPS/Encoding.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace OpenDDS {
namespace DCPS {

/// The encoded sizes of a sample whose members all have fixed sizes. Under
/// XCDR1 the padding before the members depends on where the sample starts,
/// so there is one size for each start modulo 8; XCDR2 starts with an aligned
/// DHEADER and unaligned CDR has no padding, so one size each serves.
struct FixedSize {
  size_t xcdr1[8];
  size_t xcdr2;
  size_t unaligned;

  /// The size at a start at the encoding's largest alignment.
  size_t aligned(Encoding::Kind kind) const {
    switch (kind) {
      case Encoding::KIND_XCDR1:
        return xcdr1[0];
      case Encoding::KIND_XCDR2:
        return xcdr2;
      default:
        return unaligned;
    }
  }

  /// Adds the size of a sample that starts at `size`.
  void add_to(const Encoding& encoding, size_t& size) const {
    switch (encoding.kind()) {
      case Encoding::KIND_XCDR1:
        size += xcdr1[size % 8];
        break;
      case Encoding::KIND_XCDR2:
        encoding.align(size, sizeof(uint32_t));
        size += xcdr2;
        break;
      default:
        size += unaligned;
        break;
    }
  }
};

/// Selects the generated store_fixed and load_fixed overloads of one
/// encoding: each puts the members at the offsets that encoding gives them.
template <Encoding::Kind Kind>
struct Layout {};

/// The host's byte order.
struct NativeOrder {
  template <typename T>
  static T apply(T value) {
    return value;
  }
};

/// The other byte order.
struct SwappedOrder {
  template <typename T>
  static T apply(T value) {
    if constexpr (sizeof(T) == 1) {
      return value;
    } else {
      using Bits = typename std::conditional<
          sizeof(T) == 2, uint16_t,
          typename std::conditional<sizeof(T) == 4, uint32_t, uint64_t>::type>::type;
      static_assert(sizeof(Bits) == sizeof(T), "primitives are 1, 2, 4 or 8 bytes");
      Bits bits;
      std::memcpy(&bits, &value, sizeof bits);
      if constexpr (sizeof(T) == 2) {
        bits = __builtin_bswap16(bits);
      } else if constexpr (sizeof(T) == 4) {
        bits = __builtin_bswap32(bits);
      } else {
        bits = __builtin_bswap64(bits);
      }
      std::memcpy(&value, &bits, sizeof value);
      return value;
    }
  }
};

/// Stores primitives at fixed offsets of a block that the caller made room
/// for, in the byte order `Order`.
template <typename Order>
class BlockWriter {
 public:
  explicit BlockWriter(unsigned char* block) : block_(block) {}

  template <typename T>
  void put(size_t offset, T value) const {
    value = Order::apply(value);
    std::memcpy(block_ + offset, &value, sizeof value);
  }

  void delimiter(size_t offset, uint32_t body_size) const { put(offset, body_size); }
  void pad(size_t offset, size_t count) const { std::memset(block_ + offset, 0, count); }

 private:
  unsigned char* block_;
};

/// Loads primitives from fixed offsets of a block known to hold them, in
/// the byte order `Order`.
template <typename Order>
class BlockReader {
 public:
  explicit BlockReader(const unsigned char* block) : block_(block) {}

  template <typename T>
  void get(size_t offset, T& value) const {
    std::memcpy(&value, block_ + offset, sizeof value);
    value = Order::apply(value);
  }

  uint32_t delimiter(size_t offset) const {
    uint32_t value;
    get(offset, value);
    return value;
  }

 private:
  const unsigned char* block_;
};

}  // namespace DCPS
}  // namespace OpenDDS

#endif
