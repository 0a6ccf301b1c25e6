// The sertype operations: sample arrays and the identity of the type.
#include "dds/DCPS/cyclone/Sertype.h"

#include "SertypeImpl.h"

#include <dds/ddsi/ddsi_typelib.h>
#include <dds/ddsrt/heap.h>
#include <dds/ddsrt/mh3.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace OpenDDS {
namespace DCPS {
namespace Cyclone {

namespace {

void free_sertype(ddsi_sertype* type) {
  ddsi_sertype_fini(type);
  delete sertype_of(type);
}

void zero_samples(const ddsi_sertype* type, void* samples, size_t count) {
  const SampleCodec& codec = *sertype_of(type)->codec;
  unsigned char* sample = static_cast<unsigned char*>(samples);
  for (size_t i = 0; i < count; ++i, sample += codec.sample_size()) {
    codec.set_default(sample);
  }
}

// The samples are plain structs with nothing to own, so an array of them is
// one block that realloc may move.
void realloc_samples(void** ptrs, const ddsi_sertype* type, void* old, size_t oldcount,
                     size_t count) {
  const size_t size = sertype_of(type)->codec->sample_size();
  unsigned char* block = static_cast<unsigned char*>(std::realloc(old, (count ? count : 1) * size));
  if (!block) {
    std::abort();  // as Cyclone's own allocator does when memory runs out
  }
  if (count > oldcount) {
    zero_samples(type, block + oldcount * size, count - oldcount);
  }
  if (ptrs) {
    for (size_t i = 0; i < count; ++i) {
      ptrs[i] = block + i * size;
    }
  }
}

void free_samples(const ddsi_sertype*, void** ptrs, size_t count, dds_free_op_t op) {
  if (count > 0 && (op & DDS_FREE_ALL_BIT)) {
    std::free(ptrs[0]);
  }
}

// Cyclone compares and hashes the type name and the operations itself, and
// may call these when it drops its last reference to the sertype, at exit
// too: they read only what the sertype holds, never the codec.
bool equal(const ddsi_sertype* a, const ddsi_sertype* b) {
  return sertype_of(a)->topic_name == sertype_of(b)->topic_name &&
         sertype_of(a)->sample_size == sertype_of(b)->sample_size;
}

uint32_t hash(const ddsi_sertype* type) {
  const std::string& topic = sertype_of(type)->topic_name;
  return ddsrt_mh3(topic.data(), topic.size(), 0);
}

ddsi_sertype_cdr_data cdr_data(std::vector<unsigned char>& bytes) {
  return ddsi_sertype_cdr_data{static_cast<uint32_t>(bytes.size()), bytes.data()};
}

// Each of the three answers is a new object that Cyclone frees.
ddsi_typeinfo_t* type_info(const ddsi_sertype* type) {
  const ddsi_sertype_cdr_data bytes = cdr_data(sertype_of(type)->type_information);
  return ddsi_typeinfo_deser(&bytes);
}

ddsi_typemap_t* type_map(const ddsi_sertype* type) {
  const ddsi_sertype_cdr_data bytes = cdr_data(sertype_of(type)->type_mapping);
  return ddsi_typemap_deser(&bytes);
}

ddsi_typeid_t* type_id(const ddsi_sertype* type, ddsi_typeid_kind_t kind) {
  ddsi_typeinfo_t* info = type_info(type);
  if (!info) {
    return nullptr;
  }
  ddsi_typeid_t* id = ddsi_typeinfo_typeid(info, kind);
  ddsi_typeinfo_fini(info);
  ddsrt_free(info);
  return id;
}

// Value-initialised first: derive_sertype stays null (the serdata is XCDR2
// whatever the QoS says).
constexpr ddsi_sertype_ops make_sertype_ops() {
  ddsi_sertype_ops ops{};
  ops.version = ddsi_sertype_v0;
  ops.free = free_sertype;
  ops.zero_samples = zero_samples;
  ops.realloc_samples = realloc_samples;
  ops.free_samples = free_samples;
  ops.equal = equal;
  ops.hash = hash;
  ops.type_id = type_id;
  ops.type_map = type_map;
  ops.type_info = type_info;
  return ops;
}

constexpr ddsi_sertype_ops sertype_ops = make_sertype_ops();

std::size_t default_key_size(const SampleCodec& codec) {
  std::unique_ptr<void, decltype(&std::free)> sample(std::calloc(1, codec.sample_size()),
                                                     std::free);
  codec.set_default(sample.get());
  return codec.key_size(sample.get());
}
}  // namespace

ddsi_sertype* make_sertype(const SampleCodec& codec, const char* topic_name) {
  Sertype* type = new Sertype;
  std::memset(&type->c, 0, sizeof type->c);
  type->codec = &codec;
  type->sample_size = codec.sample_size();
  type->default_key_size = default_key_size(codec);
  type->topic_name = topic_name;
  type->damaged = 0;
  const TypeDiscovery& discovery = codec.type_discovery();
  type->type_information.assign(discovery.information,
                                discovery.information + discovery.information_size);
  type->type_mapping.assign(discovery.mapping, discovery.mapping + discovery.mapping_size);
  ddsi_sertype_init(&type->c, codec.type_name(), &sertype_ops, &serdata_ops, !codec.has_key());
  type->c.allowed_data_representation = DDS_DATA_REPRESENTATION_FLAG_XCDR2;
  return &type->c;
}

std::uint64_t damaged_samples(const ddsi_sertype* type) {
  return sertype_of(type)->damaged.load();
}

}  // namespace Cyclone
}  // namespace DCPS
}  // namespace OpenDDS
