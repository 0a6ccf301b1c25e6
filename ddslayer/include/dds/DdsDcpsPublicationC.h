#ifndef DDSLAYER_DDS_DDSDCPSPUBLICATIONC_H
#define DDSLAYER_DDS_DDSDCPSPUBLICATIONC_H

// The untyped data writer and the writer side's listeners. Typed writers
// derive from DataWriter and add the operations that carry samples.

#include "dds/DdsDcpsInfrastructureC.h"

namespace DDS {

class DDSLAYER_EXPORT DataWriterListener : public virtual Listener {
 public:
  virtual void on_offered_deadline_missed(DataWriter_ptr writer,
                                          const OfferedDeadlineMissedStatus& status) = 0;
  virtual void on_offered_incompatible_qos(DataWriter_ptr writer,
                                           const OfferedIncompatibleQosStatus& status) = 0;
  virtual void on_liveliness_lost(DataWriter_ptr writer, const LivelinessLostStatus& status) = 0;
  virtual void on_publication_matched(DataWriter_ptr writer,
                                      const PublicationMatchedStatus& status) = 0;

  DDSLAYER_LOCAL_INTERFACE(DataWriterListener);

 protected:
  DataWriterListener() = default;
  ~DataWriterListener() override = default;
};

class DDSLAYER_EXPORT PublisherListener : public virtual DataWriterListener {
 public:
  DDSLAYER_LOCAL_INTERFACE(PublisherListener);

 protected:
  PublisherListener() = default;
  ~PublisherListener() override = default;
};

class DDSLAYER_EXPORT DataWriter : public virtual Entity {
 public:
  virtual ReturnCode_t set_qos(const DataWriterQos& qos) = 0;
  virtual ReturnCode_t get_qos(DataWriterQos& qos) = 0;
  virtual ReturnCode_t set_listener(DataWriterListener_ptr a_listener, StatusMask mask) = 0;
  virtual DataWriterListener_ptr get_listener() = 0;
  virtual Topic_ptr get_topic() = 0;
  virtual Publisher_ptr get_publisher() = 0;
  virtual ReturnCode_t wait_for_acknowledgments(const Duration_t& max_wait) = 0;
  virtual ReturnCode_t get_liveliness_lost_status(LivelinessLostStatus& status) = 0;
  virtual ReturnCode_t get_offered_deadline_missed_status(OfferedDeadlineMissedStatus& status) = 0;
  virtual ReturnCode_t get_offered_incompatible_qos_status(
      OfferedIncompatibleQosStatus& status) = 0;
  virtual ReturnCode_t get_publication_matched_status(PublicationMatchedStatus& status) = 0;
  virtual ReturnCode_t assert_liveliness() = 0;
  virtual ReturnCode_t get_matched_subscriptions(InstanceHandleSeq& subscription_handles) = 0;
  virtual ReturnCode_t get_matched_subscription_data(
      SubscriptionBuiltinTopicData& subscription_data, InstanceHandle_t subscription_handle) = 0;

  DDSLAYER_LOCAL_INTERFACE(DataWriter);

 protected:
  DataWriter() = default;
  ~DataWriter() override = default;
};

}  // namespace DDS

#endif
