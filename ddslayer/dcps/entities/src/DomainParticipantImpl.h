#ifndef DDSLAYER_DCPS_ENTITIES_DOMAINPARTICIPANTIMPL_H
#define DDSLAYER_DCPS_ENTITIES_DOMAINPARTICIPANTIMPL_H

#include "dds/DCPS/EntityImpl.h"

#include <vector>

namespace OpenDDS {
namespace DCPS {

class PublisherImpl;
class SubscriberImpl;
class TopicImpl;

/// A participant in one domain: makes and holds topics, publishers and
/// subscribers, each on its Cyclone counterpart.
class DomainParticipantImpl : public virtual LocalObject<DDS::DomainParticipant>,
                              public virtual EntityImpl {
 public:
  DomainParticipantImpl(DDS::DomainId_t domain, const DDS::DomainParticipantQos& qos,
                        DDS::DomainParticipantListener_ptr listener);
  ~DomainParticipantImpl() override;

  DDS::Publisher_ptr create_publisher(const DDS::PublisherQos& qos,
                                      DDS::PublisherListener_ptr a_listener,
                                      DDS::StatusMask mask) override;
  DDS::ReturnCode_t delete_publisher(DDS::Publisher_ptr p) override;
  DDS::Subscriber_ptr create_subscriber(const DDS::SubscriberQos& qos,
                                        DDS::SubscriberListener_ptr a_listener,
                                        DDS::StatusMask mask) override;
  DDS::ReturnCode_t delete_subscriber(DDS::Subscriber_ptr s) override;
  DDS::Subscriber_ptr get_builtin_subscriber() override;
  DDS::Topic_ptr create_topic(const char* topic_name, const char* type_name,
                              const DDS::TopicQos& qos, DDS::TopicListener_ptr a_listener,
                              DDS::StatusMask mask) override;
  DDS::ReturnCode_t delete_topic(DDS::Topic_ptr a_topic) override;
  DDS::Topic_ptr find_topic(const char* topic_name, const DDS::Duration_t& timeout) override;
  DDS::TopicDescription_ptr lookup_topicdescription(const char* name) override;
  DDS::ContentFilteredTopic_ptr create_contentfilteredtopic(
      const char* name, DDS::Topic_ptr related_topic, const char* filter_expression,
      const DDS::StringSeq& expression_parameters) override;
  DDS::ReturnCode_t delete_contentfilteredtopic(
      DDS::ContentFilteredTopic_ptr a_contentfilteredtopic) override;
  DDS::MultiTopic_ptr create_multitopic(const char* name, const char* type_name,
                                        const char* subscription_expression,
                                        const DDS::StringSeq& expression_parameters) override;
  DDS::ReturnCode_t delete_multitopic(DDS::MultiTopic_ptr a_multitopic) override;
  DDS::ReturnCode_t delete_contained_entities() override;
  DDS::ReturnCode_t set_qos(const DDS::DomainParticipantQos& qos) override;
  DDS::ReturnCode_t get_qos(DDS::DomainParticipantQos& qos) override;
  DDS::ReturnCode_t set_listener(DDS::DomainParticipantListener_ptr a_listener,
                                 DDS::StatusMask mask) override;
  DDS::DomainParticipantListener_ptr get_listener() override;
  DDS::ReturnCode_t ignore_participant(DDS::InstanceHandle_t handle) override;
  DDS::ReturnCode_t ignore_topic(DDS::InstanceHandle_t handle) override;
  DDS::ReturnCode_t ignore_publication(DDS::InstanceHandle_t handle) override;
  DDS::ReturnCode_t ignore_subscription(DDS::InstanceHandle_t handle) override;
  DDS::DomainId_t get_domain_id() override;
  DDS::ReturnCode_t assert_liveliness() override;
  DDS::ReturnCode_t set_default_publisher_qos(const DDS::PublisherQos& qos) override;
  DDS::ReturnCode_t get_default_publisher_qos(DDS::PublisherQos& qos) override;
  DDS::ReturnCode_t set_default_subscriber_qos(const DDS::SubscriberQos& qos) override;
  DDS::ReturnCode_t get_default_subscriber_qos(DDS::SubscriberQos& qos) override;
  DDS::ReturnCode_t set_default_topic_qos(const DDS::TopicQos& qos) override;
  DDS::ReturnCode_t get_default_topic_qos(DDS::TopicQos& qos) override;
  CORBA::Boolean contains_entity(DDS::InstanceHandle_t a_handle) override;
  DDS::ReturnCode_t get_current_time(DDS::Time_t& current_time) override;

  /// False while it still holds topics, publishers or subscribers.
  bool is_empty() const;
  /// Deletes everything it holds, lent samples or not (at shutdown).
  void tear_down();
  bool autoenable() const;

 private:
  dds_entity_t create_cyclone_entity() override;

  /// Makes a publisher or subscriber (Impl) of qos, or of default_qos when
  /// qos is marked_default, and holds it in held.
  template <typename Impl, typename Interface, typename Qos, typename Listener>
  Interface* create_endpoint_factory(std::vector<TAO_Objref_Var_T<Interface>>& held, const Qos& qos,
                                     const Qos& marked_default, const Qos& default_qos,
                                     Listener* listener);
  /// Deletes a publisher or subscriber held in held once it holds nothing.
  template <typename Impl, typename Interface>
  DDS::ReturnCode_t delete_endpoint_factory(std::vector<TAO_Objref_Var_T<Interface>>& held,
                                            Interface* entity);

  const DDS::DomainId_t domain_;
  mutable std::mutex lock_;
  DDS::DomainParticipantQos qos_;
  DDS::DomainParticipantListener_var listener_;
  DDS::PublisherQos default_publisher_qos_;
  DDS::SubscriberQos default_subscriber_qos_;
  DDS::TopicQos default_topic_qos_;
  std::vector<DDS::Topic_var> topics_;
  std::vector<DDS::ContentFilteredTopic_var> filtered_topics_;
  std::vector<DDS::Publisher_var> publishers_;
  std::vector<DDS::Subscriber_var> subscribers_;
};

}  // namespace DCPS
}  // namespace OpenDDS

#endif
