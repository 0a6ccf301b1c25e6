#ifndef DDSLAYER_DDS_DCPS_CYCLONE_SERTYPE_H
#define DDSLAYER_DDS_DCPS_CYCLONE_SERTYPE_H

#include "dds/DCPS/Export.h"
#include "dds/DCPS/cyclone/SampleCodec.h"

#include <cstdint>

struct ddsi_sertype;

namespace OpenDDS {
namespace DCPS {
namespace Cyclone {

/// A new Cyclone sertype for the type of `codec` on the topic `topic_name`:
/// its serdata hold the sample's XCDR2 bytes behind the header 00 09 00 00,
/// its key payload is the flat key, it offers XCDR2 only and announces the
/// codec's type information, so that Cyclone matches only assignable types.
/// Cyclone gives every topic of that name and type in a domain one sertype,
/// and no other topic the same. The codec must outlive the sertype. The
/// caller hands the result to dds_create_topic_sertype, which owns it from
/// then on.
/// Exported for the tests, which make topics on it with Cyclone's own API.
DDSLAYER_EXPORT ddsi_sertype* make_sertype(const SampleCodec& codec, const char* topic_name);

/// How many samples of a sertype made by make_sertype arrived damaged (short,
/// a DHEADER beyond the data, an encapsulation other than XCDR2) and were
/// dropped before any reader saw them; each is reported lost to the readers
/// watching the sertype (LostSampleWatch.h).
/// Exported for the tests.
DDSLAYER_EXPORT std::uint64_t damaged_samples(const ddsi_sertype* type);

}  // namespace Cyclone
}  // namespace DCPS
}  // namespace OpenDDS

#endif
