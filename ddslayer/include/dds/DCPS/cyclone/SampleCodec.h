#ifndef DDSLAYER_DDS_DCPS_CYCLONE_SAMPLECODEC_H
#define DDSLAYER_DDS_DCPS_CYCLONE_SAMPLECODEC_H

#include "dds/DCPS/Encoding.h"
#include "dds/DCPS/KeyOnly.h"
#include "dds/DCPS/Serializer.h"
#include "dds/DCPS/TypeTraits.h"
#include "dds/DCPS/cyclone/TypeDiscovery.h"

#include <cstddef>
#include <string>

namespace OpenDDS {
namespace DCPS {
namespace Cyclone {

/// What the Cyclone sertype needs of a topic type, without knowing it: the
/// XCDR2 body of a sample (no encapsulation header) and its flat key form
/// (the key leaves in order, without any DHEADER), both ways, in either byte
/// order, and what Cyclone's type discovery is told of the type. Decoders
/// answer false for bytes that are not a whole, well-formed sample; they
/// never read outside the bytes given.
class SampleCodec {
 public:
  virtual ~SampleCodec() = default;

  virtual const char* type_name() const = 0;
  virtual bool has_key() const = 0;
  virtual const TypeDiscovery& type_discovery() const = 0;

  virtual size_t sample_size() const = 0;
  virtual void set_default(void* sample) const = 0;
  virtual void copy(const void* from, void* to) const = 0;

  virtual size_t encoded_size(const void* sample) const = 0;
  virtual bool encode(const void* sample, unsigned char* out, size_t size,
                      Endianness order) const = 0;
  virtual bool decode(const unsigned char* data, size_t size, Endianness order,
                      void* sample) const = 0;

  /// The flat key, as given (the bytes a key payload carries) or canonical
  /// (-0.0 as +0.0, one NaN: the bytes of the instance's identity).
  enum class KeyForm { AS_GIVEN, CANONICAL };

  virtual size_t key_size(const void* sample) const = 0;
  virtual bool encode_key(const void* sample, unsigned char* out, size_t size, Endianness order,
                          KeyForm form) const = 0;
  /// Sets the key members from a flat key and every other member to its default.
  virtual bool decode_key(const unsigned char* data, size_t size, Endianness order,
                          void* sample) const = 0;
  /// Whether the canonical key may differ from the key as given.
  virtual bool key_has_floating_leaves() const = 0;

  /// The canonical key of a sample: its canonical flat key, little endian.
  std::string canonical_key(const void* sample) const {
    std::string key(key_size(sample), '\0');
    encode_key(sample, reinterpret_cast<unsigned char*>(&key[0]), key.size(), ENDIAN_LITTLE,
               KeyForm::CANONICAL);
    return key;
  }
};

/// The codec of a generated topic type: its XCDR2 serializers and flat key.
/// A default sample is the value-initialised struct (every member zero).
template <typename T>
class SampleCodecFor : public SampleCodec {
 public:
  const char* type_name() const override { return DDSTraits<T>::type_name(); }
  bool has_key() const override { return DDSTraits<T>::key_count() != 0; }
  const TypeDiscovery& type_discovery() const override { return Cyclone::type_discovery<T>(); }

  size_t sample_size() const override { return sizeof(T); }
  void set_default(void* sample) const override { *static_cast<T*>(sample) = T{}; }
  void copy(const void* from, void* to) const override {
    *static_cast<T*>(to) = *static_cast<const T*>(from);
  }

  size_t encoded_size(const void* sample) const override {
    size_t size = 0;
    serialized_size(xcdr2(), size, *static_cast<const T*>(sample));
    return size;
  }

  bool encode(const void* sample, unsigned char* out, size_t size,
              Endianness order) const override {
    Serializer strm(static_cast<void*>(out), size, xcdr2(order));
    return (strm << *static_cast<const T*>(sample)) && strm.wpos() == size;
  }

  bool decode(const unsigned char* data, size_t size, Endianness order,
              void* sample) const override {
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

  size_t key_size(const void* sample) const override {
    size_t size = 0;
    serialized_size(xcdr2(), size, FlatKey<const T>(*static_cast<const T*>(sample)));
    return size;
  }

  bool encode_key(const void* sample, unsigned char* out, size_t size, Endianness order,
                  KeyForm form) const override {
    const FlatKey<const T> key(*static_cast<const T*>(sample), form == KeyForm::CANONICAL
                                                                   ? FlatKey<const T>::CANONICAL
                                                                   : FlatKey<const T>::AS_GIVEN);
    Serializer strm(static_cast<void*>(out), size, xcdr2(order));
    return (strm << key) && strm.wpos() == size;
  }

  bool decode_key(const unsigned char* data, size_t size, Endianness order,
                  void* sample) const override {
    T& value = *static_cast<T*>(sample);
    value = T{};
    Serializer strm(static_cast<const void*>(data), size, xcdr2(order));
    // The payload is padded to 4 bytes: less than that may follow the key.
    return (strm >> FlatKey<T>(value)) && size - strm.rpos() < 4;
  }

  bool key_has_floating_leaves() const override { return FlatKeyTraits<T>::has_floating_leaves; }

 private:
  static Encoding xcdr2(Endianness order = ENDIAN_LITTLE) {
    return Encoding(Encoding::KIND_XCDR2, order);
  }
};

}  // namespace Cyclone
}  // namespace DCPS
}  // namespace OpenDDS

#endif
