#ifndef DDSLAYER_DDS_DCPS_TYPETRAITS_H
#define DDSLAYER_DDS_DCPS_TYPETRAITS_H

#include "dds/DCPS/Export.h"
#include "dds/DCPS/DataRepresentation.h"
#include "dds/DCPS/Encoding.h"
#include "dds/DCPS/SerializedSizeBound.h"

class ACE_Message_Block;

namespace OpenDDS {
namespace DCPS {

enum Extensibility { FINAL = 0, APPENDABLE = 1, MUTABLE = 2 };

/// What DDS needs to know of a topic type: its name and keys. Specialised by
/// the generated code of every topic type.
template <typename MessageType>
struct DDSTraits;

/// How a type is marshalled: representations, size bounds, extensibility.
/// Specialised by the generated code of every topic type.
template <typename MessageType>
struct MarshalTraits;

/// Stops the program: a size bound was asked for an encoding kind that does
/// not exist. `function` names the bound function that was asked.
[[noreturn]] DDSLAYER_EXPORT void unknown_encoding_kind(const char* function, Encoding::Kind kind);

}  // namespace DCPS
}  // namespace OpenDDS

#endif
