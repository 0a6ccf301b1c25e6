#ifndef DDSLAYER_DDS_DCPS_SERIALIZER_H
#define DDSLAYER_DDS_DCPS_SERIALIZER_H

#include "dds/DCPS/Encoding.h"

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
class Serializer {
public:
  /// A serializer that writes into (and may read from) `buffer`.
  Serializer(void* buffer, size_t length, const Encoding& encoding);
  /// A serializer that only reads from `buffer`.
  Serializer(const void* buffer, size_t length, const Encoding& encoding);

  const Encoding& encoding() const { return encoding_; }
  bool good_bit() const { return good_; }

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

private:
  bool fail()
  {
    good_ = false;
    return false;
  }
  bool ensure(size_t count) const { return good_ && count <= length_ - pos_; }
  static void reverse(unsigned char* bytes, size_t size);

  unsigned char* write_buffer_;
  const unsigned char* read_buffer_;
  size_t length_;
  size_t pos_;
  Encoding encoding_;
  bool good_;
};

// Reading and writing primitives are the hot path: kept inline.
inline bool Serializer::align_r(size_t size)
{
  size_t aligned = pos_;
  encoding_.align(aligned, size);
  if (!ensure(aligned - pos_)) {
    return fail();
  }
  pos_ = aligned;
  return true;
}

inline bool Serializer::align_w(size_t size)
{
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

inline bool Serializer::read_primitive(void* to, size_t size)
{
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

inline bool Serializer::write_primitive(const void* from, size_t size)
{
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

/// Primitives (integers of 1 to 8 bytes, bool, char, float, double) are
/// aligned to their size and byte-swapped as the encoding asks.
template <typename T>
using IfPrimitive = typename std::enable_if<std::is_arithmetic<T>::value && sizeof(T) <= 8, bool>::type;

template <typename T>
IfPrimitive<T> operator<<(Serializer& strm, T value)
{
  return strm.write_primitive(&value, sizeof value);
}

template <typename T>
IfPrimitive<T> operator>>(Serializer& strm, T& value)
{
  return strm.read_primitive(&value, sizeof value);
}

} // namespace DCPS
} // namespace OpenDDS

#endif
