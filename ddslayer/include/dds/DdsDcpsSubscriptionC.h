#ifndef DDSLAYER_DDS_DDSDCPSSUBSCRIPTIONC_H
#define DDSLAYER_DDS_DDSDCPSSUBSCRIPTIONC_H

// The untyped data reader, its read and query conditions and the reader
// side's listeners. Typed readers derive (through DataReaderEx) from
// DataReader and add the operations that carry samples.

#include "dds/DdsDcpsInfrastructureC.h"

namespace DDS {

class DDSLAYER_EXPORT DataReaderListener : public virtual Listener {
 public:
  virtual void on_requested_deadline_missed(DataReader_ptr reader,
                                            const RequestedDeadlineMissedStatus& status) = 0;
  virtual void on_requested_incompatible_qos(DataReader_ptr reader,
                                             const RequestedIncompatibleQosStatus& status) = 0;
  virtual void on_sample_rejected(DataReader_ptr reader, const SampleRejectedStatus& status) = 0;
  virtual void on_liveliness_changed(DataReader_ptr reader,
                                     const LivelinessChangedStatus& status) = 0;
  virtual void on_data_available(DataReader_ptr reader) = 0;
  virtual void on_subscription_matched(DataReader_ptr reader,
                                       const SubscriptionMatchedStatus& status) = 0;
  virtual void on_sample_lost(DataReader_ptr reader, const SampleLostStatus& status) = 0;

  DDSLAYER_LOCAL_INTERFACE(DataReaderListener);

 protected:
  DataReaderListener() = default;
  ~DataReaderListener() override = default;
};

class DDSLAYER_EXPORT SubscriberListener : public virtual DataReaderListener {
 public:
  virtual void on_data_on_readers(Subscriber_ptr subs) = 0;

  DDSLAYER_LOCAL_INTERFACE(SubscriberListener);

 protected:
  SubscriberListener() = default;
  ~SubscriberListener() override = default;
};

/// Triggers while its reader holds samples in the three states it names.
class DDSLAYER_EXPORT ReadCondition : public virtual Condition {
 public:
  virtual SampleStateMask get_sample_state_mask() = 0;
  virtual ViewStateMask get_view_state_mask() = 0;
  virtual InstanceStateMask get_instance_state_mask() = 0;
  virtual DataReader_ptr get_datareader() = 0;

  DDSLAYER_LOCAL_INTERFACE(ReadCondition);

 protected:
  ReadCondition() = default;
  ~ReadCondition() override = default;
};

/// A read condition that also filters samples by a query expression.
class DDSLAYER_EXPORT QueryCondition : public virtual ReadCondition {
 public:
  virtual char* get_query_expression() = 0;
  virtual ReturnCode_t get_query_parameters(StringSeq& query_parameters) = 0;
  virtual ReturnCode_t set_query_parameters(const StringSeq& query_parameters) = 0;

  DDSLAYER_LOCAL_INTERFACE(QueryCondition);

 protected:
  QueryCondition() = default;
  ~QueryCondition() override = default;
};

class DDSLAYER_EXPORT DataReader : public virtual Entity {
 public:
  virtual ReadCondition_ptr create_readcondition(SampleStateMask sample_states,
                                                 ViewStateMask view_states,
                                                 InstanceStateMask instance_states) = 0;
  virtual QueryCondition_ptr create_querycondition(SampleStateMask sample_states,
                                                   ViewStateMask view_states,
                                                   InstanceStateMask instance_states,
                                                   const char* query_expression,
                                                   const StringSeq& query_parameters) = 0;
  virtual ReturnCode_t delete_readcondition(ReadCondition_ptr a_condition) = 0;
  virtual ReturnCode_t delete_contained_entities() = 0;
  virtual ReturnCode_t set_qos(const DataReaderQos& qos) = 0;
  virtual ReturnCode_t get_qos(DataReaderQos& qos) = 0;
  virtual ReturnCode_t set_listener(DataReaderListener_ptr a_listener, StatusMask mask) = 0;
  virtual DataReaderListener_ptr get_listener() = 0;
  virtual TopicDescription_ptr get_topicdescription() = 0;
  virtual Subscriber_ptr get_subscriber() = 0;
  virtual ReturnCode_t get_sample_rejected_status(SampleRejectedStatus& status) = 0;
  virtual ReturnCode_t get_liveliness_changed_status(LivelinessChangedStatus& status) = 0;
  virtual ReturnCode_t get_requested_deadline_missed_status(
      RequestedDeadlineMissedStatus& status) = 0;
  virtual ReturnCode_t get_requested_incompatible_qos_status(
      RequestedIncompatibleQosStatus& status) = 0;
  virtual ReturnCode_t get_subscription_matched_status(SubscriptionMatchedStatus& status) = 0;
  virtual ReturnCode_t get_sample_lost_status(SampleLostStatus& status) = 0;
  virtual ReturnCode_t wait_for_historical_data(const Duration_t& max_wait) = 0;
  virtual ReturnCode_t get_matched_publications(InstanceHandleSeq& publication_handles) = 0;
  virtual ReturnCode_t get_matched_publication_data(PublicationBuiltinTopicData& publication_data,
                                                    InstanceHandle_t publication_handle) = 0;

  DDSLAYER_LOCAL_INTERFACE(DataReader);

 protected:
  DataReader() = default;
  ~DataReader() override = default;
};

}  // namespace DDS

#endif
