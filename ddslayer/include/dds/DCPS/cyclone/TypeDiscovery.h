#ifndef DDSLAYER_DDS_DCPS_CYCLONE_TYPEDISCOVERY_H
#define DDSLAYER_DDS_DCPS_CYCLONE_TYPEDISCOVERY_H

#include <cstddef>

namespace OpenDDS {
namespace DCPS {
namespace Cyclone {

/// What Cyclone's type discovery is told about a topic type, as XCDR2
/// little-endian bytes without encapsulation header: the XTypes
/// TypeInformation (minimal and complete identifiers with their
/// dependencies) and Cyclone's TypeMapping (the minimal and complete type
/// objects of the type and of every struct in it).
struct TypeDiscovery {
  const unsigned char* information;
  std::size_t information_size;
  const unsigned char* mapping;
  std::size_t mapping_size;
};

/// Specialised by the generated code for each topic type.
template <typename T>
const TypeDiscovery& type_discovery();

}  // namespace Cyclone
}  // namespace DCPS
}  // namespace OpenDDS

#endif
