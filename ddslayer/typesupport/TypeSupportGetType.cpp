// The dynamic type a type support hands out. The layer builds none yet, so
// get_type gives nil; the dynamic types replace this definition.
#include "dds/DCPS/TypeSupportImpl.h"

namespace OpenDDS {
namespace DCPS {

DDS::DynamicType_ptr TypeSupportImpl::get_type()
{
  return nullptr;
}

} // namespace DCPS
} // namespace OpenDDS
