#ifndef DDSLAYER_DDS_DCPS_XTYPES_DYNAMICTYPEIMPL_H
#define DDSLAYER_DDS_DCPS_XTYPES_DYNAMICTYPEIMPL_H

#include "dds/DCPS/Export.h"
#include "dds/DCPS/XTypes/TypeObject.h"
#include "dds/DdsDynamicDataC.h"

#include <cstddef>

namespace OpenDDS {
namespace XTypes {

/// The names a minimal type object does not carry, for one struct: its
/// scoped name, its member names in member-id order, and for each member
/// the names of its struct (null for a primitive member).
struct StructNames {
  const char* type_name;
  std::size_t member_count;
  const char* const* member_names;
  const StructNames* const* nested;
};

/// The dynamic type of the struct `ti` names in `type_map`, with the names
/// of `names`; a new reference, or nil when the type map lacks a struct the
/// type needs or its members do not match the names.
DDSLAYER_EXPORT DDS::DynamicType_ptr make_dynamic_type(const TypeIdentifier& ti,
                                                       const TypeMap& type_map,
                                                       const StructNames& names);

/// The layer's own types (those make_dynamic_type builds).
class DynamicTypeImpl;

/// The layer's own type behind `type`, or null for a type made elsewhere.
/// Holding it spares the lookups below a cast on every member access.
const DynamicTypeImpl* layer_type(DDS::DynamicType_ptr type);

/// The kind of member `id` of the struct `type` (whose layer_type is `impl`);
/// TK_NONE when it has none.
DDS::TypeKind struct_member_kind(const DynamicTypeImpl* impl, DDS::DynamicType_ptr type,
                                 DDS::MemberId id);
DDS::TypeKind struct_member_kind(DDS::DynamicType_ptr type, DDS::MemberId id);
/// The type of member `id`, with a new reference; nil when there is none.
DDS::DynamicType_ptr struct_member_type(const DynamicTypeImpl* impl, DDS::DynamicType_ptr type,
                                        DDS::MemberId id);

}  // namespace XTypes

namespace DCPS {

/// The dynamic type of struct T, built once; the type code specialises it
/// for each struct. A new reference.
template <typename T>
DDS::DynamicType_ptr getDynamicType();

}  // namespace DCPS
}  // namespace OpenDDS

#endif
