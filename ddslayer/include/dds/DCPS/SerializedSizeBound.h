#ifndef DDSLAYER_DDS_DCPS_SERIALIZEDSIZEBOUND_H
#define DDSLAYER_DDS_DCPS_SERIALIZEDSIZEBOUND_H

#include <cstddef>

namespace OpenDDS {
namespace DCPS {

/// The largest encoded size a type can have, or none (unbounded).
class SerializedSizeBound {
 public:
  SerializedSizeBound() : bounded_(false), bound_(0) {}
  explicit SerializedSizeBound(size_t bound) : bounded_(true), bound_(bound) {}

  explicit operator bool() const { return bounded_; }
  /// The bound; only meaningful when the bound exists.
  size_t get() const { return bound_; }

  bool operator==(const SerializedSizeBound& other) const {
    return bounded_ == other.bounded_ && bound_ == other.bound_;
  }
  bool operator!=(const SerializedSizeBound& other) const { return !(*this == other); }

 private:
  bool bounded_;
  size_t bound_;
};

}  // namespace DCPS
}  // namespace OpenDDS

#endif
