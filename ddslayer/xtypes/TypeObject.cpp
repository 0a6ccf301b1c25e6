#include "dds/DCPS/XTypes/TypeObject.h"

#include <tuple>

namespace OpenDDS {
namespace XTypes {

bool is_primitive_kind(TypeKind kind) {
  switch (kind) {
    case TK_BOOLEAN:
    case TK_BYTE:
    case TK_INT16:
    case TK_INT32:
    case TK_INT64:
    case TK_UINT16:
    case TK_UINT32:
    case TK_UINT64:
    case TK_FLOAT32:
    case TK_FLOAT64:
    case TK_CHAR8:
      return true;
    default:
      return false;
  }
}

TypeIdentifier::TypeIdentifier(TypeKind kind) : kind_(kind), hash_{} {}

TypeIdentifier::TypeIdentifier(EquivalenceKind kind, const EquivalenceHashWrapper& hash)
    : kind_(kind), hash_(hash.hash) {}

bool TypeIdentifier::operator<(const TypeIdentifier& other) const {
  return std::tie(kind_, hash_) < std::tie(other.kind_, other.hash_);
}

bool TypeIdentifier::operator==(const TypeIdentifier& other) const {
  return kind_ == other.kind_ && hash_ == other.hash_;
}

bool operator==(const MinimalStructMember& a, const MinimalStructMember& b) {
  return a.common.member_id == b.common.member_id &&
         a.common.member_flags == b.common.member_flags &&
         a.common.member_type_id == b.common.member_type_id &&
         a.detail.name_hash == b.detail.name_hash;
}

bool operator==(const MinimalTypeObject& a, const MinimalTypeObject& b) {
  return a.kind == b.kind && a.struct_type.struct_flags == b.struct_type.struct_flags &&
         a.struct_type.header.base_type == b.struct_type.header.base_type &&
         a.struct_type.member_seq == b.struct_type.member_seq;
}

bool operator==(const TypeObject& a, const TypeObject& b) {
  return a.kind == b.kind && a.complete.kind == b.complete.kind && a.minimal == b.minimal;
}

}  // namespace XTypes
}  // namespace OpenDDS
