#ifndef DDSLAYER_DDS_DCPS_CYCLONETYPESUPPORT_H
#define DDSLAYER_DDS_DCPS_CYCLONETYPESUPPORT_H

#include "dds/DCPS/Export.h"
#include "dds/DCPS/cyclone/SampleCodec.h"

namespace OpenDDS {
namespace DCPS {

/// What a type support gives the entities on Cyclone: the codec of its type,
/// which lives as long as the type support. Exported: the entities find it
/// by dynamic_cast on the type supports of the type libraries.
class DDSLAYER_EXPORT CycloneTypeSupport {
 public:
  virtual const Cyclone::SampleCodec& sample_codec() const = 0;

 protected:
  ~CycloneTypeSupport() = default;
};

}  // namespace DCPS
}  // namespace OpenDDS

#endif
