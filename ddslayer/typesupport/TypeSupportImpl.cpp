#include "dds/DCPS/TypeSupportImpl.h"

#include "dds/DCPS/TypeRegistry.h"

namespace OpenDDS {
namespace DCPS {

namespace {

class JsonFormat : public virtual LocalObject<JsonRepresentationFormat>,
                   public PoolAllocationBase {};

}  // namespace

DDS::ReturnCode_t TypeSupportImpl::register_type(DDS::DomainParticipant_ptr participant,
                                                 const char* type_name) {
  const char* const registered_name = type_name && *type_name ? type_name : name();
  return TypeRegistry::instance().register_type(participant, registered_name, this);
}

char* TypeSupportImpl::get_type_name() {
  return CORBA::string_dup(name());
}

CORBA::Boolean TypeSupportImpl::has_dcps_key() {
  return key_count() != 0;
}

DDS::ReturnCode_t TypeSupportImpl::unregister_type(DDS::DomainParticipant_ptr participant,
                                                   const char* type_name) {
  return TypeRegistry::instance().unregister_type(participant, type_name);
}

RepresentationFormat_ptr TypeSupportImpl::make_format(DDS::DataRepresentationId_t representation) {
  return representation == JSON_DATA_REPRESENTATION ? new JsonFormat : nullptr;
}

}  // namespace DCPS
}  // namespace OpenDDS
