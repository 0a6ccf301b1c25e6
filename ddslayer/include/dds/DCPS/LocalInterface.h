#ifndef DDSLAYER_DDS_DCPS_LOCALINTERFACE_H
#define DDSLAYER_DDS_DCPS_LOCALINTERFACE_H

#include "dds/DCPS/Export.h"
#include "tao/Objref_VarOut_T.h"

#include <initializer_list>

namespace OpenDDS {
namespace DCPS {

/// What every local interface I does with references to I.
template <typename I>
struct InterfaceReferences {
  static I* duplicate(I* obj) {
    if (obj) {
      obj->_add_ref();
    }
    return obj;
  }

  /// The object as I (nil when it is not one), with one new reference.
  static I* narrow(CORBA::Object* obj) { return duplicate(obj ? dynamic_cast<I*>(obj) : nullptr); }
};

/// True when type_id equals one of the ids of chain (whole strings).
DDSLAYER_EXPORT bool repository_id_in(const char* type_id,
                                      std::initializer_list<const char*> chain);

}  // namespace DCPS
}  // namespace OpenDDS

/// The members every hand-written local interface declares, put at the end
/// of its operations: holder types, the static reference operations and the
/// three identity operations (defined with the interface's id chain).
#define DDSLAYER_LOCAL_INTERFACE(Interface)                               \
  typedef Interface* _ptr_type;                                           \
  typedef TAO_Objref_Var_T<Interface> _var_type;                          \
  static Interface* _duplicate(Interface* obj) {                          \
    return OpenDDS::DCPS::InterfaceReferences<Interface>::duplicate(obj); \
  }                                                                       \
  static Interface* _narrow(CORBA::Object* obj) {                         \
    return OpenDDS::DCPS::InterfaceReferences<Interface>::narrow(obj);    \
  }                                                                       \
  static Interface* _unchecked_narrow(CORBA::Object* obj) {               \
    return _narrow(obj);                                                  \
  }                                                                       \
  static Interface* _nil() {                                              \
    return nullptr;                                                       \
  }                                                                       \
  static void _tao_release(Interface* obj) {                              \
    CORBA::release(obj);                                                  \
  }                                                                       \
  CORBA::Boolean _is_a(const char* type_id) override;                     \
  const char* _interface_repository_id() const override;                  \
  CORBA::Boolean marshal(TAO_OutputCDR& cdr) override

/// Defines the identity operations of Interface: own_id is its repository
/// id, and the ids after it (its bases' and its own, base first) are the
/// chain _is_a compares before those of every local object.
#define DEFINE_LOCAL_INTERFACE(Interface, own_id, ...)                                       \
  CORBA::Boolean Interface::_is_a(const char* type_id) {                                     \
    return OpenDDS::DCPS::repository_id_in(                                                  \
        type_id,                                                                             \
        {__VA_ARGS__, "IDL:omg.org/CORBA/LocalObject:1.0", "IDL:omg.org/CORBA/Object:1.0"}); \
  }                                                                                          \
  const char* Interface::_interface_repository_id() const {                                  \
    return own_id;                                                                           \
  }                                                                                          \
  CORBA::Boolean Interface::marshal(TAO_OutputCDR&) {                                        \
    return false;                                                                            \
  }

#endif
