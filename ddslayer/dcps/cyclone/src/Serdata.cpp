// The serdata operations: a sample's XCDR2 bytes made and read by its codec.
#include "LostSamples.h"
#include "SerdataLifetime.h"
#include "SertypeImpl.h"

#include "dds/DCPS/cyclone/InstanceRegistry.h"

#include <dds/ddsi/q_radmin.h>
#include <dds/ddsrt/mh3.h>
#include <openssl/evp.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace OpenDDS {
namespace DCPS {
namespace Cyclone {

namespace {

// Encapsulation identifiers of delimited XCDR2 (appendable types).
constexpr unsigned char xcdr2_big_endian = 0x08;
constexpr unsigned char xcdr2_little_endian = 0x09;
constexpr size_t header_size = 4;

size_t align4(size_t n) {
  return (n + 3) & ~size_t(3);
}

/// A scratch sample of a codec's type, on the stack when it is small (the
/// topic types are), freed with the scope.
class ScratchSample {
 public:
  explicit ScratchSample(const SampleCodec& codec)
      : heap_(codec.sample_size() > sizeof local_ ? std::calloc(1, codec.sample_size()) : nullptr,
              std::free) {
    codec.set_default(get());
  }
  void* get() { return heap_ ? heap_.get() : static_cast<void*>(local_); }

 private:
  alignas(std::max_align_t) unsigned char local_[256];
  std::unique_ptr<void, decltype(&std::free)> heap_;
};

size_t align_sample(size_t n) {
  return (n + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
}

/// A serdata with room for `payload` bytes after the header (padded to 4), a
/// key of `key_size` bytes and, for data, a sample of the codec's type; the
/// header says little-endian XCDR2 and the padding.
Serdata* new_serdata(const ddsi_sertype* type, ddsi_serdata_kind kind, size_t payload,
                     size_t key_size) {
  const size_t size = align4(header_size + payload);
  const size_t sample_at = align_sample(sizeof(Serdata) + size + key_size);
  const size_t sample_size = kind == SDK_DATA ? sertype_of(type)->codec->sample_size() : 0;
  void* block = std::calloc(1, sample_at + sample_size);
  if (!block) {
    return nullptr;
  }
  Serdata* d = static_cast<Serdata*>(block);
  ddsi_serdata_init(&d->c, type, kind);
  d->size = static_cast<uint32_t>(size);
  d->key_size = static_cast<uint32_t>(key_size);
  d->data = static_cast<unsigned char*>(block) + sizeof(Serdata);
  d->key = d->data + size;
  d->sample = sample_size ? static_cast<unsigned char*>(block) + sample_at : nullptr;
  if (d->sample) {
    sertype_of(type)->codec->set_default(d->sample);
  }
  d->data[1] = xcdr2_little_endian;
  d->data[3] = static_cast<unsigned char>(size - header_size - payload);
  return d;
}

/// Sets the key (canonical) from a decoded sample and the hash from the key.
bool finish(Serdata* d, const SampleCodec& codec, const void* sample) {
  if (!codec.encode_key(sample, d->key, d->key_size, ENDIAN_LITTLE,
                        SampleCodec::KeyForm::CANONICAL)) {
    return false;
  }
  d->c.hash = ddsrt_mh3(d->key, d->key_size, d->c.type->serdata_basehash);
  return true;
}

ddsi_serdata* give_up(Serdata* d) {
  std::free(d);
  return nullptr;
}

/// A damaged sample from outside: counted, reported lost to the readers of
/// its topic, and dropped.
ddsi_serdata* refuse(const ddsi_sertype* type) {
  sertype_of(type)->damaged.fetch_add(1);
  report_lost_sample(type);
  return nullptr;
}

ddsi_serdata* from_sample(const ddsi_sertype* type, ddsi_serdata_kind kind, const void* sample) {
  const SampleCodec& codec = *sertype_of(type)->codec;
  const size_t key_size = codec.key_size(sample);
  if (kind == SDK_KEY) {
    // The payload carries the key as given: a peer that tells -0.0 from +0.0
    // finds its own instance.
    Serdata* d = new_serdata(type, kind, key_size, key_size);
    if (!d || !finish(d, codec, sample) ||
        !codec.encode_key(sample, d->data + header_size, key_size, ENDIAN_LITTLE,
                          SampleCodec::KeyForm::AS_GIVEN)) {
      return give_up(d);
    }
    return &d->c;
  }
  if (kind != SDK_DATA) {
    return nullptr;
  }
  const size_t body = codec.encoded_size(sample);
  Serdata* d = new_serdata(type, kind, body, key_size);
  if (!d || !codec.encode(sample, d->data + header_size, body, ENDIAN_LITTLE) ||
      !finish(d, codec, sample)) {
    return give_up(d);
  }
  codec.copy(sample, d->sample);
  return &d->c;
}

/// A data serdata with its sample decoded in place from `payload`: the room
/// for the key is that of a default sample, exact for keys of fixed size; a
/// longer key moves the sample into a serdata with room for it. Null when
/// the payload is not a whole sample (`damaged`) or memory runs out.
Serdata* decoded_data(const ddsi_sertype* type, const unsigned char* payload, size_t payload_size,
                      Endianness order, bool& damaged) {
  const Sertype& sertype = *sertype_of(type);
  const SampleCodec& codec = *sertype.codec;
  Serdata* d = new_serdata(type, SDK_DATA, payload_size, sertype.default_key_size);
  if (!d) {
    return nullptr;
  }
  damaged = !codec.decode(payload, payload_size, order, d->sample);
  const size_t key_size = damaged ? 0 : codec.key_size(d->sample);
  if (key_size > d->key_size) {
    Serdata* sized = new_serdata(type, SDK_DATA, payload_size, key_size);
    if (sized) {
      codec.copy(d->sample, sized->sample);
    }
    give_up(d);
    d = sized;
  }
  if (damaged || !d) {
    give_up(d);
    return nullptr;
  }
  d->key_size = static_cast<uint32_t>(key_size);
  if (!finish(d, codec, d->sample)) {
    give_up(d);
    return nullptr;
  }
  return d;
}

/// A key serdata from the flat key in `payload`.
Serdata* decoded_key(const ddsi_sertype* type, const unsigned char* payload, size_t payload_size,
                     Endianness order, bool& damaged) {
  const SampleCodec& codec = *sertype_of(type)->codec;
  ScratchSample sample(codec);
  damaged = !codec.decode_key(payload, payload_size, order, sample.get());
  if (damaged) {
    return nullptr;
  }
  Serdata* d = new_serdata(type, SDK_KEY, payload_size, codec.key_size(sample.get()));
  if (d && !finish(d, codec, sample.get())) {
    give_up(d);
    return nullptr;
  }
  return d;
}

/// A serdata from bytes that came from outside: only a whole, well-formed
/// sample (or key) is accepted. Anything else is refused. A data serdata
/// keeps the sample it decoded: readers lend it or copy it.
ddsi_serdata* from_bytes(const ddsi_sertype* type, ddsi_serdata_kind kind,
                         const unsigned char* bytes, size_t size) {
  const bool headed = size >= header_size && bytes[0] == 0 &&
                      (bytes[1] == xcdr2_little_endian || bytes[1] == xcdr2_big_endian) &&
                      size_t(bytes[3] & 3) <= size - header_size;
  if (!headed || (kind != SDK_KEY && kind != SDK_DATA)) {
    return refuse(type);
  }
  const Endianness order = bytes[1] == xcdr2_little_endian ? ENDIAN_LITTLE : ENDIAN_BIG;
  const unsigned char* payload = bytes + header_size;
  const size_t payload_size = size - header_size - (bytes[3] & 3);
  bool damaged = false;
  Serdata* d = kind == SDK_KEY ? decoded_key(type, payload, payload_size, order, damaged)
                               : decoded_data(type, payload, payload_size, order, damaged);
  if (damaged) {
    return refuse(type);
  }
  if (!d) {
    return nullptr;
  }
  // Kept as it came (byte order and all): a forwarded sample stays the writer's.
  std::memcpy(d->data, bytes, header_size + payload_size);
  return &d->c;
}

ddsi_serdata* from_ser(const ddsi_sertype* type, ddsi_serdata_kind kind, const nn_rdata* fragchain,
                       size_t size) {
  if (fragchain->min == 0 && fragchain->maxp1 >= size) {
    // All in the first fragment, as a sample of these types always is.
    return from_bytes(type, kind,
                      NN_RMSG_PAYLOADOFF(fragchain->rmsg, NN_RDATA_PAYLOAD_OFF(fragchain)), size);
  }
  // Fragments may overlap; each copies only what lies past those before it.
  std::vector<unsigned char> bytes(size);
  size_t filled = 0;
  for (const nn_rdata* frag = fragchain; frag; frag = frag->nextfrag) {
    if (frag->maxp1 > filled && frag->min <= filled && frag->maxp1 <= size) {
      const unsigned char* payload = NN_RMSG_PAYLOADOFF(frag->rmsg, NN_RDATA_PAYLOAD_OFF(frag));
      std::memcpy(bytes.data() + filled, payload + (filled - frag->min), frag->maxp1 - filled);
      filled = frag->maxp1;
    }
  }
  if (filled != size) {
    return refuse(type);
  }
  return from_bytes(type, kind, bytes.data(), size);
}

ddsi_serdata* from_ser_iov(const ddsi_sertype* type, ddsi_serdata_kind kind,
                           ddsrt_msg_iovlen_t niov, const ddsrt_iovec_t* iov, size_t size) {
  std::vector<unsigned char> bytes;
  bytes.reserve(size);
  for (ddsrt_msg_iovlen_t i = 0; i < niov && bytes.size() < size; ++i) {
    const unsigned char* base = static_cast<const unsigned char*>(iov[i].iov_base);
    bytes.insert(bytes.end(), base, base + std::min<size_t>(iov[i].iov_len, size - bytes.size()));
  }
  return from_bytes(type, kind, bytes.data(), bytes.size());
}

/// Keys of at most 16 bytes travel as the key hash itself (big endian, zero
/// padded); longer ones are an MD5 and cannot be turned back into a key.
ddsi_serdata* from_keyhash(const ddsi_sertype* type, const ddsi_keyhash* keyhash) {
  const SampleCodec& codec = *sertype_of(type)->codec;
  ScratchSample sample(codec);
  const size_t key_size = codec.key_size(sample.get());
  if (key_size > sizeof keyhash->value ||
      !codec.decode_key(keyhash->value, key_size, ENDIAN_BIG, sample.get())) {
    return nullptr;
  }
  return from_sample(type, SDK_KEY, sample.get());
}

uint32_t get_size(const ddsi_serdata* d) {
  const uint32_t size = serdata_of(d)->size;
  used_before_free(d);
  return size;
}

bool eqkey(const ddsi_serdata* a, const ddsi_serdata* b) {
  const Serdata* x = serdata_of(a);
  const Serdata* y = serdata_of(b);
  const bool equal = x->key_size == y->key_size && std::memcmp(x->key, y->key, x->key_size) == 0;
  used_before_free(a);
  used_before_free(b);
  return equal;
}

void free_serdata(ddsi_serdata* d) {
  freed_after_use(d);
  Serdata* ours = serdata_of(d);
  if (!d->type) {
    InstanceRegistry::key_gone(ours->key, ours->key_size);
  }
  std::free(ours);
}

void to_ser(const ddsi_serdata* d, size_t off, size_t sz, void* buf) {
  std::memcpy(buf, serdata_of(d)->data + off, sz);
  used_before_free(d);
}

ddsi_serdata* to_ser_ref(const ddsi_serdata* d, size_t off, size_t sz, ddsrt_iovec_t* ref) {
  ref->iov_base = serdata_of(d)->data + off;
  ref->iov_len = static_cast<ddsrt_iov_len_t>(sz);
  return ddsi_serdata_ref(d);
}

void to_ser_unref(ddsi_serdata* d, const ddsrt_iovec_t*) {
  ddsi_serdata_unref(d);
}

Endianness byte_order(const Serdata* d) {
  return d->data[1] == xcdr2_little_endian ? ENDIAN_LITTLE : ENDIAN_BIG;
}

size_t payload_size(const Serdata* d) {
  return d->size - header_size - (d->data[3] & 3);
}

bool to_sample(const ddsi_serdata* sd, void* sample, void**, void*) {
  const Serdata* d = serdata_of(sd);
  const SampleCodec& codec = *sertype_of(d->c.type)->codec;
  bool decoded = true;
  if (d->c.kind != SDK_DATA) {
    decoded = key_to_sample(codec, d, sample);
  } else {
    codec.copy(d->sample, sample);
  }
  used_before_free(sd);
  return decoded;
}

bool untyped_to_sample(const ddsi_sertype* type, const ddsi_serdata* d, void* sample, void**,
                       void*) {
  const bool decoded = key_to_sample(*sertype_of(type)->codec, serdata_of(d), sample);
  used_before_free(d);
  return decoded;
}

/// The key as given, for the payload of a key serdata: the canonical key
/// unless a floating-point leaf can make them differ.
bool key_as_given(const Serdata* d, const SampleCodec& codec, unsigned char* out) {
  if (!codec.key_has_floating_leaves()) {
    std::memcpy(out, d->key, d->key_size);
    return true;
  }
  ScratchSample sample(codec);
  return to_sample(&d->c, sample.get(), nullptr, nullptr) &&
         codec.encode_key(sample.get(), out, d->key_size, ENDIAN_LITTLE,
                          SampleCodec::KeyForm::AS_GIVEN);
}

/// The key alone, for Cyclone's instance table, which is shared across
/// topics: no type, the same hash. Its payload is the key as first seen, so
/// that a dispose by handle reaches the instance of the peer that made it.
/// The table keeps it as long as it knows the instance, which is what the
/// instance registry follows.
ddsi_serdata* to_untyped(const ddsi_serdata* sd) {
  const Serdata* d = serdata_of(sd);
  Serdata* u = new_serdata(d->c.type, SDK_KEY, d->key_size, d->key_size);
  if (!u || !key_as_given(d, *sertype_of(d->c.type)->codec, u->data + header_size)) {
    return give_up(u);
  }
  std::memcpy(u->key, d->key, d->key_size);
  u->c.hash = d->c.hash;
  u->c.type = nullptr;
  InstanceRegistry::key_appeared(u->key, u->key_size);
  used_before_free(sd);
  return &u->c;
}

size_t print(const ddsi_sertype* type, const ddsi_serdata* sd, char* buf, size_t size) {
  const Serdata* d = serdata_of(sd);
  int n =
      std::snprintf(buf, size, "%s key", type ? sertype_of(type)->codec->type_name() : "(untyped)");
  for (uint32_t i = 0; i < d->key_size && n >= 0; ++i) {
    const size_t used = std::min(size_t(n), size - 1);
    n += std::snprintf(buf + used, size - used, " %02x", d->key[i]);
  }
  used_before_free(sd);
  return n < 0 ? 0 : size_t(n);
}

void md5(const unsigned char* data, size_t size, unsigned char out[16]) {
  unsigned int length = 16;
  EVP_Digest(data, size, out, &length, EVP_md5(), nullptr);
}

/// The canonical flat key big endian, zero padded to 16 bytes, or its MD5
/// when longer (or when asked for).
void get_keyhash(const ddsi_serdata* sd, ddsi_keyhash* buf, bool force_md5) {
  const Serdata* d = serdata_of(sd);
  const SampleCodec& codec = *sertype_of(d->c.type)->codec;
  std::memset(buf->value, 0, sizeof buf->value);
  ScratchSample sample(codec);
  std::vector<unsigned char> key(d->key_size);
  const bool decoded = codec.decode_key(d->key, d->key_size, ENDIAN_LITTLE, sample.get());
  used_before_free(sd);
  if (!decoded || !codec.encode_key(sample.get(), key.data(), key.size(), ENDIAN_BIG,
                                    SampleCodec::KeyForm::CANONICAL)) {
    return;
  }
  if (force_md5 || key.size() > sizeof buf->value) {
    md5(key.data(), key.size(), buf->value);
  } else {
    std::memcpy(buf->value, key.data(), key.size());
  }
}

// Value-initialised first, so that the members Debian's shared-memory build
// adds stay zero; constexpr, so that the table is ready before any sertype.
constexpr ddsi_serdata_ops make_serdata_ops() {
  ddsi_serdata_ops ops{};
  ops.eqkey = eqkey;
  ops.get_size = get_size;
  ops.from_ser = from_ser;
  ops.from_ser_iov = from_ser_iov;
  ops.from_keyhash = from_keyhash;
  ops.from_sample = from_sample;
  ops.to_ser = to_ser;
  ops.to_ser_ref = to_ser_ref;
  ops.to_ser_unref = to_ser_unref;
  ops.to_sample = to_sample;
  ops.to_untyped = to_untyped;
  ops.untyped_to_sample = untyped_to_sample;
  ops.free = free_serdata;
  ops.print = print;
  ops.get_keyhash = get_keyhash;
  return ops;
}

}  // namespace

bool key_to_sample(const SampleCodec& codec, const Serdata* d, void* sample) {
  return codec.decode_key(d->data + header_size, payload_size(d), byte_order(d), sample);
}

extern const ddsi_serdata_ops serdata_ops = make_serdata_ops();

}  // namespace Cyclone
}  // namespace DCPS
}  // namespace OpenDDS
