#ifndef DDSLAYER_DDS_DCPS_LOCALOBJECT_H
#define DDSLAYER_DDS_DCPS_LOCALOBJECT_H

#include "dds/DCPS/Export.h"
#include "tao/LocalObject.h"

#include <atomic>

namespace OpenDDS {
namespace DCPS {

/// The reference count of a local object. A new object holds one reference
/// (its creator's); the last _remove_ref deletes it. The count is atomic, so
/// references may be taken and dropped on any thread.
class DDSLAYER_EXPORT LocalObjectBase : public virtual CORBA::LocalObject {
 public:
  void _add_ref() override { count_.fetch_add(1, std::memory_order_relaxed); }
  void _remove_ref() override {
    if (count_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      delete this;
    }
  }

  CORBA::ULong _refcount_value() const { return count_.load(std::memory_order_acquire); }

 protected:
  LocalObjectBase() = default;

 private:
  std::atomic<CORBA::ULong> count_{1};
};

/// Implementations of a local interface derive from this: the interface
/// and the reference count, both virtual bases.
template <typename Interface>
class LocalObject : public virtual Interface, public virtual LocalObjectBase {
 public:
  typedef typename Interface::_ptr_type _ptr_type;
  typedef typename Interface::_var_type _var_type;
};

}  // namespace DCPS
}  // namespace OpenDDS

#endif
