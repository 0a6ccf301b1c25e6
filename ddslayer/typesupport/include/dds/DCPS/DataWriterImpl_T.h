#ifndef DDSLAYER_DDS_DCPS_DATAWRITERIMPL_T_H
#define DDSLAYER_DDS_DCPS_DATAWRITERIMPL_T_H

#include "dds/DCPS/EntityForwarders.h"
#include "dds/DCPS/LocalObject.h"
#include "dds/DCPS/PoolAllocationBase.h"
#include "dds/DCPS/TypeTraits.h"

namespace OpenDDS {
namespace DCPS {

/// The typed writer of topic type T: the operations that name T, which
/// forward as those of DataWriterForwarder do.
template <typename T>
class DataWriterImpl_T : public virtual LocalObject<typename DDSTraits<T>::DataWriterType>,
                         public PoolAllocationBase,
                         public DataWriterForwarder {
 public:
  // The typed operations
  DDS::InstanceHandle_t register_instance(const T& instance) override {
    return register_instance_w_timestamp(instance, current_time());
  }
  DDS::InstanceHandle_t register_instance_w_timestamp(const T& instance,
                                                      const DDS::Time_t& timestamp) override {
    return untyped_ ? untyped_->register_instance_w_timestamp(&instance, timestamp)
                    : DDS::HANDLE_NIL;
  }
  DDS::ReturnCode_t unregister_instance(const T& instance, DDS::InstanceHandle_t handle) override {
    return unregister_instance_w_timestamp(instance, handle, current_time());
  }
  DDS::ReturnCode_t unregister_instance_w_timestamp(const T& instance, DDS::InstanceHandle_t handle,
                                                    const DDS::Time_t& timestamp) override {
    return untyped_ ? untyped_->unregister_instance_w_timestamp(&instance, handle, timestamp)
                    : DDS::RETCODE_NOT_ENABLED;
  }
  DDS::ReturnCode_t write(const T& sample, DDS::InstanceHandle_t handle) override {
    return write_w_timestamp(sample, handle, current_time());
  }
  DDS::ReturnCode_t write_w_timestamp(const T& sample, DDS::InstanceHandle_t handle,
                                      const DDS::Time_t& timestamp) override {
    return untyped_ ? untyped_->write_w_timestamp(&sample, handle, timestamp)
                    : DDS::RETCODE_NOT_ENABLED;
  }
  /// The message writer's write_and_unregister, for a sample of T.
  using DataWriterForwarder::write_and_unregister;
  DDS::ReturnCode_t write_and_unregister(const T& sample) {
    return DataWriterForwarder::write_and_unregister(&sample);
  }
  DDS::ReturnCode_t dispose(const T& instance, DDS::InstanceHandle_t handle) override {
    return dispose_w_timestamp(instance, handle, current_time());
  }
  DDS::ReturnCode_t dispose_w_timestamp(const T& instance, DDS::InstanceHandle_t handle,
                                        const DDS::Time_t& timestamp) override {
    return untyped_ ? untyped_->dispose_w_timestamp(&instance, handle, timestamp)
                    : DDS::RETCODE_NOT_ENABLED;
  }
  DDS::ReturnCode_t get_key_value(T& key_holder, DDS::InstanceHandle_t handle) override {
    return untyped_ ? untyped_->get_key_value(&key_holder, handle) : DDS::RETCODE_NOT_ENABLED;
  }
  DDS::InstanceHandle_t lookup_instance(const T& instance) override {
    return untyped_ ? untyped_->lookup_instance(&instance) : DDS::HANDLE_NIL;
  }

  const char* message_type() const override { return DDSTraits<T>::type_name(); }
};

}  // namespace DCPS
}  // namespace OpenDDS

#endif
