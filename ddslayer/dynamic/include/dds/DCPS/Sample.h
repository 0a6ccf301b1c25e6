#ifndef DDSLAYER_DDS_DCPS_SAMPLE_H
#define DDSLAYER_DDS_DCPS_SAMPLE_H

#include "dds/DdsDynamicDataC.h"

namespace OpenDDS {
namespace DCPS {

/// A sample of some topic type, borrowed, with the form it stands for.
class Sample {
 public:
  /// Which serialized form of the sample is meant: the whole sample, the
  /// key-only form of a sample, or that of a struct inside a key-only sample.
  enum Extent { Full, KeyOnly, NestedKeyOnly };

  explicit Sample(bool read_only, Extent extent = Full) : read_only_(read_only), extent_(extent) {}
  virtual ~Sample() = default;

  bool read_only() const { return read_only_; }
  Extent extent() const { return extent_; }

  /// The sample seen through `type`, with a new reference; nil for a nil
  /// type. Writes through it are refused when the sample is read-only.
  virtual DDS::DynamicData_ptr get_dynamic_data(DDS::DynamicType_ptr type) const = 0;

 private:
  bool read_only_;
  Extent extent_;
};

}  // namespace DCPS

namespace XTypes {

/// Adapters of samples of T as dynamic data; the type code specialises them
/// for each struct (Tag is the struct itself).
template <typename T, typename Tag>
DDS::DynamicData_ptr get_dynamic_data_adapter(DDS::DynamicType_ptr type, const T& value);
template <typename T, typename Tag>
DDS::DynamicData_ptr get_dynamic_data_adapter(DDS::DynamicType_ptr type, T& value);
/// The sample behind an adapter of exactly T's adapter class, else nil.
template <typename T, typename Tag>
const T* get_dynamic_data_adapter_value(DDS::DynamicData_ptr value);

}  // namespace XTypes

namespace DCPS {

/// A sample of type T: read-only when made from a constant reference.
template <typename T>
class Sample_T : public Sample {
 public:
  explicit Sample_T(const T& value, Extent extent = Full)
      : Sample(true, extent), value_(&value), mutable_value_(nullptr) {}
  explicit Sample_T(T& value, Extent extent = Full)
      : Sample(false, extent), value_(&value), mutable_value_(&value) {}

  const T& data() const { return *value_; }

  DDS::DynamicData_ptr get_dynamic_data(DDS::DynamicType_ptr type) const override {
    if (read_only()) {
      return XTypes::get_dynamic_data_adapter<T, T>(type, *value_);
    }
    return XTypes::get_dynamic_data_adapter<T, T>(type, *mutable_value_);
  }

 private:
  const T* value_;
  T* mutable_value_;
};

}  // namespace DCPS
}  // namespace OpenDDS

#endif
