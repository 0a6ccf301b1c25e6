#ifndef DDSLAYER_TAO_OBJECT_H
#define DDSLAYER_TAO_OBJECT_H

#include "dds/DCPS/Export.h"
#include "tao/Basic_Types.h"

class TAO_OutputCDR;

namespace CORBA {

class Object;
typedef Object* Object_ptr;

/// The root of every local interface. Objects are reference counted by the
/// implementation (_add_ref, _remove_ref); they are local and cannot be
/// marshalled.
class DDSLAYER_EXPORT Object {
 public:
  virtual void _add_ref() = 0;
  virtual void _remove_ref() = 0;

  /// True when type_id names this object's interface or one of its bases.
  virtual Boolean _is_a(const char* type_id);
  virtual const char* _interface_repository_id() const;
  /// Local objects have no wire form: writes nothing and returns false.
  virtual Boolean marshal(TAO_OutputCDR& cdr);

  virtual ~Object() = default;

  void _incr_refcount() { _add_ref(); }
  void _decr_refcount() { _remove_ref(); }

  static Object_ptr _duplicate(Object_ptr obj);
  static Object_ptr _nil() { return nullptr; }
  /// Marshals obj into cdr (false for nil and for every local object).
  static Boolean marshal(Object_ptr obj, TAO_OutputCDR& cdr);

  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
};

/// Drops one reference of obj; nil is ignored.
inline void release(Object_ptr obj) {
  if (obj) {
    obj->_decr_refcount();
  }
}

inline Boolean is_nil(Object_ptr obj) {
  return obj == nullptr;
}

}  // namespace CORBA

#endif
