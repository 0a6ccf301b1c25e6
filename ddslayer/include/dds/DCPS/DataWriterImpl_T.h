#ifndef DDSLAYER_DDS_DCPS_DATAWRITERIMPL_T_H
#define DDSLAYER_DDS_DCPS_DATAWRITERIMPL_T_H

#include "dds/DCPS/LocalObject.h"
#include "dds/DCPS/PoolAllocationBase.h"
#include "dds/DCPS/TypeTraits.h"
#include "dds/DCPS/UntypedEntities.h"

namespace OpenDDS {
namespace DCPS {

/// The typed writer of topic type T. Until its publisher enables it (hands
/// it the untyped writer on the DDS engine) every operation answers
/// RETCODE_NOT_ENABLED, a nil reference, HANDLE_NIL or no status; from then
/// on each forwards to the untyped writer.
template <typename T>
class DataWriterImpl_T
  : public virtual LocalObject<typename DDSTraits<T>::DataWriterType>,
    public PoolAllocationBase,
    public TypedWriterFront {
public:
  /// The publisher enabling this writer gives it the untyped writer.
  void enable_with(UntypedDataWriter_ptr untyped) override { untyped_ = UntypedDataWriter::_duplicate(untyped); }

  // Entity
  DDS::ReturnCode_t enable() override { return untyped_ ? untyped_->enable() : DDS::RETCODE_NOT_ENABLED; }
  DDS::StatusCondition_ptr get_statuscondition() override
  {
    return untyped_ ? untyped_->get_statuscondition() : nullptr;
  }
  DDS::StatusMask get_status_changes() override { return untyped_ ? untyped_->get_status_changes() : 0; }
  DDS::InstanceHandle_t get_instance_handle() override
  {
    return untyped_ ? untyped_->get_instance_handle() : DDS::HANDLE_NIL;
  }

  // DataWriter
  DDS::ReturnCode_t set_qos(const DDS::DataWriterQos& qos) override
  {
    return untyped_ ? untyped_->set_qos(qos) : DDS::RETCODE_NOT_ENABLED;
  }
  DDS::ReturnCode_t get_qos(DDS::DataWriterQos& qos) override
  {
    return untyped_ ? untyped_->get_qos(qos) : DDS::RETCODE_NOT_ENABLED;
  }
  DDS::ReturnCode_t set_listener(DDS::DataWriterListener_ptr a_listener, DDS::StatusMask mask) override
  {
    return untyped_ ? untyped_->set_listener(a_listener, mask) : DDS::RETCODE_NOT_ENABLED;
  }
  DDS::DataWriterListener_ptr get_listener() override { return untyped_ ? untyped_->get_listener() : nullptr; }
  DDS::Topic_ptr get_topic() override { return untyped_ ? untyped_->get_topic() : nullptr; }
  DDS::Publisher_ptr get_publisher() override { return untyped_ ? untyped_->get_publisher() : nullptr; }
  DDS::ReturnCode_t wait_for_acknowledgments(const DDS::Duration_t& max_wait) override
  {
    return untyped_ ? untyped_->wait_for_acknowledgments(max_wait) : DDS::RETCODE_NOT_ENABLED;
  }
  DDS::ReturnCode_t get_liveliness_lost_status(DDS::LivelinessLostStatus& status) override
  {
    return untyped_ ? untyped_->get_liveliness_lost_status(status) : DDS::RETCODE_NOT_ENABLED;
  }
  DDS::ReturnCode_t get_offered_deadline_missed_status(DDS::OfferedDeadlineMissedStatus& status) override
  {
    return untyped_ ? untyped_->get_offered_deadline_missed_status(status) : DDS::RETCODE_NOT_ENABLED;
  }
  DDS::ReturnCode_t get_offered_incompatible_qos_status(DDS::OfferedIncompatibleQosStatus& status) override
  {
    return untyped_ ? untyped_->get_offered_incompatible_qos_status(status) : DDS::RETCODE_NOT_ENABLED;
  }
  DDS::ReturnCode_t get_publication_matched_status(DDS::PublicationMatchedStatus& status) override
  {
    return untyped_ ? untyped_->get_publication_matched_status(status) : DDS::RETCODE_NOT_ENABLED;
  }
  DDS::ReturnCode_t assert_liveliness() override
  {
    return untyped_ ? untyped_->assert_liveliness() : DDS::RETCODE_NOT_ENABLED;
  }
  DDS::ReturnCode_t get_matched_subscriptions(DDS::InstanceHandleSeq& subscription_handles) override
  {
    return untyped_ ? untyped_->get_matched_subscriptions(subscription_handles) : DDS::RETCODE_NOT_ENABLED;
  }
  DDS::ReturnCode_t get_matched_subscription_data(DDS::SubscriptionBuiltinTopicData& subscription_data,
                                                  DDS::InstanceHandle_t subscription_handle) override
  {
    return untyped_ ? untyped_->get_matched_subscription_data(subscription_data, subscription_handle)
                    : DDS::RETCODE_NOT_ENABLED;
  }

  // The typed operations
  DDS::InstanceHandle_t register_instance(const T& instance) override
  {
    return register_instance_w_timestamp(instance, current_time());
  }
  DDS::InstanceHandle_t register_instance_w_timestamp(const T& instance,
                                                      const DDS::Time_t& timestamp) override
  {
    return untyped_ ? untyped_->register_instance_w_timestamp(&instance, timestamp) : DDS::HANDLE_NIL;
  }
  DDS::ReturnCode_t unregister_instance(const T& instance, DDS::InstanceHandle_t handle) override
  {
    return unregister_instance_w_timestamp(instance, handle, current_time());
  }
  DDS::ReturnCode_t unregister_instance_w_timestamp(const T& instance, DDS::InstanceHandle_t handle,
                                                    const DDS::Time_t& timestamp) override
  {
    return untyped_ ? untyped_->unregister_instance_w_timestamp(&instance, handle, timestamp)
                    : DDS::RETCODE_NOT_ENABLED;
  }
  DDS::ReturnCode_t write(const T& sample, DDS::InstanceHandle_t handle) override
  {
    return write_w_timestamp(sample, handle, current_time());
  }
  DDS::ReturnCode_t write_w_timestamp(const T& sample, DDS::InstanceHandle_t handle,
                                      const DDS::Time_t& timestamp) override
  {
    return untyped_ ? untyped_->write_w_timestamp(&sample, handle, timestamp) : DDS::RETCODE_NOT_ENABLED;
  }
  /// Writes the sample and unregisters its instance in one message, so that
  /// neither the writer nor the readers keep the instance once they are done
  /// with the sample (write, then unregister_instance, in one step).
  DDS::ReturnCode_t write_and_unregister(const T& sample)
  {
    return untyped_ ? untyped_->write_and_unregister_w_timestamp(&sample, current_time()) : DDS::RETCODE_NOT_ENABLED;
  }
  DDS::ReturnCode_t dispose(const T& instance, DDS::InstanceHandle_t handle) override
  {
    return dispose_w_timestamp(instance, handle, current_time());
  }
  DDS::ReturnCode_t dispose_w_timestamp(const T& instance, DDS::InstanceHandle_t handle,
                                        const DDS::Time_t& timestamp) override
  {
    return untyped_ ? untyped_->dispose_w_timestamp(&instance, handle, timestamp) : DDS::RETCODE_NOT_ENABLED;
  }
  DDS::ReturnCode_t get_key_value(T& key_holder, DDS::InstanceHandle_t handle) override
  {
    return untyped_ ? untyped_->get_key_value(&key_holder, handle) : DDS::RETCODE_NOT_ENABLED;
  }
  DDS::InstanceHandle_t lookup_instance(const T& instance) override
  {
    return untyped_ ? untyped_->lookup_instance(&instance) : DDS::HANDLE_NIL;
  }

private:
  UntypedDataWriter_var untyped_;
};

} // namespace DCPS
} // namespace OpenDDS

#endif
