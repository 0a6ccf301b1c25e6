#ifndef NAVTOPICS_TESTS_XCDR_IMAGE_H
#define NAVTOPICS_TESTS_XCDR_IMAGE_H

// Expected XCDR images built field by field, and the encoder they are
// compared with; shared by the tests of both type libraries.
#include "dds/DCPS/Serializer.h"

#include <algorithm>
#include <cstring>
#include <vector>

// One field of an expected image: its offset and its value's native bytes.
struct Field {
  size_t offset;
  std::vector<unsigned char> native;
};

template <typename T>
Field at(size_t offset, T value) {
  std::vector<unsigned char> bytes(sizeof value);
  std::memcpy(bytes.data(), &value, sizeof value);
  return {offset, bytes};
}

inline Field dheader(size_t offset, uint32_t body) {
  return at(offset, body);
}

// The image of `fields` in `size` bytes, every other byte zero (padding).
inline std::vector<unsigned char> image(size_t size, const std::vector<Field>& fields,
                                        OpenDDS::DCPS::Endianness order) {
  std::vector<unsigned char> bytes(size, 0);
  for (const Field& f : fields) {
    std::vector<unsigned char> value = f.native;
    if (order != OpenDDS::DCPS::ENDIAN_NATIVE) {
      std::reverse(value.begin(), value.end());
    }
    std::copy(value.begin(), value.end(), bytes.begin() + f.offset);
  }
  return bytes;
}

inline std::vector<Field> plus(std::vector<Field> fields, const std::vector<Field>& more) {
  fields.insert(fields.end(), more.begin(), more.end());
  return fields;
}

inline std::vector<Field> vector3(size_t offset, double x, double y, double z) {
  return {at(offset, x), at(offset + 8, y), at(offset + 16, z)};
}

// Encodes `value` (a sample or a key-only wrapper) into a buffer of exactly
// its serialized size; empty when the writer fails.
template <typename T>
std::vector<unsigned char> encode(const T& value, const OpenDDS::DCPS::Encoding& encoding) {
  size_t size = 0;
  OpenDDS::DCPS::serialized_size(encoding, size, value);
  std::vector<unsigned char> bytes(size);
  OpenDDS::DCPS::Serializer strm(bytes.data(), bytes.size(), encoding);
  if (!(strm << value) || strm.wpos() != size) {
    bytes.clear();
  }
  return bytes;
}

#endif
