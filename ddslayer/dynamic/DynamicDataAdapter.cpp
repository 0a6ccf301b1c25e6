/*
 * Turns the typed getters and setters of a dynamic sample into calls of get_raw_value and
 * set_raw_value, which receive the method's name, the address of the value, the expected kind and
 * the member id. Clearing takes the same route by writing zero bytes, except for structures, where
 * the nested sample is asked to clear itself. Ids and kinds come from the type held by the base
 * class. The read-only flag, set at construction, is tested before a clear begins.
 */
#include "dds/DCPS/XTypes/DynamicDataAdapter.h"

namespace OpenDDS {
namespace XTypes {

DynamicDataAdapter::DynamicDataAdapter(DDS::DynamicType_ptr type, bool read_only)
    : DynamicDataBase(type), read_only_(read_only) {}

// An unknown name yields MEMBER_ID_INVALID instead of an error code, so callers must compare the
// id before they use it.
DDS::MemberId DynamicDataAdapter::get_member_id_by_name(const char* name) {
  DDS::DynamicTypeMember_var member;
  return type_->get_member_by_name(member, name) == DDS::RETCODE_OK ? member->get_id()
                                                                    : DDS::MEMBER_ID_INVALID;
}

DDS::MemberId DynamicDataAdapter::get_member_id_at_index(CORBA::ULong index) {
  return get_member_id_at_index_impl(index);
}

// An index at or past the member count finds no member and yields MEMBER_ID_INVALID.
DDS::MemberId DynamicDataAdapter::get_member_id_at_index_impl(CORBA::ULong index) {
  DDS::DynamicTypeMember_var member;
  return type_->get_member_by_index(member, index) == DDS::RETCODE_OK ? member->get_id()
                                                                      : DDS::MEMBER_ID_INVALID;
}

// The loop condition carries rc, so a read-only sample skips the loop altogether and a failing
// member ends it. Members cleared before the failure stay cleared.
DDS::ReturnCode_t DynamicDataAdapter::clear_all_values() {
  DDS::ReturnCode_t rc = assert_mutable("clear_all_values");
  const CORBA::ULong count = type_->get_member_count();
  for (CORBA::ULong i = 0; rc == DDS::RETCODE_OK && i < count; ++i) {
    rc = clear_member(get_member_id_at_index(i));
  }
  return rc;
}

// Works like clear_all_values but needs each member's descriptor to leave keys alone. The key test
// applies to this level only: a non-key structure is cleared whole, including members that are
// keys within it.
DDS::ReturnCode_t DynamicDataAdapter::clear_nonkey_values() {
  DDS::ReturnCode_t rc = assert_mutable("clear_nonkey_values");
  const CORBA::ULong count = type_->get_member_count();
  for (CORBA::ULong i = 0; rc == DDS::RETCODE_OK && i < count; ++i) {
    DDS::DynamicTypeMember_var member;
    DDS::MemberDescriptor_var descriptor;
    rc = type_->get_member_by_index(member, i);
    if (rc == DDS::RETCODE_OK) {
      rc = member->get_descriptor(descriptor);
    }
    // The rc test must come first, because the descriptor is only filled in when both lookups
    // succeeded.
    if (rc == DDS::RETCODE_OK && !descriptor->is_key()) {
      rc = clear_member(descriptor->id());
    }
  }
  return rc;
}

DDS::ReturnCode_t DynamicDataAdapter::clear_value(DDS::MemberId id) {
  const DDS::ReturnCode_t rc = assert_mutable("clear_value");
  return rc == DDS::RETCODE_OK ? clear_member(id) : rc;
}

// Does not test read_only_ itself, so a caller must pass assert_mutable first, as the three public
// clear methods do.
DDS::ReturnCode_t DynamicDataAdapter::clear_member(DDS::MemberId id) {
  const DDS::TypeKind kind = member_kind(id);
  if (kind == DDS::TK_STRUCTURE) {
    DDS::DynamicData_var nested;
    const DDS::ReturnCode_t rc = get_complex_value(nested, id);
    return rc == DDS::RETCODE_OK ? nested->clear_all_values() : rc;
  }
  // TK_NONE means that the type has no member with this id, so there is nothing to write.
  if (kind == DDS::TK_NONE) {
    return invalid_id("clear_value", id);
  }
  // Zero bytes are zero of every primitive kind.
  static const unsigned char zero[sizeof(CORBA::LongDouble)] = {};
  // Passing the member's own kind makes this the same request as a typed setter of that kind given
  // zero.
  return set_raw_value("clear_value", id, zero, kind);
}

// One expansion defines one getter. With int32, CORBA::Long and TK_INT32 it gives get_int32_value,
// which asks get_raw_value for TK_INT32 and passes its own name as text.
#define DDSLAYER_ADAPTER_GET(kind, Type, tk)                                                \
  DDS::ReturnCode_t DynamicDataAdapter::get_##kind##_value(Type& value, DDS::MemberId id) { \
    return get_raw_value("get_" #kind "_value", &value, DDS::tk, id);                       \
  }
// The setter takes its value by copy and hands on the address of that parameter, so the pointer is
// good only until the call returns.
#define DDSLAYER_ADAPTER_SET(kind, Type, tk)                                               \
  DDS::ReturnCode_t DynamicDataAdapter::set_##kind##_value(DDS::MemberId id, Type value) { \
    return set_raw_value("set_" #kind "_value", id, &value, DDS::tk);                      \
  }
// The getter lists leave out the 64-bit integers, whose public getters the base class defines;
// they arrive through the _impl methods below. The setters have no such split and use the full
// simple list.
DDSLAYER_DYNAMIC_KINDS_UP_TO_16(DDSLAYER_ADAPTER_GET)
DDSLAYER_DYNAMIC_KINDS_AFTER_64(DDSLAYER_ADAPTER_GET)
DDSLAYER_DYNAMIC_SIMPLE_KINDS(DDSLAYER_ADAPTER_SET)
#undef DDSLAYER_ADAPTER_GET
#undef DDSLAYER_ADAPTER_SET

DDS::ReturnCode_t DynamicDataAdapter::get_string_value(char*& value, DDS::MemberId id) {
  // What is passed is the address of the caller's pointer, a char**, not the characters
  // themselves. The string setters likewise pass the address of their pointer parameter.
  return get_raw_value("get_string_value", &value, DDS::TK_STRING8, id);
}

DDS::ReturnCode_t DynamicDataAdapter::set_string_value(DDS::MemberId id, const char* value) {
  return set_raw_value("set_string_value", id, &value, DDS::TK_STRING8);
}

DDS::ReturnCode_t DynamicDataAdapter::get_wstring_value(CORBA::WChar*& value, DDS::MemberId id) {
  return get_raw_value("get_wstring_value", &value, DDS::TK_STRING16, id);
}

DDS::ReturnCode_t DynamicDataAdapter::set_wstring_value(DDS::MemberId id,
                                                        const CORBA::WChar* value) {
  return set_raw_value("set_wstring_value", id, &value, DDS::TK_STRING16);
}

DDS::ReturnCode_t DynamicDataAdapter::get_complex_value(DDS::DynamicData_ptr& value,
                                                        DDS::MemberId id) {
  // The raw call receives the address of an object reference here, so its target is a
  // DynamicData_ptr and not a sample.
  return get_raw_value("get_complex_value", &value, DDS::TK_STRUCTURE, id);
}

DDS::ReturnCode_t DynamicDataAdapter::set_complex_value(DDS::MemberId id,
                                                        DDS::DynamicData_ptr value) {
  return set_raw_value("set_complex_value", id, &value, DDS::TK_STRUCTURE);
}

// Both methods pass TK_SEQUENCE whatever the element kind; only the method name and the Seq type
// differ between expansions.
#define DDSLAYER_ADAPTER_SEQUENCES(kind, Seq)                                                    \
  DDS::ReturnCode_t DynamicDataAdapter::get_##kind##_values(DDS::Seq& value, DDS::MemberId id) { \
    return get_raw_value("get_" #kind "_values", &value, DDS::TK_SEQUENCE, id);                  \
  }                                                                                              \
  DDS::ReturnCode_t DynamicDataAdapter::set_##kind##_values(DDS::MemberId id,                    \
                                                            const DDS::Seq& value) {             \
    return set_raw_value("set_" #kind "_values", id, &value, DDS::TK_SEQUENCE);                  \
  }
DDSLAYER_DYNAMIC_SEQUENCE_KINDS(DDSLAYER_ADAPTER_SEQUENCES)
#undef DDSLAYER_ADAPTER_SEQUENCES

DDS::ReturnCode_t DynamicDataAdapter::get_int64_value_impl(CORBA::LongLong& value,
                                                           DDS::MemberId id) {
  // Reached through get_int64_value of the base class, hence the public name in the text.
  return get_raw_value("get_int64_value", &value, DDS::TK_INT64, id);
}

DDS::ReturnCode_t DynamicDataAdapter::get_uint64_value_impl(CORBA::ULongLong& value,
                                                            DDS::MemberId id) {
  return get_raw_value("get_uint64_value", &value, DDS::TK_UINT64, id);
}

// The method name is accepted but not used; the answer depends on read_only_ alone.
DDS::ReturnCode_t DynamicDataAdapter::assert_mutable(const char*) const {
  return read_only_ ? DDS::RETCODE_ILLEGAL_OPERATION : DDS::RETCODE_OK;
}

DDS::ReturnCode_t DynamicDataAdapter::invalid_id(const char*, DDS::MemberId) const {
  return DDS::RETCODE_BAD_PARAMETER;
}

DDS::ReturnCode_t DynamicDataAdapter::missing_dda(const char*, DDS::MemberId) const {
  return DDS::RETCODE_BAD_PARAMETER;
}

// Requires the caller's held flag, a known member and an exact kind match, with no widening:
// TK_INT32 asked of a TK_INT16 member gives BAD_PARAMETER. The TK_NONE test matters when tk is
// itself TK_NONE, since an unknown id would otherwise match.
DDS::ReturnCode_t DynamicDataAdapter::check_member(const char*, DDS::TypeKind tk, DDS::MemberId id,
                                                   bool held) const {
  const DDS::TypeKind kind = member_kind(id);
  return held && kind != DDS::TK_NONE && kind == tk ? DDS::RETCODE_OK : DDS::RETCODE_BAD_PARAMETER;
}

}  // namespace XTypes
}  // namespace OpenDDS
