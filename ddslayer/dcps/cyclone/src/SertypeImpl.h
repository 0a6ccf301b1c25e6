#ifndef DDSLAYER_DCPS_CYCLONE_SERTYPEIMPL_H
#define DDSLAYER_DCPS_CYCLONE_SERTYPEIMPL_H

#include "dds/DCPS/cyclone/SampleCodec.h"

#include <dds/ddsi/ddsi_serdata.h>
#include <dds/ddsi/ddsi_sertype.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace OpenDDS {
namespace DCPS {
namespace Cyclone {

/// Our sertype: Cyclone's part first, so that Cyclone's pointer is ours.
/// Cyclone shares equal sertypes within a domain; ours are equal only on
/// one topic, so that a sample it refuses is known to be one of that topic.
/// Cyclone reads the type discovery bytes through a pointer to writable
/// bytes, so each sertype holds its own copy of the codec's.
struct Sertype {
  ddsi_sertype c;
  const SampleCodec* codec;
  std::size_t sample_size;  // the codec's, for the ops Cyclone may call at exit
  /// The key size of a default sample: the room a received sample's
  /// serdata makes for its key before the sample is decoded.
  std::size_t default_key_size;
  std::string topic_name;
  std::atomic<std::uint64_t> damaged;
  std::vector<unsigned char> type_information;
  std::vector<unsigned char> type_mapping;
};

/// Our serdata: the bytes as they go on the wire (encapsulation header, then
/// the XCDR2 body for data or the flat key as given for a key), the key in
/// its canonical form (flat, little endian, one zero, one NaN) for equality
/// and hashing, and for data the sample itself, decoded once (null for a
/// key): a read lends it or copies it. All of them live in the same allocation, right
/// after the struct.
struct Serdata {
  ddsi_serdata c;
  std::uint32_t size;
  std::uint32_t key_size;
  unsigned char* data;
  unsigned char* key;
  void* sample;
};

inline Sertype* sertype_of(const ddsi_sertype* type) {
  return reinterpret_cast<Sertype*>(const_cast<ddsi_sertype*>(type));
}

inline Serdata* serdata_of(const ddsi_serdata* d) {
  return reinterpret_cast<Serdata*>(const_cast<ddsi_serdata*>(d));
}

extern const ddsi_serdata_ops serdata_ops;

/// The key of a key serdata (typed or not) as its payload carries it.
bool key_to_sample(const SampleCodec& codec, const Serdata* d, void* sample);

}  // namespace Cyclone
}  // namespace DCPS
}  // namespace OpenDDS

#endif
