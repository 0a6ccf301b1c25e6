#ifndef DDSLAYER_DCPS_CYCLONE_LOSTSAMPLES_H
#define DDSLAYER_DCPS_CYCLONE_LOSTSAMPLES_H

struct ddsi_sertype;

namespace OpenDDS {
namespace DCPS {
namespace Cyclone {

/// Raises SAMPLE_LOST once on every reader that watches `type` and still
/// exists. Called from the serdata operations, on Cyclone's receiving thread.
void report_lost_sample(const ddsi_sertype* type);

}  // namespace Cyclone
}  // namespace DCPS
}  // namespace OpenDDS

#endif
