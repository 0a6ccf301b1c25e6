#ifndef DDSLAYER_TAO_SEQ_OUT_T_H
#define DDSLAYER_TAO_SEQ_OUT_T_H

/// Owns one heap sequence of type S.
template <typename S>
class TAO_Seq_Var_T {
 public:
  TAO_Seq_Var_T() = default;
  /// Takes seq.
  TAO_Seq_Var_T(S* seq) : ptr_(seq) {}
  TAO_Seq_Var_T(const TAO_Seq_Var_T& other) : ptr_(other.ptr_ ? new S(*other.ptr_) : nullptr) {}
  ~TAO_Seq_Var_T() { delete ptr_; }

  TAO_Seq_Var_T& operator=(S* seq) {
    if (seq != ptr_) {
      delete ptr_;
      ptr_ = seq;
    }
    return *this;
  }
  TAO_Seq_Var_T& operator=(const TAO_Seq_Var_T& other) {
    if (this != &other) {
      *this = other.ptr_ ? new S(*other.ptr_) : nullptr;
    }
    return *this;
  }

  S* operator->() const { return ptr_; }
  const S& in() const { return *ptr_; }
  S& inout() { return *ptr_; }
  S*& out() {
    delete ptr_;
    ptr_ = nullptr;
    return ptr_;
  }
  S* _retn() {
    S* const seq = ptr_;
    ptr_ = nullptr;
    return seq;
  }
  S* ptr() const { return ptr_; }

 private:
  S* ptr_ = nullptr;
};

/// An out-parameter of a sequence: binding it sets the target to nil; the
/// sequence assigned to it becomes the caller's.
template <typename S>
class TAO_Seq_Out_T {
 public:
  TAO_Seq_Out_T(S*& target) : ptr_(target) { ptr_ = nullptr; }
  TAO_Seq_Out_T(TAO_Seq_Var_T<S>& target) : ptr_(target.out()) {}
  TAO_Seq_Out_T(const TAO_Seq_Out_T& other) : ptr_(other.ptr_) {}

  /// Takes seq.
  TAO_Seq_Out_T& operator=(S* seq) {
    ptr_ = seq;
    return *this;
  }
  TAO_Seq_Out_T& operator=(const TAO_Seq_Out_T& other) = delete;

  operator S*&() { return ptr_; }
  S*& ptr() { return ptr_; }
  S* operator->() { return ptr_; }

 private:
  S*& ptr_;
};

#endif
