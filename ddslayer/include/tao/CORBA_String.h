#ifndef DDSLAYER_TAO_CORBA_STRING_H
#define DDSLAYER_TAO_CORBA_STRING_H

#include "dds/DCPS/Export.h"
#include "tao/Basic_Types.h"

namespace CORBA {

/// Room for len characters and the terminating NUL; free with string_free.
char* string_alloc(ULong len);
/// A copy of str (nil gives nil) to free with string_free.
DDSLAYER_EXPORT char* string_dup(const char* str);
DDSLAYER_EXPORT void string_free(char* str);

}  // namespace CORBA

namespace TAO {

/// Owns one string made by CORBA::string_alloc or string_dup.
template <typename charT>
class String_var {
 public:
  String_var() = default;
  /// Takes str.
  String_var(charT* str) : ptr_(str) {}
  /// Copies str.
  String_var(const charT* str) : ptr_(CORBA::string_dup(str)) {}
  String_var(const String_var& other) : ptr_(CORBA::string_dup(other.ptr_)) {}
  ~String_var() { CORBA::string_free(ptr_); }

  String_var& operator=(charT* str) {
    if (str != ptr_) {
      CORBA::string_free(ptr_);
      ptr_ = str;
    }
    return *this;
  }
  String_var& operator=(const charT* str) { return *this = CORBA::string_dup(str); }
  String_var& operator=(const String_var& other) {
    if (this != &other) {
      *this = CORBA::string_dup(other.ptr_);
    }
    return *this;
  }

  operator const charT*() const { return ptr_; }
  const charT* in() const { return ptr_; }
  charT*& inout() { return ptr_; }
  charT*& out() {
    CORBA::string_free(ptr_);
    ptr_ = nullptr;
    return ptr_;
  }
  charT* _retn() {
    charT* const str = ptr_;
    ptr_ = nullptr;
    return str;
  }

 private:
  charT* ptr_ = nullptr;
};

/// An out-parameter of a string: binding it sets the target to nil; what
/// is assigned to it becomes the caller's.
template <typename charT>
class String_out {
 public:
  String_out(charT*& target) : ptr_(target) { ptr_ = nullptr; }
  String_out(String_var<charT>& target) : ptr_(target.out()) {}
  String_out(const String_out& other) : ptr_(other.ptr_) {}

  /// Takes str.
  String_out& operator=(charT* str) {
    ptr_ = str;
    return *this;
  }
  /// Copies str.
  String_out& operator=(const charT* str) {
    ptr_ = CORBA::string_dup(str);
    return *this;
  }
  String_out& operator=(const String_out& other) = delete;

  operator charT*&() { return ptr_; }
  charT*& ptr() { return ptr_; }

 private:
  charT*& ptr_;
};

}  // namespace TAO

namespace CORBA {

typedef TAO::String_var<char> String_var;
typedef TAO::String_out<char> String_out;

}  // namespace CORBA

#endif
