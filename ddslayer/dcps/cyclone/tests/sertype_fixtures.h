// What the programs and tests of our sertype inside Cyclone share: a type's
// codec, a sertype and a serdata held for a scope, a serdata's bytes, and a
// participant with our sertype's topic on a domain of its own.
#ifndef DDSLAYER_CYCLONE_TESTS_SERTYPE_FIXTURES_H
#define DDSLAYER_CYCLONE_TESTS_SERTYPE_FIXTURES_H

#include "dds/DCPS/cyclone/SampleCodec.h"
#include "dds/DCPS/cyclone/Sertype.h"

#include "loopback_configuration.h"

#include <dds/dds.h>
#include <dds/ddsi/ddsi_serdata.h>
#include <dds/ddsi/ddsi_sertype.h>

#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

template <typename T>
const OpenDDS::DCPS::Cyclone::SampleCodec& codec() {
  static const OpenDDS::DCPS::Cyclone::SampleCodecFor<T> instance;
  return instance;
}

/// A sertype of ours outside any domain, for looking at serdata.
struct OwnedSertype {
  explicit OwnedSertype(const OpenDDS::DCPS::Cyclone::SampleCodec& codec)
      : type(OpenDDS::DCPS::Cyclone::make_sertype(codec, "")) {}
  ~OwnedSertype() { ddsi_sertype_free(type); }
  OwnedSertype(const OwnedSertype&) = delete;
  OwnedSertype& operator=(const OwnedSertype&) = delete;
  ddsi_sertype* type;
};

/// A serdata released with the scope.
struct SerdataRef {
  explicit SerdataRef(ddsi_serdata* d) : d(d) {}
  ~SerdataRef() {
    if (d) ddsi_serdata_unref(d);
  }
  SerdataRef(const SerdataRef&) = delete;
  SerdataRef& operator=(const SerdataRef&) = delete;
  ddsi_serdata* d;
};

/// The serdata's bytes as they go on the wire.
inline Bytes wire_bytes(ddsi_serdata* d) {
  Bytes bytes(ddsi_serdata_size(d));
  ddsi_serdata_to_ser(d, 0, bytes.size(), bytes.data());
  return bytes;
}

/// A serdata made from bytes as they come from the wire.
inline ddsi_serdata* from_bytes(ddsi_sertype* type, ddsi_serdata_kind kind, Bytes bytes) {
  ddsrt_iovec_t iov;
  iov.iov_base = bytes.data();
  iov.iov_len = static_cast<ddsrt_iov_len_t>(bytes.size());
  return ddsi_serdata_from_ser_iov(type, kind, 1, &iov, bytes.size());
}

/// Reliable, keep-all, unregistering without disposing; the caller deletes it.
inline dds_qos_t* reliable_keep_all() {
  dds_qos_t* qos = dds_create_qos();
  dds_qset_reliability(qos, DDS_RELIABILITY_RELIABLE, DDS_SECS(10));
  dds_qset_history(qos, DDS_HISTORY_KEEP_ALL, 0);
  dds_qset_writer_data_lifecycle(qos, false);
  return qos;
}

/// The writer's publication-matched status once a reader has matched it,
/// or after 30 s.
inline dds_publication_matched_status_t wait_for_match(dds_entity_t writer) {
  dds_publication_matched_status_t matched{};
  for (int i = 0; i < 600 && matched.current_count == 0; ++i) {
    dds_sleepfor(DDS_MSECS(50));
    dds_get_publication_matched_status(writer, &matched);
  }
  return matched;
}

/// A participant on a domain of its own, on loopback, with our sertype's
/// topic and reliable keep-all QoS for its writers and readers.
template <typename T>
struct OurSide {
  OurSide(int domain, const std::string& topic_name) {
    use_loopback_configuration();
    participant = dds_create_participant(domain, nullptr, nullptr);
    sertype = OpenDDS::DCPS::Cyclone::make_sertype(codec<T>(), topic_name.c_str());
    topic = dds_create_topic_sertype(participant, topic_name.c_str(), &sertype, nullptr, nullptr,
                                     nullptr);
    qos = reliable_keep_all();
  }
  ~OurSide() {
    dds_delete_qos(qos);
    dds_delete(participant);
  }
  OurSide(const OurSide&) = delete;
  OurSide& operator=(const OurSide&) = delete;
  dds_entity_t participant;
  ddsi_sertype* sertype;
  dds_entity_t topic;
  dds_qos_t* qos;
};

#endif
