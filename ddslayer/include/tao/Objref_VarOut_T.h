#ifndef DDSLAYER_TAO_OBJREF_VAROUT_T_H
#define DDSLAYER_TAO_OBJREF_VAROUT_T_H

#include "tao/Object.h"

namespace TAO {

/// How a reference holder duplicates, releases and marshals references to
/// interface T. Generated interfaces specialise it; the others use this one.
template <typename T>
struct Objref_Traits {
  static T* duplicate(T* p) { return T::_duplicate(p); }
  static void release(T* p) { CORBA::release(p); }
  static T* nil() { return T::_nil(); }
  static CORBA::Boolean marshal(const T* p, TAO_OutputCDR& cdr) {
    return CORBA::Object::marshal(const_cast<T*>(p), cdr);
  }
};

}  // namespace TAO

/// Owns one reference to an object of interface T and releases it when it
/// goes. Taking a raw pointer takes its reference; copying duplicates.
template <typename T>
class TAO_Objref_Var_T {
  typedef TAO::Objref_Traits<T> Traits;

 public:
  TAO_Objref_Var_T() : ptr_(Traits::nil()) {}
  TAO_Objref_Var_T(T* p) : ptr_(p) {}
  TAO_Objref_Var_T(const TAO_Objref_Var_T& other) : ptr_(Traits::duplicate(other.ptr_)) {}
  ~TAO_Objref_Var_T() { Traits::release(ptr_); }

  TAO_Objref_Var_T& operator=(T* p) {
    if (p != ptr_) {
      Traits::release(ptr_);
      ptr_ = p;
    }
    return *this;
  }

  TAO_Objref_Var_T& operator=(const TAO_Objref_Var_T& other) {
    if (this != &other) {
      T* const copy = Traits::duplicate(other.ptr_);
      Traits::release(ptr_);
      ptr_ = copy;
    }
    return *this;
  }

  T* operator->() const { return ptr_; }
  operator T* const&() const { return ptr_; }
  operator T*&() { return ptr_; }

  T* in() const { return ptr_; }
  T*& inout() { return ptr_; }
  /// Releases the held reference and lends the slot to an out-parameter.
  T*& out() {
    Traits::release(ptr_);
    ptr_ = Traits::nil();
    return ptr_;
  }
  /// Gives the reference to the caller.
  T* _retn() {
    T* const p = ptr_;
    ptr_ = Traits::nil();
    return p;
  }
  T* ptr() const { return ptr_; }

 private:
  T* ptr_;
};

namespace CORBA {

typedef TAO_Objref_Var_T<Object> Object_var;

}  // namespace CORBA

#endif
