// The dynamic type of a type support that has none of its own: nil. Each
// topic type's TypeSupportImpl_T answers with the dynamic type of its struct.
#include "dds/DCPS/TypeSupportImpl.h"

namespace OpenDDS {
namespace DCPS {

DDS::DynamicType_ptr TypeSupportImpl::get_type() {
  return nullptr;
}

}  // namespace DCPS
}  // namespace OpenDDS
