#ifndef DDSLAYER_DDS_DDSDCPSENTITIESC_H
#define DDSLAYER_DDS_DDSDCPSENTITIESC_H

// The DDS interfaces that make and hold the other entities: the participant
// factory, participants, publishers and subscribers, the two topic kinds that
// are not plain topics, and the wait set with its guard condition.

#include "dds/DdsDcpsDomainC.h"
#include "dds/DdsDcpsPublicationC.h"
#include "dds/DdsDcpsSubscriptionC.h"
#include "dds/DdsDcpsTopicC.h"
#include "dds/DCPS/LocalObject.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace OpenDDS {
namespace DCPS {

/// A condition that rides on a Cyclone entity a wait set can attach.
class CycloneCondition {
 public:
  virtual int cyclone_entity() const = 0;
  /// Attaches to the Cyclone wait set `waitset`, which hands back `arg` when
  /// the condition triggers; a condition whose Cyclone entity can be
  /// replaced keeps track of its wait sets. Cyclone's code.
  virtual int attach_to(int waitset, std::intptr_t arg);
  virtual int detach_from(int waitset);

 protected:
  ~CycloneCondition() = default;
};

}  // namespace DCPS
}  // namespace OpenDDS

namespace DDS {

typedef TAO::unbounded_value_sequence<DataReader_var> DataReaderSeq;

class DDSLAYER_EXPORT Publisher : public virtual Entity {
 public:
  virtual DataWriter_ptr create_datawriter(Topic_ptr a_topic, const DataWriterQos& qos,
                                           DataWriterListener_ptr a_listener, StatusMask mask) = 0;
  virtual ReturnCode_t delete_datawriter(DataWriter_ptr a_datawriter) = 0;
  virtual DataWriter_ptr lookup_datawriter(const char* topic_name) = 0;
  virtual ReturnCode_t delete_contained_entities() = 0;
  virtual ReturnCode_t set_qos(const PublisherQos& qos) = 0;
  virtual ReturnCode_t get_qos(PublisherQos& qos) = 0;
  virtual ReturnCode_t set_listener(PublisherListener_ptr a_listener, StatusMask mask) = 0;
  virtual PublisherListener_ptr get_listener() = 0;
  virtual ReturnCode_t suspend_publications() = 0;
  virtual ReturnCode_t resume_publications() = 0;
  virtual ReturnCode_t begin_coherent_changes() = 0;
  virtual ReturnCode_t end_coherent_changes() = 0;
  virtual ReturnCode_t wait_for_acknowledgments(const Duration_t& max_wait) = 0;
  virtual DomainParticipant_ptr get_participant() = 0;
  virtual ReturnCode_t set_default_datawriter_qos(const DataWriterQos& qos) = 0;
  virtual ReturnCode_t get_default_datawriter_qos(DataWriterQos& qos) = 0;
  virtual ReturnCode_t copy_from_topic_qos(DataWriterQos& a_datawriter_qos,
                                           const TopicQos& a_topic_qos) = 0;

  DDSLAYER_LOCAL_INTERFACE(Publisher);

 protected:
  Publisher() = default;
  ~Publisher() override = default;
};

class DDSLAYER_EXPORT Subscriber : public virtual Entity {
 public:
  virtual DataReader_ptr create_datareader(TopicDescription_ptr a_topic, const DataReaderQos& qos,
                                           DataReaderListener_ptr a_listener, StatusMask mask) = 0;
  virtual ReturnCode_t delete_datareader(DataReader_ptr a_datareader) = 0;
  virtual ReturnCode_t delete_contained_entities() = 0;
  virtual DataReader_ptr lookup_datareader(const char* topic_name) = 0;
  virtual ReturnCode_t get_datareaders(DataReaderSeq& readers, SampleStateMask sample_states,
                                       ViewStateMask view_states,
                                       InstanceStateMask instance_states) = 0;
  virtual ReturnCode_t notify_datareaders() = 0;
  virtual ReturnCode_t set_qos(const SubscriberQos& qos) = 0;
  virtual ReturnCode_t get_qos(SubscriberQos& qos) = 0;
  virtual ReturnCode_t set_listener(SubscriberListener_ptr a_listener, StatusMask mask) = 0;
  virtual SubscriberListener_ptr get_listener() = 0;
  virtual ReturnCode_t begin_access() = 0;
  virtual ReturnCode_t end_access() = 0;
  virtual DomainParticipant_ptr get_participant() = 0;
  virtual ReturnCode_t set_default_datareader_qos(const DataReaderQos& qos) = 0;
  virtual ReturnCode_t get_default_datareader_qos(DataReaderQos& qos) = 0;
  virtual ReturnCode_t copy_from_topic_qos(DataReaderQos& a_datareader_qos,
                                           const TopicQos& a_topic_qos) = 0;

  DDSLAYER_LOCAL_INTERFACE(Subscriber);

 protected:
  Subscriber() = default;
  ~Subscriber() override = default;
};

/// A topic whose samples pass a filter; made by the participant.
class DDSLAYER_EXPORT ContentFilteredTopic : public virtual TopicDescription {
 public:
  virtual char* get_filter_expression() = 0;
  virtual ReturnCode_t get_expression_parameters(StringSeq& params) = 0;
  virtual ReturnCode_t set_expression_parameters(const StringSeq& expression_parameters) = 0;
  virtual Topic_ptr get_related_topic() = 0;

  DDSLAYER_LOCAL_INTERFACE(ContentFilteredTopic);

 protected:
  ContentFilteredTopic() = default;
  ~ContentFilteredTopic() override = default;
};

/// A join of several topics. Cyclone DDS has none, so no participant makes
/// one: create_multitopic answers nil.
class DDSLAYER_EXPORT MultiTopic : public virtual TopicDescription {
 public:
  virtual char* get_subscription_expression() = 0;
  virtual ReturnCode_t get_expression_parameters(StringSeq& params) = 0;
  virtual ReturnCode_t set_expression_parameters(const StringSeq& expression_parameters) = 0;

  DDSLAYER_LOCAL_INTERFACE(MultiTopic);

 protected:
  MultiTopic() = default;
  ~MultiTopic() override = default;
};

class DDSLAYER_EXPORT DomainParticipant : public virtual Entity {
 public:
  virtual Publisher_ptr create_publisher(const PublisherQos& qos, PublisherListener_ptr a_listener,
                                         StatusMask mask) = 0;
  virtual ReturnCode_t delete_publisher(Publisher_ptr p) = 0;
  virtual Subscriber_ptr create_subscriber(const SubscriberQos& qos,
                                           SubscriberListener_ptr a_listener, StatusMask mask) = 0;
  virtual ReturnCode_t delete_subscriber(Subscriber_ptr s) = 0;
  virtual Subscriber_ptr get_builtin_subscriber() = 0;
  virtual Topic_ptr create_topic(const char* topic_name, const char* type_name, const TopicQos& qos,
                                 TopicListener_ptr a_listener, StatusMask mask) = 0;
  virtual ReturnCode_t delete_topic(Topic_ptr a_topic) = 0;
  virtual Topic_ptr find_topic(const char* topic_name, const Duration_t& timeout) = 0;
  virtual TopicDescription_ptr lookup_topicdescription(const char* name) = 0;
  virtual ContentFilteredTopic_ptr create_contentfilteredtopic(
      const char* name, Topic_ptr related_topic, const char* filter_expression,
      const StringSeq& expression_parameters) = 0;
  virtual ReturnCode_t delete_contentfilteredtopic(
      ContentFilteredTopic_ptr a_contentfilteredtopic) = 0;
  virtual MultiTopic_ptr create_multitopic(const char* name, const char* type_name,
                                           const char* subscription_expression,
                                           const StringSeq& expression_parameters) = 0;
  virtual ReturnCode_t delete_multitopic(MultiTopic_ptr a_multitopic) = 0;
  virtual ReturnCode_t delete_contained_entities() = 0;
  virtual ReturnCode_t set_qos(const DomainParticipantQos& qos) = 0;
  virtual ReturnCode_t get_qos(DomainParticipantQos& qos) = 0;
  virtual ReturnCode_t set_listener(DomainParticipantListener_ptr a_listener, StatusMask mask) = 0;
  virtual DomainParticipantListener_ptr get_listener() = 0;
  virtual ReturnCode_t ignore_participant(InstanceHandle_t handle) = 0;
  virtual ReturnCode_t ignore_topic(InstanceHandle_t handle) = 0;
  virtual ReturnCode_t ignore_publication(InstanceHandle_t handle) = 0;
  virtual ReturnCode_t ignore_subscription(InstanceHandle_t handle) = 0;
  virtual DomainId_t get_domain_id() = 0;
  virtual ReturnCode_t assert_liveliness() = 0;
  virtual ReturnCode_t set_default_publisher_qos(const PublisherQos& qos) = 0;
  virtual ReturnCode_t get_default_publisher_qos(PublisherQos& qos) = 0;
  virtual ReturnCode_t set_default_subscriber_qos(const SubscriberQos& qos) = 0;
  virtual ReturnCode_t get_default_subscriber_qos(SubscriberQos& qos) = 0;
  virtual ReturnCode_t set_default_topic_qos(const TopicQos& qos) = 0;
  virtual ReturnCode_t get_default_topic_qos(TopicQos& qos) = 0;
  virtual CORBA::Boolean contains_entity(InstanceHandle_t a_handle) = 0;
  virtual ReturnCode_t get_current_time(Time_t& current_time) = 0;

  DDSLAYER_LOCAL_INTERFACE(DomainParticipant);

 protected:
  DomainParticipant() = default;
  ~DomainParticipant() override = default;
};

class DDSLAYER_EXPORT DomainParticipantFactory : public virtual CORBA::Object {
 public:
  virtual DomainParticipant_ptr create_participant(DomainId_t domainId,
                                                   const DomainParticipantQos& qos,
                                                   DomainParticipantListener_ptr a_listener,
                                                   StatusMask mask) = 0;
  virtual ReturnCode_t delete_participant(DomainParticipant_ptr a_participant) = 0;
  virtual DomainParticipant_ptr lookup_participant(DomainId_t domainId) = 0;
  virtual ReturnCode_t set_default_participant_qos(const DomainParticipantQos& qos) = 0;
  virtual ReturnCode_t get_default_participant_qos(DomainParticipantQos& qos) = 0;
  virtual ReturnCode_t set_qos(const DomainParticipantFactoryQos& qos) = 0;
  virtual ReturnCode_t get_qos(DomainParticipantFactoryQos& qos) = 0;

  DDSLAYER_LOCAL_INTERFACE(DomainParticipantFactory);

 protected:
  DomainParticipantFactory() = default;
  ~DomainParticipantFactory() override = default;
};

/// A condition the program triggers itself.
class DDSLAYER_EXPORT GuardCondition : public virtual Condition,
                                       public virtual OpenDDS::DCPS::CycloneCondition,
                                       public virtual OpenDDS::DCPS::LocalObjectBase {
 public:
  GuardCondition();
  CORBA::Boolean get_trigger_value() override;
  virtual ReturnCode_t set_trigger_value(CORBA::Boolean value);
  int cyclone_entity() const override { return entity_; }

  DDSLAYER_LOCAL_INTERFACE(GuardCondition);

 protected:
  ~GuardCondition() override;

 private:
  int entity_;
};
typedef TAO_Objref_Var_T<GuardCondition> GuardCondition_var;
typedef GuardCondition* GuardCondition_ptr;

/// Waits until one of its conditions triggers, or a time has passed.
class DDSLAYER_EXPORT WaitSet : public virtual CORBA::Object,
                                public virtual OpenDDS::DCPS::LocalObjectBase {
 public:
  WaitSet();
  ReturnCode_t wait(ConditionSeq& active_conditions, const Duration_t& timeout);
  ReturnCode_t attach_condition(Condition_ptr cond);
  ReturnCode_t detach_condition(Condition_ptr cond);
  ReturnCode_t get_conditions(ConditionSeq& attached_conditions);

  DDSLAYER_LOCAL_INTERFACE(WaitSet);

 protected:
  ~WaitSet() override;

 private:
  int entity_;
  std::mutex lock_;
  std::vector<Condition_var> attached_;
};
typedef TAO_Objref_Var_T<WaitSet> WaitSet_var;
typedef WaitSet* WaitSet_ptr;

}  // namespace DDS

#endif
