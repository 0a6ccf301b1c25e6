// The repository ids of the dynamic interfaces and what each answers to
// _is_a, _interface_repository_id and marshal.
#include "dds/DdsDynamicDataC.h"

// Expands one set of _is_a, _interface_repository_id and marshal bodies for four DDS interfaces,
// so the expansions differ only in class name and id. The same id literal feeds both _is_a and
// _interface_repository_id, which keeps the two answers in step. _is_a also accepts the ids of the
// CORBA bases LocalObject and Object. marshal ignores its stream and returns false, as these
// objects are local to the process.
#define DDSLAYER_DYNAMIC_INTERFACE(Interface, id)                                            \
  CORBA::Boolean DDS::Interface::_is_a(const char* type_id) {                                \
    return OpenDDS::DCPS::repository_id_in(                                                  \
        type_id, {id, "IDL:omg.org/CORBA/LocalObject:1.0", "IDL:omg.org/CORBA/Object:1.0"}); \
  }                                                                                          \
  const char* DDS::Interface::_interface_repository_id() const {                             \
    return id;                                                                               \
  }                                                                                          \
  CORBA::Boolean DDS::Interface::marshal(TAO_OutputCDR&) {                                   \
    return false;                                                                            \
  }

DDSLAYER_DYNAMIC_INTERFACE(MemberDescriptor, "IDL:DDS/MemberDescriptor:1.0")
DDSLAYER_DYNAMIC_INTERFACE(DynamicTypeMember, "IDL:DDS/DynamicTypeMember:1.0")
DDSLAYER_DYNAMIC_INTERFACE(DynamicType, "IDL:DDS/DynamicType:1.0")
DDSLAYER_DYNAMIC_INTERFACE(DynamicData, "IDL:DDS/DynamicData:1.0")
