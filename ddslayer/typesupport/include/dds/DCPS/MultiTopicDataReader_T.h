#ifndef DDSLAYER_DDS_DCPS_MULTITOPICDATAREADER_T_H
#define DDSLAYER_DDS_DCPS_MULTITOPICDATAREADER_T_H

#include "dds/DCPS/DataReaderImpl_T.h"

namespace OpenDDS {
namespace DCPS {

/// A reader of a multi-topic, whose samples join those of other topics.
/// The DDS engine has no joins: nothing enables it, so it stays a reader
/// that answers RETCODE_NOT_ENABLED.
template <typename T, typename TypedDataReader>
class MultiTopicDataReader_T : public virtual TypedDataReader {};

}  // namespace DCPS
}  // namespace OpenDDS

#endif
