#ifndef DDSLAYER_DDS_DCPS_CYCLONE_SAMPLECODEC_H
#define DDSLAYER_DDS_DCPS_CYCLONE_SAMPLECODEC_H

#include "dds/DCPS/Encoding.h"
#include "dds/DCPS/KeyOnly.h"
#include "dds/DCPS/Serializer.h"
#include "dds/DCPS/TypeTraits.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace OpenDDS {
namespace DCPS {
namespace Cyclone {

/// What the Cyclone sertype needs of a topic type, without knowing it: the
/// XCDR2 body of a sample (no encapsulation header) and its flat key form
/// (the key members in order, without any DHEADER), both ways, in either byte
/// order. Decoders answer false for bytes that are not a whole, well-formed
/// sample; they never read outside the bytes given.
class SampleCodec {
public:
  virtual ~SampleCodec() = default;

  virtual const char* type_name() const = 0;
  virtual bool has_key() const = 0;

  virtual size_t sample_size() const = 0;
  virtual void set_default(void* sample) const = 0;
  virtual void copy(const void* from, void* to) const = 0;

  virtual size_t encoded_size(const void* sample) const = 0;
  virtual bool encode(const void* sample, unsigned char* out, size_t size, Endianness order) const = 0;
  virtual bool decode(const unsigned char* data, size_t size, Endianness order, void* sample) const = 0;

  virtual size_t key_size(const void* sample) const = 0;
  virtual bool encode_key(const void* sample, unsigned char* out, size_t size, Endianness order) const = 0;
  /// Sets the key members from a flat key and every other member to its default.
  virtual bool decode_key(const unsigned char* data, size_t size, Endianness order, void* sample) const = 0;

  /// The canonical key of a sample: its flat key, little endian.
  std::string canonical_key(const void* sample) const
  {
    std::string key(key_size(sample), '\0');
    encode_key(sample, reinterpret_cast<unsigned char*>(&key[0]), key.size(), ENDIAN_LITTLE);
    return key;
  }
};

/// The codec of a generated topic type: its XCDR2 serializers and key-only
/// forms. A default sample is the value-initialised struct (every member zero).
///
/// The flat key is the XCDR2 key-only form without its leading DHEADER: the key
/// members are primitives at the top of the struct, and dropping four bytes
/// keeps their XCDR2 alignment (at most 4).
template <typename T>
class SampleCodecFor : public SampleCodec {
public:
  const char* type_name() const override { return DDSTraits<T>::type_name(); }
  bool has_key() const override { return DDSTraits<T>::key_count() != 0; }

  size_t sample_size() const override { return sizeof(T); }
  void set_default(void* sample) const override { *static_cast<T*>(sample) = T{}; }
  void copy(const void* from, void* to) const override { *static_cast<T*>(to) = *static_cast<const T*>(from); }

  size_t encoded_size(const void* sample) const override
  {
    size_t size = 0;
    serialized_size(xcdr2(), size, *static_cast<const T*>(sample));
    return size;
  }

  bool encode(const void* sample, unsigned char* out, size_t size, Endianness order) const override
  {
    Serializer strm(static_cast<void*>(out), size, xcdr2(order));
    return (strm << *static_cast<const T*>(sample)) && strm.wpos() == size;
  }

  bool decode(const unsigned char* data, size_t size, Endianness order, void* sample) const override
  {
    size_t body = 0;
    Serializer delimiter(static_cast<const void*>(data), size, xcdr2(order));
    if (!delimiter.read_delimiter(body) || body > size - 4) {
      return false;
    }
    Serializer strm(static_cast<const void*>(data), size, xcdr2(order));
    // A nested DHEADER that overruns the top body would leave the position
    // past the end of the body: such a sample is damaged too.
    return (strm >> *static_cast<T*>(sample)) && strm.rpos() == 4 + body;
  }

  size_t key_size(const void* sample) const override
  {
    size_t size = 0;
    serialized_size(xcdr2(), size, KeyOnly<const T>(*static_cast<const T*>(sample)));
    return size - 4;
  }

  bool encode_key(const void* sample, unsigned char* out, size_t size, Endianness order) const override
  {
    unsigned char keyonly[max_key_only];
    if (size + 4 > sizeof keyonly) {
      return false;
    }
    Serializer strm(static_cast<void*>(keyonly), size + 4, xcdr2(order));
    if (!(strm << KeyOnly<const T>(*static_cast<const T*>(sample))) || strm.wpos() != size + 4) {
      return false;
    }
    std::copy(keyonly + 4, keyonly + 4 + size, out);
    return true;
  }

  bool decode_key(const unsigned char* data, size_t size, Endianness order, void* sample) const override
  {
    unsigned char keyonly[max_key_only];
    if (size + 4 > sizeof keyonly) {
      return false;
    }
    Serializer header(static_cast<void*>(keyonly), 4, xcdr2(order));
    header.write_delimiter(size);
    std::copy(data, data + size, keyonly + 4);
    T& value = *static_cast<T*>(sample);
    value = T{};
    Serializer strm(static_cast<const void*>(keyonly), size + 4, xcdr2(order));
    return (strm >> KeyOnly<T>(value)) && size >= key_size(sample) && size - key_size(sample) < 4;
  }

private:
  // Room for a key-only form: far more than any key of these types needs.
  static constexpr size_t max_key_only = 256;

  static Encoding xcdr2(Endianness order = ENDIAN_LITTLE) { return Encoding(Encoding::KIND_XCDR2, order); }
};

} // namespace Cyclone
} // namespace DCPS
} // namespace OpenDDS

#endif
