#ifndef DDSLAYER_DDS_DCPS_SERIALIZER_H
#define DDSLAYER_DDS_DCPS_SERIALIZER_H

#include "dds/DCPS/Export.h"
#include "dds/DCPS/Encoding.h"
#include "dds/DCPS/FixedLayout.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace OpenDDS {
namespace DCPS {

/// Reads or writes primitives in one contiguous buffer under an Encoding.
///
/// Alignment counts from the first byte of the buffer. Every operation
/// returns false when it would run past the end of the buffer, when it is a
/// write on a read-only buffer, or when an earlier operation failed
/// (good_bit() then stays false).
class DDSLAYER_EXPORT Serializer {
 public:
  /// A serializer that writes into (and may read from) `buffer`.
  Serializer(void* buffer, size_t length, const Encoding& encoding)
      : write_buffer_(static_cast<unsigned char*>(buffer)),
        read_buffer_(static_cast<const unsigned char*>(buffer)),
        length_(length),
        pos_(0),
        encoding_(encoding),
        state_(state_of(encoding)) {}

  /// A serializer that only reads from `buffer`.
  Serializer(const void* buffer, size_t length, const Encoding& encoding)
      : write_buffer_(nullptr),
        read_buffer_(static_cast<const unsigned char*>(buffer)),
        length_(length),
        pos_(0),
        encoding_(encoding),
        state_(state_of(encoding)) {}

  const Encoding& encoding() const { return encoding_; }
  bool good_bit() const { return state_ != FAILED; }

  /// Offset of the next byte to read or write, from the start of the buffer.
  size_t rpos() const { return pos_; }
  size_t wpos() const { return pos_; }
  size_t length() const { return length_; }
  size_t remaining() const { return length_ - pos_; }

  /// Moves to the alignment of a primitive of `size` bytes: reading skips
  /// the padding, writing fills it with zeros.
  bool align_r(size_t size);
  bool align_w(size_t size);

  /// Skips `count` items of `size` bytes each, aligned first to `size`.
  bool skip(size_t count, size_t size = 1);

  /// The XCDR2 delimiter: a 4-byte-aligned uint32 holding a body size.
  bool read_delimiter(size_t& size);
  bool write_delimiter(size_t size);

  bool read_bytes(void* to, size_t count);
  bool write_bytes(const void* from, size_t count);

  bool read_primitive(void* to, size_t size);
  bool write_primitive(const void* from, size_t size);

  /// A sample of fixed size in one step, when the whole of it fits and the
  /// position is at the encoding's largest alignment (where the generated
  /// offsets start): the sample's store_fixed(Layout<kind>, BlockWriter,
  /// sample) fills the block. Otherwise false, with nothing written and the
  /// serializer as it was, so the caller writes member by member.
  template <typename Sample>
  [[gnu::always_inline]] bool write_fixed(const Sample& sample, const FixedSize& size);

  /// Reads such a sample in one step through its load_fixed(Layout<kind>,
  /// BlockReader, sample), which refuses a block whose DHEADERs are not the
  /// ones of the fixed size. Otherwise false, with nothing read and the
  /// serializer as it was, so the caller reads member by member.
  template <typename Sample>
  [[gnu::always_inline]] bool read_fixed(Sample& sample, const FixedSize& size);

 private:
  // The encoding's layout and byte order in one value, which the one-block
  // paths switch on, or FAILED once an operation failed. An encoding of
  // another kind has no one-block path.
  enum State : uint8_t {
    XCDR1_NATIVE,
    XCDR1_SWAPPED,
    XCDR2_NATIVE,
    XCDR2_SWAPPED,
    UNALIGNED_NATIVE,
    UNALIGNED_SWAPPED,
    OTHER_KIND,
    FAILED
  };
  static State state_of(const Encoding& encoding) {
    // The three kinds are 0, 1 and 2.
    const unsigned kind = static_cast<unsigned>(encoding.kind());
    if (kind > Encoding::KIND_UNALIGNED_CDR) {
      return OTHER_KIND;
    }
    return static_cast<State>(kind * 2 + (encoding.swap_bytes() ? 1 : 0));
  }

  template <Encoding::Kind Kind>
  bool block_fits(size_t start, size_t size) const {
    constexpr size_t alignment = Kind == Encoding::KIND_XCDR1   ? 8
                                 : Kind == Encoding::KIND_XCDR2 ? 4
                                                                : 1;
    return size <= length_ - start && start % alignment == 0;
  }
  // Inlined into each generated operator, whose sample then goes into or
  // out of the block in straight-line code.
  template <Encoding::Kind Kind, typename Order, typename Sample>
  [[gnu::always_inline]] bool write_block(const Sample& sample, size_t size);
  template <Encoding::Kind Kind, typename Order, typename Sample>
  [[gnu::always_inline]] bool read_block(Sample& sample, size_t size);

  bool fail() {
    state_ = FAILED;
    return false;
  }
  bool ensure(size_t count) const { return state_ != FAILED && count <= length_ - pos_; }
  static void reverse(unsigned char* bytes, size_t size);

  unsigned char* write_buffer_;
  const unsigned char* read_buffer_;
  size_t length_;
  size_t pos_;
  Encoding encoding_;
  uint8_t state_;
};

// Reading and writing primitives are the hot path: kept inline.
inline bool Serializer::align_r(size_t size) {
  size_t aligned = pos_;
  encoding_.align(aligned, size);
  if (!ensure(aligned - pos_)) {
    return fail();
  }
  pos_ = aligned;
  return true;
}

inline bool Serializer::align_w(size_t size) {
  size_t aligned = pos_;
  encoding_.align(aligned, size);
  if (!write_buffer_ || !ensure(aligned - pos_)) {
    return fail();
  }
  while (pos_ < aligned) {
    write_buffer_[pos_++] = 0;
  }
  return true;
}

inline bool Serializer::read_primitive(void* to, size_t size) {
  if (!align_r(size) || !ensure(size)) {
    return fail();
  }
  std::memcpy(to, read_buffer_ + pos_, size);
  pos_ += size;
  if (encoding_.swap_bytes()) {
    reverse(static_cast<unsigned char*>(to), size);
  }
  return true;
}

inline bool Serializer::write_primitive(const void* from, size_t size) {
  if (!align_w(size) || !ensure(size)) {
    return fail();
  }
  unsigned char* const to = write_buffer_ + pos_;
  std::memcpy(to, from, size);
  pos_ += size;
  if (encoding_.swap_bytes()) {
    reverse(to, size);
  }
  return true;
}

template <typename Sample>
inline bool Serializer::write_fixed(const Sample& sample, const FixedSize& size) {
  // A few tests for the host's byte order, the wire's XCDR2 first; a table
  // would cost every encoding a load.
  switch (state_) {
    case XCDR2_NATIVE:
      return write_block<Encoding::KIND_XCDR2, NativeOrder>(sample, size.xcdr2);
    case XCDR1_NATIVE:
      return write_block<Encoding::KIND_XCDR1, NativeOrder>(sample, size.xcdr1[0]);
    case UNALIGNED_NATIVE:
      return write_block<Encoding::KIND_UNALIGNED_CDR, NativeOrder>(sample, size.unaligned);
    default:
      break;
  }
  switch (state_) {
    case XCDR2_SWAPPED:
      return write_block<Encoding::KIND_XCDR2, SwappedOrder>(sample, size.xcdr2);
    case XCDR1_SWAPPED:
      return write_block<Encoding::KIND_XCDR1, SwappedOrder>(sample, size.xcdr1[0]);
    case UNALIGNED_SWAPPED:
      return write_block<Encoding::KIND_UNALIGNED_CDR, SwappedOrder>(sample, size.unaligned);
    default:
      return false;
  }
}

template <typename Sample>
inline bool Serializer::read_fixed(Sample& sample, const FixedSize& size) {
  // A few tests for the host's byte order, the wire's XCDR2 first; a table
  // would cost every encoding a load.
  switch (state_) {
    case XCDR2_NATIVE:
      return read_block<Encoding::KIND_XCDR2, NativeOrder>(sample, size.xcdr2);
    case XCDR1_NATIVE:
      return read_block<Encoding::KIND_XCDR1, NativeOrder>(sample, size.xcdr1[0]);
    case UNALIGNED_NATIVE:
      return read_block<Encoding::KIND_UNALIGNED_CDR, NativeOrder>(sample, size.unaligned);
    default:
      break;
  }
  switch (state_) {
    case XCDR2_SWAPPED:
      return read_block<Encoding::KIND_XCDR2, SwappedOrder>(sample, size.xcdr2);
    case XCDR1_SWAPPED:
      return read_block<Encoding::KIND_XCDR1, SwappedOrder>(sample, size.xcdr1[0]);
    case UNALIGNED_SWAPPED:
      return read_block<Encoding::KIND_UNALIGNED_CDR, SwappedOrder>(sample, size.unaligned);
    default:
      return false;
  }
}

template <Encoding::Kind Kind, typename Order, typename Sample>
inline bool Serializer::write_block(const Sample& sample, size_t size) {
  // The position is taken once: the sample's stores may alias it.
  const size_t start = pos_;
  if (!write_buffer_ || !block_fits<Kind>(start, size)) {
    return false;
  }
  store_fixed(Layout<Kind>(), BlockWriter<Order>(write_buffer_ + start), sample);
  pos_ = start + size;
  return true;
}

template <Encoding::Kind Kind, typename Order, typename Sample>
inline bool Serializer::read_block(Sample& sample, size_t size) {
  const size_t start = pos_;
  if (!block_fits<Kind>(start, size) ||
      !load_fixed(Layout<Kind>(), BlockReader<Order>(read_buffer_ + start), sample)) {
    return false;
  }
  pos_ = start + size;
  return true;
}

/// Primitives (integers of 1 to 8 bytes, bool, char, float, double) are
/// aligned to their size and byte-swapped as the encoding asks.
template <typename T>
using IfPrimitive =
    typename std::enable_if<std::is_arithmetic<T>::value && sizeof(T) <= 8, bool>::type;

template <typename T>
IfPrimitive<T> operator<<(Serializer& strm, T value) {
  return strm.write_primitive(&value, sizeof value);
}

template <typename T>
IfPrimitive<T> operator>>(Serializer& strm, T& value) {
  return strm.read_primitive(&value, sizeof value);
}

}  // namespace DCPS
}  // namespace OpenDDS

#endif
