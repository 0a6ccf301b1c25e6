// Copying one dynamic sample into another of the same type, member by member.
#include "dds/DCPS/XTypes/DynamicDataAdapter.h"
#include "dds/DCPS/XTypes/DynamicTypeImpl.h"

namespace OpenDDS {
namespace XTypes {

namespace {

// Moves one member through a local value of its own type, using the same id on both sides. A
// failing read returns its code before dest is touched, and a kind without a case gives
// UNSUPPORTED.
DDS::ReturnCode_t copy_member(DDS::DynamicData_ptr dest, DDS::DynamicData_ptr src, DDS::MemberId id,
                              DDS::TypeKind kind) {
  switch (kind) {
#define DDSLAYER_COPY_CASE(kind_name, Type, tk)                                   \
  case DDS::tk: {                                                                 \
    Type value{};                                                                 \
    const DDS::ReturnCode_t rc = src->get_##kind_name##_value(value, id);         \
    return rc == DDS::RETCODE_OK ? dest->set_##kind_name##_value(id, value) : rc; \
  }
    DDSLAYER_DYNAMIC_SIMPLE_KINDS(DDSLAYER_COPY_CASE)
#undef DDSLAYER_COPY_CASE
    case DDS::TK_STRUCTURE: {
      // The _var releases the nested sample when the case is left, on success and failure alike.
      DDS::DynamicData_var nested;
      const DDS::ReturnCode_t rc = src->get_complex_value(nested, id);
      return rc == DDS::RETCODE_OK ? dest->set_complex_value(id, nested.in()) : rc;
    }
    default:
      return DDS::RETCODE_UNSUPPORTED;
  }
}

}  // namespace

// Copies in index order and stops at the first failure. There is no rollback: if the third member
// fails, dest keeps the first two already copied.
DDS::ReturnCode_t copy(DDS::DynamicData_ptr dest, DDS::DynamicData_ptr src) {
  if (!dest || !src) {
    return DDS::RETCODE_BAD_PARAMETER;
  }
  if (dest == src) {
    return DDS::RETCODE_OK;
  }
  DDS::DynamicType_var dest_type = dest->type();
  DDS::DynamicType_var src_type = src->type();
  // Equal types are what make the ids and kinds read from src valid for dest as well.
  if (!dest_type.in() || !dest_type->equals(src_type.in())) {
    return DDS::RETCODE_BAD_PARAMETER;
  }
  const CORBA::ULong count = src_type->get_member_count();
  for (CORBA::ULong i = 0; i < count; ++i) {
    const DDS::MemberId id = src->get_member_id_at_index(i);
    const DDS::ReturnCode_t rc = copy_member(dest, src, id, struct_member_kind(src_type.in(), id));
    if (rc != DDS::RETCODE_OK) {
      return rc;
    }
  }
  return DDS::RETCODE_OK;
}

}  // namespace XTypes
}  // namespace OpenDDS
