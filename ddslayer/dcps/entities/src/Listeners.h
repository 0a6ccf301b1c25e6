#ifndef DDSLAYER_DCPS_ENTITIES_LISTENERS_H
#define DDSLAYER_DCPS_ENTITIES_LISTENERS_H

#include "dds/DdsDcpsCoreC.h"

#include <dds/dds.h>

namespace OpenDDS {
namespace DCPS {

class DataReaderImpl;
class DataWriterImpl;

/// A Cyclone listener whose callbacks hand the statuses of `mask` to the
/// entity's listener (the entity is the callbacks' argument). Only those
/// statuses get a callback: Cyclone resets a status its listener took, and
/// the others stay for the status condition. The caller deletes it.
dds_listener_t* make_cyclone_listener(DataWriterImpl* writer, DDS::StatusMask mask);
dds_listener_t* make_cyclone_listener(DataReaderImpl* reader, DDS::StatusMask mask);

}  // namespace DCPS
}  // namespace OpenDDS

#endif
