#include "tao/Object.h"

#include <cstring>

namespace CORBA {

namespace {
const char* const OBJECT_ID = "IDL:omg.org/CORBA/Object:1.0";
}

Boolean Object::_is_a(const char* type_id) {
  return std::strcmp(type_id, OBJECT_ID) == 0;
}

const char* Object::_interface_repository_id() const {
  return OBJECT_ID;
}

Boolean Object::marshal(TAO_OutputCDR&) {
  return false;
}

Object_ptr Object::_duplicate(Object_ptr obj) {
  if (obj) {
    obj->_add_ref();
  }
  return obj;
}

Boolean Object::marshal(Object_ptr obj, TAO_OutputCDR& cdr) {
  return obj ? obj->marshal(cdr) : false;
}

}  // namespace CORBA
