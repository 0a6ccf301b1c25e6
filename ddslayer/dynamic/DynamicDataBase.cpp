/*
 * Supplies what a dynamic sample can do from its type and typed getters alone: describe its
 * members, compare itself with another sample and read a simple member as a DCPS::Value.
 * Comparison and simple reads both look up the member's kind first and then call the getter for
 * that kind, which a derived class implements over its storage. The type and its layer form are
 * set together in the constructor, and the member lookups use both. Loans and descriptor changes
 * are refused.
 */
#include "dds/DCPS/XTypes/DynamicDataBase.h"

#include "dds/DCPS/XTypes/DynamicTypeImpl.h"

#include <string>

namespace OpenDDS {
namespace XTypes {

// _duplicate takes a reference of its own, so the caller keeps and still releases the one it
// passed.
DynamicDataBase::DynamicDataBase(DDS::DynamicType_ptr type)
    : type_(DDS::DynamicType::_duplicate(type)), layer_type_(layer_type(type)) {}

// The caller owns the returned reference and must release it, for instance by holding it in a _var
// as equals does.
DDS::DynamicType_ptr DynamicDataBase::type() {
  return DDS::DynamicType::_duplicate(type_.in());
}

// If the id is unknown, the lookup's code is returned and value is left as it was.
DDS::ReturnCode_t DynamicDataBase::get_descriptor(DDS::MemberDescriptor_ptr& value,
                                                  DDS::MemberId id) {
  DDS::DynamicTypeMember_var member;
  const DDS::ReturnCode_t rc = type_->get_member(member, id);
  return rc == DDS::RETCODE_OK ? member->get_descriptor(value) : rc;
}

DDS::ReturnCode_t DynamicDataBase::set_descriptor(DDS::MemberId, DDS::MemberDescriptor_ptr) {
  return DDS::RETCODE_UNSUPPORTED;
}

namespace {

// A failed read on either side counts as unequal. Values are compared with plain ==, so a
// floating-point NaN differs even from itself.
bool equal_members(DDS::DynamicData_ptr a, DDS::DynamicData_ptr b, DDS::MemberId id,
                   DDS::TypeKind kind) {
  switch (kind) {
#define DDSLAYER_EQUAL_CASE(kind_name, Type, tk)                           \
  case DDS::tk: {                                                          \
    Type x{}, y{};                                                         \
    return a->get_##kind_name##_value(x, id) == DDS::RETCODE_OK &&         \
           b->get_##kind_name##_value(y, id) == DDS::RETCODE_OK && x == y; \
  }
    DDSLAYER_DYNAMIC_SIMPLE_KINDS(DDSLAYER_EQUAL_CASE)
#undef DDSLAYER_EQUAL_CASE
    case DDS::TK_STRUCTURE: {
      DDS::DynamicData_var x, y;
      // Nested structures go back through equals, so the comparison descends to any depth.
      return a->get_complex_value(x, id) == DDS::RETCODE_OK &&
             b->get_complex_value(y, id) == DDS::RETCODE_OK && x->equals(y.in());
    }
    // Kinds without a comparison count as unequal, so one such member makes the whole result
    // false.
    default:
      return false;
  }
}

}  // namespace

// Types are compared before values because the ids come from this sample and must mean the same
// members in the other. Two samples of one type without members are equal.
CORBA::Boolean DynamicDataBase::equals(DDS::DynamicData_ptr other) {
  if (!other) {
    return false;
  }
  DDS::DynamicType_var other_type = other->type();
  if (!type_->equals(other_type.in())) {
    return false;
  }
  const CORBA::ULong count = type_->get_member_count();
  for (CORBA::ULong i = 0; i < count; ++i) {
    const DDS::MemberId id = get_member_id_at_index(i);
    if (!equal_members(this, other, id, member_kind(id))) {
      return false;
    }
  }
  return true;
}

DDS::DynamicData_ptr DynamicDataBase::loan_value(DDS::MemberId) {
  return nullptr;
}

DDS::ReturnCode_t DynamicDataBase::return_loaned_value(DDS::DynamicData_ptr) {
  return DDS::RETCODE_UNSUPPORTED;
}

// The public getter only forwards; derived classes supply the read by defining the _impl method,
// as DynamicDataAdapter does.
DDS::ReturnCode_t DynamicDataBase::get_int64_value(CORBA::LongLong& value, DDS::MemberId id) {
  return get_int64_value_impl(value, id);
}

DDS::ReturnCode_t DynamicDataBase::get_uint64_value(CORBA::ULongLong& value, DDS::MemberId id) {
  return get_uint64_value_impl(value, id);
}

namespace {

// Member is the type the getter fills and As the one the Value is built from: an octet of 200 is
// read as CORBA::Octet and stored as int 200. On failure value keeps its old content.
template <typename Member, typename As>
DDS::ReturnCode_t read_as(DDS::ReturnCode_t (DDS::DynamicData::*get)(Member&, DDS::MemberId),
                          DDS::DynamicData* data, DDS::MemberId id, DCPS::Value& value) {
  Member member{};
  const DDS::ReturnCode_t rc = (data->*get)(member, id);
  if (rc == DDS::RETCODE_OK) {
    value = DCPS::Value(static_cast<As>(member), false);
  }
  return rc;
}

}  // namespace

// Small integers widen to int and float32 to double. A uint32 goes through long, since 3000000000
// does not fit a 32-bit int.
DDS::ReturnCode_t DynamicDataBase::get_simple_value(DCPS::Value& value, DDS::MemberId id) {
  using DD = DDS::DynamicData;
  switch (member_kind(id)) {
    case DDS::TK_BOOLEAN:
      return read_as<CORBA::Boolean, bool>(&DD::get_boolean_value, this, id, value);
    case DDS::TK_BYTE:
      return read_as<CORBA::Octet, int>(&DD::get_byte_value, this, id, value);
    case DDS::TK_INT8:
      return read_as<CORBA::Int8, int>(&DD::get_int8_value, this, id, value);
    case DDS::TK_UINT8:
      return read_as<CORBA::UInt8, int>(&DD::get_uint8_value, this, id, value);
    case DDS::TK_INT16:
      return read_as<CORBA::Short, int>(&DD::get_int16_value, this, id, value);
    case DDS::TK_UINT16:
      return read_as<CORBA::UShort, int>(&DD::get_uint16_value, this, id, value);
    case DDS::TK_INT32:
      return read_as<CORBA::Long, int>(&DD::get_int32_value, this, id, value);
    case DDS::TK_UINT32:
      return read_as<CORBA::ULong, long>(&DD::get_uint32_value, this, id, value);
    case DDS::TK_INT64:
      return read_as<CORBA::LongLong, long>(&DD::get_int64_value, this, id, value);
    case DDS::TK_FLOAT32:
      return read_as<CORBA::Float, double>(&DD::get_float32_value, this, id, value);
    case DDS::TK_FLOAT64:
      return read_as<CORBA::Double, double>(&DD::get_float64_value, this, id, value);
    case DDS::TK_CHAR8: {
      CORBA::Char c = 0;
      const DDS::ReturnCode_t rc = get_char8_value(c, id);
      if (rc == DDS::RETCODE_OK) {
        // The character becomes a string of length one, even when it is the zero character,
        // because the count is given explicitly.
        value = DCPS::Value(std::string(1, c), false);
      }
      return rc;
    }
    // An unknown id is the caller's mistake and gives BAD_PARAMETER, whereas a member that exists
    // but has no case above gives UNSUPPORTED.
    case DDS::TK_NONE:
      return DDS::RETCODE_BAD_PARAMETER;
    default:
      return DDS::RETCODE_UNSUPPORTED;
  }
}

// Gives TK_NONE for an id the type does not have, which callers use as their test for a missing
// member.
DDS::TypeKind DynamicDataBase::member_kind(DDS::MemberId id) const {
  return struct_member_kind(layer_type_, type_.in(), id);
}

DDS::DynamicType_ptr DynamicDataBase::member_type(DDS::MemberId id) const {
  return struct_member_type(layer_type_, type_.in(), id);
}

}  // namespace XTypes
}  // namespace OpenDDS
