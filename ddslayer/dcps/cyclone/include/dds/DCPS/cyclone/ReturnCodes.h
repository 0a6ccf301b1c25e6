#ifndef DDSLAYER_DDS_DCPS_CYCLONE_RETURNCODES_H
#define DDSLAYER_DDS_DCPS_CYCLONE_RETURNCODES_H

#include <dds/ddsrt/retcode.h>

#include <cstdint>

namespace OpenDDS {
namespace DCPS {
namespace Cyclone {

/// A DDS return code from Cyclone's: Cyclone's codes are the DDS ones negated
/// (OK 0 to ILLEGAL_OPERATION -12); a positive count is OK; anything else
/// (security, Cyclone's own) is ERROR.
inline std::int32_t to_return_code(dds_return_t rc)
{
  if (rc >= 0) {
    return 0;
  }
  return rc >= DDS_RETCODE_ILLEGAL_OPERATION ? -rc : 1;
}

} // namespace Cyclone
} // namespace DCPS
} // namespace OpenDDS

#endif
