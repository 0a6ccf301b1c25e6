#ifndef DDSLAYER_DDS_DCPS_DATAWRITERIMPL_H
#define DDSLAYER_DDS_DCPS_DATAWRITERIMPL_H

#include "dds/DCPS/EntityImpl.h"
#include "dds/DCPS/cyclone/WriterCore.h"

#include <memory>

namespace OpenDDS {
namespace DCPS {

/// The untyped half of every data writer on Cyclone: QoS, listener,
/// statuses, matching. The typed writer adds the operations that carry
/// samples through core().
class DataWriterImpl : public virtual DDS::DataWriter, public virtual EntityImpl {
public:
  /// Ties the writer to its publisher and topic; the publisher calls this
  /// right after the type support made the writer, then enables it.
  void attach(DDS::Publisher_ptr publisher, DDS::Topic_ptr topic, const DDS::DataWriterQos& qos,
              DDS::DataWriterListener_ptr listener, DDS::StatusMask mask);

  DDS::ReturnCode_t set_qos(const DDS::DataWriterQos& qos) override;
  DDS::ReturnCode_t get_qos(DDS::DataWriterQos& qos) override;
  DDS::ReturnCode_t set_listener(DDS::DataWriterListener_ptr a_listener, DDS::StatusMask mask) override;
  DDS::DataWriterListener_ptr get_listener() override;
  DDS::Topic_ptr get_topic() override;
  DDS::Publisher_ptr get_publisher() override;
  DDS::ReturnCode_t wait_for_acknowledgments(const DDS::Duration_t& max_wait) override;
  DDS::ReturnCode_t get_liveliness_lost_status(DDS::LivelinessLostStatus& status) override;
  DDS::ReturnCode_t get_offered_deadline_missed_status(DDS::OfferedDeadlineMissedStatus& status) override;
  DDS::ReturnCode_t get_offered_incompatible_qos_status(DDS::OfferedIncompatibleQosStatus& status) override;
  DDS::ReturnCode_t get_publication_matched_status(DDS::PublicationMatchedStatus& status) override;
  DDS::ReturnCode_t assert_liveliness() override;
  DDS::ReturnCode_t get_matched_subscriptions(DDS::InstanceHandleSeq& subscription_handles) override;
  DDS::ReturnCode_t get_matched_subscription_data(DDS::SubscriptionBuiltinTopicData& subscription_data,
                                                  DDS::InstanceHandle_t subscription_handle) override;

  /// The listener as Cyclone calls it (its callbacks are ours).
  DDS::DataWriterListener_ptr listener_for(DDS::StatusKind kind);

protected:
  DataWriterImpl() = default;
  ~DataWriterImpl() override;

  /// The sample-carrying operations; null until the writer is enabled.
  Cyclone::WriterCore* core() { return core_.get(); }

private:
  dds_entity_t create_cyclone_entity() override;

  mutable std::mutex lock_;
  DDS::Publisher_ptr publisher_ = nullptr; // owns this writer
  DDS::Topic_var topic_;
  DDS::DataWriterQos qos_;
  DDS::DataWriterListener_var listener_;
  DDS::StatusMask listener_mask_ = 0;
  std::unique_ptr<Cyclone::WriterCore> core_;
};

} // namespace DCPS
} // namespace OpenDDS

#endif
