#ifndef DDSLAYER_DDS_DCPS_DATAREPRESENTATION_H
#define DDSLAYER_DDS_DCPS_DATAREPRESENTATION_H

#include "tao/Unbounded_Value_Sequence_T.h"

#include <cstdint>

namespace DDS {

typedef int16_t DataRepresentationId_t;
typedef TAO::unbounded_value_sequence<DataRepresentationId_t> DataRepresentationIdSeq;

const DataRepresentationId_t XCDR_DATA_REPRESENTATION = 0;
const DataRepresentationId_t XML_DATA_REPRESENTATION = 1;
const DataRepresentationId_t XCDR2_DATA_REPRESENTATION = 2;

}  // namespace DDS

namespace OpenDDS {
namespace DCPS {

/// OpenDDS's own identifier of unaligned CDR (the 16-bit pattern 0xD094).
const DDS::DataRepresentationId_t UNALIGNED_CDR_DATA_REPRESENTATION = -12140;
/// OpenDDS's own identifier of JSON text, the format of the type support's
/// conversions.
const DDS::DataRepresentationId_t JSON_DATA_REPRESENTATION = -12141;

}  // namespace DCPS
}  // namespace OpenDDS

#endif
