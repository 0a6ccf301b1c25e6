// Whether our sertype tells Cyclone's type discovery about a type exactly
// what idlc's descriptor of the same IDL tells it. When it does, both sides
// announce the same type identifiers and Cyclone matches them on equal
// hashes, without asking either side for a type object.
#ifndef DDSLAYER_CYCLONE_TESTS_IDLC_ANNOUNCEMENT_H
#define DDSLAYER_CYCLONE_TESTS_IDLC_ANNOUNCEMENT_H

#include "sertype_fixtures.h"

#include <dds/dds.h>
#include <gtest/gtest.h>

inline Bytes announced(const unsigned char* data, std::size_t size) {
  return Bytes(data, data + size);
}

template <typename T>
void expect_announced_as_idlc_does(const dds_topic_descriptor_t& idlc) {
  const OpenDDS::DCPS::Cyclone::TypeDiscovery& ours = codec<T>().type_discovery();
  EXPECT_EQ(announced(ours.information, ours.information_size),
            announced(idlc.type_information.data, idlc.type_information.sz));
  EXPECT_EQ(announced(ours.mapping, ours.mapping_size),
            announced(idlc.type_mapping.data, idlc.type_mapping.sz));
}

#endif
