#ifndef DDSLAYER_DDS_DCPS_RCHANDLE_T_H
#define DDSLAYER_DDS_DCPS_RCHANDLE_T_H

#include <atomic>
#include <utility>

namespace OpenDDS {
namespace DCPS {

/// An object that counts the handles to it and deletes itself when the last
/// one goes. It starts with one reference, which the first handle adopts.
class RcObject {
 public:
  virtual ~RcObject() = default;

  void _add_ref() const { count_.fetch_add(1, std::memory_order_relaxed); }
  void _remove_ref() const {
    if (count_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      delete this;
    }
  }
  long ref_count() const { return count_.load(std::memory_order_relaxed); }

 protected:
  RcObject() = default;
  RcObject(const RcObject&) = delete;
  RcObject& operator=(const RcObject&) = delete;

 private:
  mutable std::atomic<long> count_{1};
};

/// Marks a raw pointer whose reference the new handle takes over, rather
/// than adding one of its own.
struct keep_count {};
struct inc_count {};

/// A shared handle of an RcObject, possibly empty.
template <typename T>
class RcHandle {
 public:
  RcHandle() = default;
  RcHandle(T* p, keep_count) : ptr_(p) {}
  RcHandle(T* p, inc_count) : ptr_(p) { add_ref(); }
  RcHandle(const RcHandle& other) : ptr_(other.ptr_) { add_ref(); }
  RcHandle(RcHandle&& other) noexcept : ptr_(other.ptr_) { other.ptr_ = nullptr; }
  template <typename U>
  RcHandle(const RcHandle<U>& other) : ptr_(other.in()) {
    add_ref();
  }
  ~RcHandle() { remove_ref(); }

  RcHandle& operator=(RcHandle other) noexcept {
    std::swap(ptr_, other.ptr_);
    return *this;
  }

  T* in() const { return ptr_; }
  T* get() const { return ptr_; }
  T* operator->() const { return ptr_; }
  T& operator*() const { return *ptr_; }
  bool is_nil() const { return !ptr_; }
  explicit operator bool() const { return ptr_ != nullptr; }
  void reset() { RcHandle().swap(*this); }
  void swap(RcHandle& other) noexcept { std::swap(ptr_, other.ptr_); }

  bool operator==(const RcHandle& other) const { return ptr_ == other.ptr_; }
  bool operator!=(const RcHandle& other) const { return ptr_ != other.ptr_; }

 private:
  void add_ref() const {
    if (ptr_) {
      ptr_->_add_ref();
    }
  }
  void remove_ref() const {
    if (ptr_) {
      ptr_->_remove_ref();
    }
  }

  T* ptr_ = nullptr;
};

/// A new T, held by the one handle returned.
template <typename T, typename... Args>
RcHandle<T> make_rch(Args&&... args) {
  return RcHandle<T>(new T(std::forward<Args>(args)...), keep_count());
}

}  // namespace DCPS
}  // namespace OpenDDS

#endif
