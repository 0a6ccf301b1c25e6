#ifndef DDSLAYER_DDS_DCPS_DATAWRITERIMPL_H
#define DDSLAYER_DDS_DCPS_DATAWRITERIMPL_H

#include "dds/DCPS/EntityImpl.h"
#include "dds/DCPS/UntypedEntities.h"
#include "dds/DCPS/cyclone/WriterCore.h"

#include <memory>

namespace OpenDDS {
namespace DCPS {

/// The data writer on Cyclone behind every typed writer: QoS, listener,
/// statuses, matching, and the samples (of the topic's type, behind void
/// pointers) that the typed writer forwards.
class DataWriterImpl : public virtual LocalObject<UntypedDataWriter>, public virtual EntityImpl {
 public:
  /// Ties the writer to its publisher, its topic and the typed writer in
  /// front of it (which listeners are given); the publisher calls this
  /// before it enables the writer.
  DataWriterImpl(DDS::Publisher_ptr publisher, DDS::Topic_ptr topic, DDS::DataWriter_ptr front,
                 const DDS::DataWriterQos& qos, DDS::DataWriterListener_ptr listener,
                 DDS::StatusMask mask);

  DDS::InstanceHandle_t register_instance_w_timestamp(const void* instance,
                                                      const DDS::Time_t& timestamp) override;
  DDS::ReturnCode_t unregister_instance_w_timestamp(const void* instance,
                                                    DDS::InstanceHandle_t handle,
                                                    const DDS::Time_t& timestamp) override;
  DDS::ReturnCode_t write_w_timestamp(const void* sample, DDS::InstanceHandle_t handle,
                                      const DDS::Time_t& timestamp) override;
  DDS::ReturnCode_t write_and_unregister_w_timestamp(const void* sample,
                                                     const DDS::Time_t& timestamp) override;
  DDS::ReturnCode_t dispose_w_timestamp(const void* instance, DDS::InstanceHandle_t handle,
                                        const DDS::Time_t& timestamp) override;
  DDS::ReturnCode_t get_key_value(void* key_holder, DDS::InstanceHandle_t handle) override;
  DDS::InstanceHandle_t lookup_instance(const void* instance) override;

  DDS::ReturnCode_t set_qos(const DDS::DataWriterQos& qos) override;
  DDS::ReturnCode_t get_qos(DDS::DataWriterQos& qos) override;
  DDS::ReturnCode_t set_listener(DDS::DataWriterListener_ptr a_listener,
                                 DDS::StatusMask mask) override;
  DDS::DataWriterListener_ptr get_listener() override;
  DDS::Topic_ptr get_topic() override;
  DDS::Publisher_ptr get_publisher() override;
  DDS::ReturnCode_t wait_for_acknowledgments(const DDS::Duration_t& max_wait) override;
  DDS::ReturnCode_t get_liveliness_lost_status(DDS::LivelinessLostStatus& status) override;
  DDS::ReturnCode_t get_offered_deadline_missed_status(
      DDS::OfferedDeadlineMissedStatus& status) override;
  DDS::ReturnCode_t get_offered_incompatible_qos_status(
      DDS::OfferedIncompatibleQosStatus& status) override;
  DDS::ReturnCode_t get_publication_matched_status(DDS::PublicationMatchedStatus& status) override;
  DDS::ReturnCode_t assert_liveliness() override;
  DDS::ReturnCode_t get_matched_subscriptions(
      DDS::InstanceHandleSeq& subscription_handles) override;
  DDS::ReturnCode_t get_matched_subscription_data(
      DDS::SubscriptionBuiltinTopicData& subscription_data,
      DDS::InstanceHandle_t subscription_handle) override;

  /// The listener as Cyclone calls it (its callbacks are ours).
  DDS::DataWriterListener_ptr listener_for(DDS::StatusKind kind);
  /// The typed writer the program holds.
  DDS::DataWriter_ptr front() const { return front_; }
  DDS::Entity_ptr front_entity() override { return front_; }

 protected:
  ~DataWriterImpl() override;

 private:
  dds_entity_t create_cyclone_entity() override;

  mutable std::mutex lock_;
  DDS::Publisher_ptr publisher_;  // owns this writer
  DDS::DataWriter_ptr front_;     // owns this writer too
  DDS::Topic_var topic_;
  DDS::DataWriterQos qos_;
  DDS::DataWriterListener_var listener_;
  DDS::StatusMask listener_mask_ = 0;
  std::unique_ptr<Cyclone::WriterCore> core_;
};

}  // namespace DCPS
}  // namespace OpenDDS

#endif
