#ifndef DDSLAYER_DDS_DCPS_CYCLONE_LOSTSAMPLEWATCH_H
#define DDSLAYER_DDS_DCPS_CYCLONE_LOSTSAMPLEWATCH_H

#include <dds/dds.h>
#include <dds/ddsi/ddsi_guid.h>

struct ddsi_sertype;

namespace OpenDDS {
namespace DCPS {
namespace Cyclone {

/// Tells a Cyclone reader of the samples of its topic that arrive damaged.
/// Cyclone drops a sample our serdata refuses before any reader holds it and
/// raises nothing, so the serdata raises the SAMPLE_LOST status of each
/// watched reader of its sertype itself, through Cyclone's reader status:
/// the count read (and reset) by dds_get_sample_lost_status, the listener,
/// the status changes and the status conditions, as for any lost sample.
/// Every reader of the sertype is told, matched to the damaged sample's
/// writer or not: the serdata does not know the writer.
class LostSampleWatch {
 public:
  /// Watches `reader`, a reader on a topic of `type` (made by make_sertype
  /// and registered in the reader's domain), until destroyed. A reader that
  /// Cyclone deletes first is no longer told.
  LostSampleWatch(const ddsi_sertype* type, dds_entity_t reader);
  ~LostSampleWatch();
  LostSampleWatch(const LostSampleWatch&) = delete;
  LostSampleWatch& operator=(const LostSampleWatch&) = delete;

 private:
  const ddsi_sertype* type_;
  ddsi_guid_t reader_;
};

}  // namespace Cyclone
}  // namespace DCPS
}  // namespace OpenDDS

#endif
