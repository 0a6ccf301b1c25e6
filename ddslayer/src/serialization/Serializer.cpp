/*
 * Moves raw bytes and delimiters between the caller and the buffer at pos_, checking the room left
 * first and reporting failure through fail().
 */
#include "dds/DCPS/Serializer.h"

#include <algorithm>
#include <cstring>

namespace OpenDDS {
namespace DCPS {

void Serializer::reverse(unsigned char* bytes, size_t size) {
  std::reverse(bytes, bytes + size);
}

bool Serializer::skip(size_t count, size_t size) {
  if (!align_r(size)) {
    return false;
  }
  // Dividing the room left avoids overflow in count * size: with 10 bytes left and size 4, a count
  // of 3 exceeds 2 and fails.
  if (size != 0 && count > (length_ - pos_) / size) {
    return fail();
  }
  pos_ += count * size;
  return true;
}

bool Serializer::read_delimiter(size_t& size) {
  uint32_t delimiter = 0;
  if (!(*this >> delimiter)) {
    return false;
  }
  size = delimiter;
  return true;
}

bool Serializer::write_delimiter(size_t size) {
  if (size > UINT32_MAX) {
    return fail();
  }
  return *this << static_cast<uint32_t>(size);
}

bool Serializer::read_bytes(void* to, size_t count) {
  if (!ensure(count)) {
    return fail();
  }
  // An empty transfer may come with a null pointer, which memcpy must not be given.
  if (count != 0) {
    std::memcpy(to, read_buffer_ + pos_, count);
  }
  pos_ += count;
  return true;
}

bool Serializer::write_bytes(const void* from, size_t count) {
  if (!write_buffer_ || !ensure(count)) {
    return fail();
  }
  if (count != 0) {
    std::memcpy(write_buffer_ + pos_, from, count);
  }
  pos_ += count;
  return true;
}

}  // namespace DCPS
}  // namespace OpenDDS
