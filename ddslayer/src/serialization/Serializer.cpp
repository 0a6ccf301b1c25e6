#include "dds/DCPS/Serializer.h"

#include <algorithm>
#include <cstring>

namespace OpenDDS {
namespace DCPS {

Serializer::Serializer(void* buffer, size_t length, const Encoding& encoding)
  : write_buffer_(static_cast<unsigned char*>(buffer))
  , read_buffer_(static_cast<const unsigned char*>(buffer))
  , length_(length), pos_(0), encoding_(encoding), good_(true)
{
}

Serializer::Serializer(const void* buffer, size_t length, const Encoding& encoding)
  : write_buffer_(nullptr)
  , read_buffer_(static_cast<const unsigned char*>(buffer))
  , length_(length), pos_(0), encoding_(encoding), good_(true)
{
}

bool Serializer::fail()
{
  good_ = false;
  return false;
}

bool Serializer::ensure(size_t count)
{
  return good_ && count <= length_ - pos_;
}

bool Serializer::align_r(size_t size)
{
  size_t aligned = pos_;
  encoding_.align(aligned, size);
  if (!ensure(aligned - pos_)) {
    return fail();
  }
  pos_ = aligned;
  return true;
}

bool Serializer::align_w(size_t size)
{
  size_t aligned = pos_;
  encoding_.align(aligned, size);
  if (!write_buffer_ || !ensure(aligned - pos_)) {
    return fail();
  }
  std::memset(write_buffer_ + pos_, 0, aligned - pos_);
  pos_ = aligned;
  return true;
}

bool Serializer::skip(size_t count, size_t size)
{
  if (!align_r(size)) {
    return false;
  }
  if (size != 0 && count > (length_ - pos_) / size) {
    return fail();
  }
  pos_ += count * size;
  return true;
}

bool Serializer::read_delimiter(size_t& size)
{
  uint32_t delimiter = 0;
  if (!(*this >> delimiter)) {
    return false;
  }
  size = delimiter;
  return true;
}

bool Serializer::write_delimiter(size_t size)
{
  if (size > UINT32_MAX) {
    return fail();
  }
  return *this << static_cast<uint32_t>(size);
}

bool Serializer::read_bytes(void* to, size_t count)
{
  if (!ensure(count)) {
    return fail();
  }
  if (count != 0) {
    std::memcpy(to, read_buffer_ + pos_, count);
  }
  pos_ += count;
  return true;
}

bool Serializer::write_bytes(const void* from, size_t count)
{
  if (!write_buffer_ || !ensure(count)) {
    return fail();
  }
  if (count != 0) {
    std::memcpy(write_buffer_ + pos_, from, count);
  }
  pos_ += count;
  return true;
}

bool Serializer::read_primitive(void* to, size_t size)
{
  if (!align_r(size) || !read_bytes(to, size)) {
    return false;
  }
  if (encoding_.swap_bytes()) {
    unsigned char* bytes = static_cast<unsigned char*>(to);
    std::reverse(bytes, bytes + size);
  }
  return true;
}

bool Serializer::write_primitive(const void* from, size_t size)
{
  if (!encoding_.swap_bytes()) {
    return align_w(size) && write_bytes(from, size);
  }
  unsigned char swapped[sizeof(uint64_t)];
  const unsigned char* bytes = static_cast<const unsigned char*>(from);
  std::reverse_copy(bytes, bytes + size, swapped);
  return align_w(size) && write_bytes(swapped, size);
}

} // namespace DCPS
} // namespace OpenDDS
