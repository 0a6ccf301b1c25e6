/*
 * Turns the DDS layer's return codes into FACE ones; several share a FACE code, so the DDS code
 * cannot be told from the result.
 */
#include "dds/FACE/FaceTSS.h"

namespace OpenDDS {
namespace FaceTSS {

FACE::RETURN_CODE_TYPE to_face_code(DDS::ReturnCode_t code) {
  switch (code) {
    case DDS::RETCODE_OK:
      return FACE::NO_ERROR;
    case DDS::RETCODE_ERROR:
    case DDS::RETCODE_ALREADY_DELETED:
      return FACE::CONNECTION_CLOSED;
    case DDS::RETCODE_BAD_PARAMETER:
      return FACE::INVALID_PARAM;
    case DDS::RETCODE_OUT_OF_RESOURCES:
      return FACE::DATA_BUFFER_TOO_SMALL;
    case DDS::RETCODE_PRECONDITION_NOT_MET:
    case DDS::RETCODE_NOT_ENABLED:
      return FACE::INVALID_MODE;
    case DDS::RETCODE_IMMUTABLE_POLICY:
    case DDS::RETCODE_INCONSISTENT_POLICY:
      return FACE::INVALID_CONFIG;
    case DDS::RETCODE_TIMEOUT:
      return FACE::TIMED_OUT;
    case DDS::RETCODE_UNSUPPORTED:
    case DDS::RETCODE_NO_DATA:
      return FACE::NOT_AVAILABLE;
    case DDS::RETCODE_ILLEGAL_OPERATION:
      return FACE::PERMISSION_DENIED;
    // A code not listed, even one the DDS layer adds later, is reported as a failure, never as
    // NO_ERROR.
    default:
      return FACE::INVALID_PARAM;
  }
}

}  // namespace FaceTSS
}  // namespace OpenDDS
