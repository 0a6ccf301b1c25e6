#ifndef DDSLAYER_DDS_DCPS_CYCLONE_RETURNCODES_H
#define DDSLAYER_DDS_DCPS_CYCLONE_RETURNCODES_H

#include <dds/ddsrt/retcode.h>

#include <cstdint>

namespace OpenDDS {
namespace DCPS {
namespace Cyclone {

/// The DDS return codes this layer answers. Cyclone's codes are the DDS
/// ones negated.
namespace ReturnCode {
constexpr std::int32_t ok = -DDS_RETCODE_OK;
constexpr std::int32_t error = -DDS_RETCODE_ERROR;
constexpr std::int32_t bad_parameter = -DDS_RETCODE_BAD_PARAMETER;
constexpr std::int32_t precondition_not_met = -DDS_RETCODE_PRECONDITION_NOT_MET;
constexpr std::int32_t no_data = -DDS_RETCODE_NO_DATA;
constexpr std::int32_t illegal_operation = -DDS_RETCODE_ILLEGAL_OPERATION;

static_assert(ok == 0 && error == 1 && bad_parameter == 3 && precondition_not_met == 4 &&
                  no_data == 11 && illegal_operation == 12,
              "Cyclone's return codes are the DDS ones negated");
}  // namespace ReturnCode

/// A DDS return code from Cyclone's: OK to ILLEGAL_OPERATION as they are; a
/// positive count is OK; anything else (security, Cyclone's own) is ERROR.
inline std::int32_t to_return_code(dds_return_t rc) {
  if (rc >= 0) {
    return ReturnCode::ok;
  }
  return rc >= DDS_RETCODE_ILLEGAL_OPERATION ? -rc : ReturnCode::error;
}

}  // namespace Cyclone
}  // namespace DCPS
}  // namespace OpenDDS

#endif
