#include "DomainParticipantImpl.h"

#include "EntitySettings.h"
#include "PublisherImpl.h"
#include "QosMapping.h"
#include "SubscriberImpl.h"
#include "Times.h"
#include "TopicImpl.h"
#include "TypeLookup.h"
#include "dds/DCPS/ContentFilteredTopicImpl.h"
#include "dds/DCPS/Marked_Default_Qos.h"
#include "dds/DCPS/cyclone/Domains.h"
#include "dds/DCPS/cyclone/ReturnCodes.h"

#include <algorithm>

namespace OpenDDS {
namespace DCPS {

namespace {

template <typename Var, typename Ptr>
bool remove_from(std::vector<Var>& entities, Ptr entity) {
  const auto found = std::find_if(entities.begin(), entities.end(),
                                  [entity](const Var& e) { return e.in() == entity; });
  if (found == entities.end()) {
    return false;
  }
  entities.erase(found);
  return true;
}

template <typename Qos>
const Qos& chosen(const Qos& qos, const Qos& marker, const Qos& current_default) {
  return &qos == &marker ? current_default : qos;
}

}  // namespace

DomainParticipantImpl::DomainParticipantImpl(DDS::DomainId_t domain,
                                             const DDS::DomainParticipantQos& qos,
                                             DDS::DomainParticipantListener_ptr listener)
    : domain_(domain), qos_(qos), listener_(DDS::DomainParticipantListener::_duplicate(listener)) {}

DomainParticipantImpl::~DomainParticipantImpl() {
  tear_down();
}

dds_entity_t DomainParticipantImpl::create_cyclone_entity() {
  return Cyclone::create_participant(domain_, to_cyclone(qos_).get());
}

bool DomainParticipantImpl::autoenable() const {
  std::lock_guard<std::mutex> guard(lock_);
  return qos_.entity_factory.autoenable_created_entities;
}

template <typename Impl, typename Interface, typename Qos, typename Listener>
Interface* DomainParticipantImpl::create_endpoint_factory(
    std::vector<TAO_Objref_Var_T<Interface>>& held, const Qos& qos, const Qos& marked_default,
    const Qos& default_qos, Listener* listener) {
  if (usable() != DDS::RETCODE_OK) {
    return nullptr;
  }
  Qos current_default;
  copy_kept_qos(lock_, default_qos, current_default);
  TAO_Objref_Var_T<Interface> entity =
      new Impl(this, chosen(qos, marked_default, current_default), listener);
  if (autoenable() && entity->enable() != DDS::RETCODE_OK) {
    return nullptr;
  }
  std::lock_guard<std::mutex> guard(lock_);
  held.push_back(entity);
  return entity._retn();
}

template <typename Impl, typename Interface>
DDS::ReturnCode_t DomainParticipantImpl::delete_endpoint_factory(
    std::vector<TAO_Objref_Var_T<Interface>>& held, Interface* entity) {
  Impl* impl = dynamic_cast<Impl*>(entity);
  if (!impl) {
    return DDS::RETCODE_BAD_PARAMETER;
  }
  if (!impl->is_empty()) {
    return DDS::RETCODE_PRECONDITION_NOT_MET;
  }
  TAO_Objref_Var_T<Interface> keep = Interface::_duplicate(entity);
  {
    std::lock_guard<std::mutex> guard(lock_);
    if (!remove_from(held, entity)) {
      return DDS::RETCODE_PRECONDITION_NOT_MET;
    }
  }
  impl->mark_deleted();
  return DDS::RETCODE_OK;
}

DDS::Publisher_ptr DomainParticipantImpl::create_publisher(const DDS::PublisherQos& qos,
                                                           DDS::PublisherListener_ptr a_listener,
                                                           DDS::StatusMask) {
  return create_endpoint_factory<PublisherImpl>(
      publishers_, qos, Marked_Default_Qos::PublisherDefault(), default_publisher_qos_, a_listener);
}

DDS::ReturnCode_t DomainParticipantImpl::delete_publisher(DDS::Publisher_ptr p) {
  return delete_endpoint_factory<PublisherImpl>(publishers_, p);
}

DDS::Subscriber_ptr DomainParticipantImpl::create_subscriber(const DDS::SubscriberQos& qos,
                                                             DDS::SubscriberListener_ptr a_listener,
                                                             DDS::StatusMask) {
  return create_endpoint_factory<SubscriberImpl>(subscribers_, qos,
                                                 Marked_Default_Qos::SubscriberDefault(),
                                                 default_subscriber_qos_, a_listener);
}

DDS::ReturnCode_t DomainParticipantImpl::delete_subscriber(DDS::Subscriber_ptr s) {
  return delete_endpoint_factory<SubscriberImpl>(subscribers_, s);
}

DDS::Subscriber_ptr DomainParticipantImpl::get_builtin_subscriber() {
  return nullptr;  // built-in topics are not offered
}

DDS::Topic_ptr DomainParticipantImpl::create_topic(const char* topic_name, const char* type_name,
                                                   const DDS::TopicQos& qos,
                                                   DDS::TopicListener_ptr a_listener,
                                                   DDS::StatusMask) {
  if (usable() != DDS::RETCODE_OK || !topic_name || !type_name || !*topic_name) {
    return nullptr;
  }
  DDS::TopicDescription_var existing = lookup_topicdescription(topic_name);
  TypeSupport_var type_support = find_type_support(this, type_name);
  DDS::TopicQos topic_qos;
  get_default_topic_qos(topic_qos);
  const DDS::TopicQos& used_qos = chosen(qos, Marked_Default_Qos::TopicDefault(), topic_qos);
  if (existing.in() || !type_support.in() || check_consistency(used_qos) != DDS::RETCODE_OK) {
    return nullptr;
  }
  DDS::Topic_var topic =
      new TopicImpl(this, topic_name, type_name, type_support.in(), used_qos, a_listener);
  if (autoenable() && topic->enable() != DDS::RETCODE_OK) {
    return nullptr;
  }
  std::lock_guard<std::mutex> guard(lock_);
  topics_.push_back(topic);
  return topic._retn();
}

DDS::ReturnCode_t DomainParticipantImpl::delete_topic(DDS::Topic_ptr a_topic) {
  TopicImpl* topic = dynamic_cast<TopicImpl*>(a_topic);
  if (!topic) {
    return DDS::RETCODE_BAD_PARAMETER;
  }
  DDS::Topic_var keep = DDS::Topic::_duplicate(a_topic);
  std::lock_guard<std::mutex> guard(lock_);
  // A topic that writers or readers still use stays.
  const bool used =
      std::any_of(publishers_.begin(), publishers_.end(),
                  [a_topic](const DDS::Publisher_var& p) {
                    return dynamic_cast<PublisherImpl*>(p.in())->uses(a_topic);
                  }) ||
      std::any_of(subscribers_.begin(), subscribers_.end(),
                  [a_topic](const DDS::Subscriber_var& s) {
                    return dynamic_cast<SubscriberImpl*>(s.in())->uses(a_topic);
                  }) ||
      std::any_of(filtered_topics_.begin(), filtered_topics_.end(),
                  [a_topic](const DDS::ContentFilteredTopic_var& f) {
                    return dynamic_cast<ContentFilteredTopicImpl*>(f.in())->related() == a_topic;
                  });
  if (used || !remove_from(topics_, a_topic)) {
    return DDS::RETCODE_PRECONDITION_NOT_MET;
  }
  topic->mark_deleted();
  return DDS::RETCODE_OK;
}

DDS::Topic_ptr DomainParticipantImpl::find_topic(const char* topic_name, const DDS::Duration_t&) {
  // Only this participant's own topics are known here.
  DDS::TopicDescription_var found = lookup_topicdescription(topic_name);
  return DDS::Topic::_narrow(found.in());
}

DDS::TopicDescription_ptr DomainParticipantImpl::lookup_topicdescription(const char* name) {
  std::lock_guard<std::mutex> guard(lock_);
  for (const DDS::Topic_var& topic : topics_) {
    if (dynamic_cast<TopicImpl*>(topic.in())->name() == name) {
      return DDS::TopicDescription::_duplicate(topic.in());
    }
  }
  for (const DDS::ContentFilteredTopic_var& topic : filtered_topics_) {
    if (dynamic_cast<ContentFilteredTopicImpl*>(topic.in())->name() == name) {
      return DDS::TopicDescription::_duplicate(topic.in());
    }
  }
  return nullptr;
}

DDS::ContentFilteredTopic_ptr DomainParticipantImpl::create_contentfilteredtopic(
    const char* name, DDS::Topic_ptr related_topic, const char* filter_expression,
    const DDS::StringSeq& expression_parameters) {
  TopicImpl* related = dynamic_cast<TopicImpl*>(related_topic);
  DDS::TopicDescription_var existing = name ? lookup_topicdescription(name) : nullptr;
  DDS::DomainParticipant_var owner = related ? related->get_participant() : nullptr;
  if (usable() != DDS::RETCODE_OK || existing.in() || owner.in() != this) {
    return nullptr;
  }
  DDS::ContentFilteredTopic_var made = ContentFilteredTopicImpl::create(
      this, name, related_topic, filter_expression, expression_parameters);
  if (!made.in()) {
    return nullptr;
  }
  std::lock_guard<std::mutex> guard(lock_);
  filtered_topics_.push_back(DDS::ContentFilteredTopic::_duplicate(made.in()));
  return made._retn();
}

DDS::ReturnCode_t DomainParticipantImpl::delete_contentfilteredtopic(
    DDS::ContentFilteredTopic_ptr a_contentfilteredtopic) {
  ContentFilteredTopicImpl* filtered =
      dynamic_cast<ContentFilteredTopicImpl*>(a_contentfilteredtopic);
  if (!filtered) {
    return DDS::RETCODE_BAD_PARAMETER;
  }
  std::lock_guard<std::mutex> guard(lock_);
  // Cyclone would delete the filtered topic under its readers.
  const bool used = std::any_of(subscribers_.begin(), subscribers_.end(),
                                [filtered](const DDS::Subscriber_var& s) {
                                  return dynamic_cast<SubscriberImpl*>(s.in())->uses(filtered);
                                });
  if (used) {
    return DDS::RETCODE_PRECONDITION_NOT_MET;
  }
  const auto found = std::find_if(
      filtered_topics_.begin(), filtered_topics_.end(),
      [filtered](const DDS::ContentFilteredTopic_var& t) { return t.in() == filtered; });
  if (found == filtered_topics_.end()) {
    return DDS::RETCODE_PRECONDITION_NOT_MET;
  }
  const DDS::ReturnCode_t rc = filtered->remove();
  if (rc == DDS::RETCODE_OK) {
    filtered_topics_.erase(found);
  }
  return rc;
}

DDS::MultiTopic_ptr DomainParticipantImpl::create_multitopic(const char*, const char*, const char*,
                                                             const DDS::StringSeq&) {
  return nullptr;  // Cyclone DDS has no multi-topic join
}

DDS::ReturnCode_t DomainParticipantImpl::delete_multitopic(DDS::MultiTopic_ptr) {
  return DDS::RETCODE_PRECONDITION_NOT_MET;
}

DDS::ReturnCode_t DomainParticipantImpl::delete_contained_entities() {
  {
    std::lock_guard<std::mutex> guard(lock_);
    const bool lends =
        std::any_of(subscribers_.begin(), subscribers_.end(), [](const DDS::Subscriber_var& s) {
          return dynamic_cast<SubscriberImpl*>(s.in())->lends_samples();
        });
    if (lends) {
      return DDS::RETCODE_PRECONDITION_NOT_MET;
    }
  }
  tear_down();
  return DDS::RETCODE_OK;
}

void DomainParticipantImpl::tear_down() {
  std::vector<DDS::Publisher_var> publishers;
  std::vector<DDS::Subscriber_var> subscribers;
  std::vector<DDS::Topic_var> topics;
  std::vector<DDS::ContentFilteredTopic_var> filtered_topics;
  {
    std::lock_guard<std::mutex> guard(lock_);
    publishers.swap(publishers_);
    subscribers.swap(subscribers_);
    topics.swap(topics_);
    filtered_topics.swap(filtered_topics_);
  }
  for (const DDS::Publisher_var& publisher : publishers) {
    publisher->delete_contained_entities();
    dynamic_cast<EntityImpl*>(publisher.in())->mark_deleted();
  }
  for (const DDS::Subscriber_var& subscriber : subscribers) {
    SubscriberImpl* impl = dynamic_cast<SubscriberImpl*>(subscriber.in());
    impl->tear_down();
    impl->mark_deleted();
  }
  for (const DDS::ContentFilteredTopic_var& topic : filtered_topics) {
    dynamic_cast<ContentFilteredTopicImpl*>(topic.in())->remove();
  }
  for (const DDS::Topic_var& topic : topics) {
    dynamic_cast<EntityImpl*>(topic.in())->mark_deleted();
  }
}

bool DomainParticipantImpl::is_empty() const {
  std::lock_guard<std::mutex> guard(lock_);
  return topics_.empty() && filtered_topics_.empty() && publishers_.empty() && subscribers_.empty();
}

DDS::ReturnCode_t DomainParticipantImpl::set_qos(const DDS::DomainParticipantQos& qos) {
  return apply_and_keep_qos(cyclone_entity(), qos, lock_, qos_);
}

DDS::ReturnCode_t DomainParticipantImpl::get_qos(DDS::DomainParticipantQos& qos) {
  return copy_kept_qos(lock_, qos_, qos);
}

DDS::ReturnCode_t DomainParticipantImpl::set_listener(DDS::DomainParticipantListener_ptr a_listener,
                                                      DDS::StatusMask) {
  keep_listener<DDS::DomainParticipantListener>(lock_, listener_, a_listener);
  return DDS::RETCODE_OK;
}

DDS::DomainParticipantListener_ptr DomainParticipantImpl::get_listener() {
  return duplicate_kept_listener<DDS::DomainParticipantListener>(lock_, listener_);
}

// Cyclone DDS cannot ignore remote entities.
DDS::ReturnCode_t DomainParticipantImpl::ignore_participant(DDS::InstanceHandle_t) {
  return DDS::RETCODE_UNSUPPORTED;
}
DDS::ReturnCode_t DomainParticipantImpl::ignore_topic(DDS::InstanceHandle_t) {
  return DDS::RETCODE_UNSUPPORTED;
}
DDS::ReturnCode_t DomainParticipantImpl::ignore_publication(DDS::InstanceHandle_t) {
  return DDS::RETCODE_UNSUPPORTED;
}
DDS::ReturnCode_t DomainParticipantImpl::ignore_subscription(DDS::InstanceHandle_t) {
  return DDS::RETCODE_UNSUPPORTED;
}

DDS::DomainId_t DomainParticipantImpl::get_domain_id() {
  return domain_;
}

DDS::ReturnCode_t DomainParticipantImpl::assert_liveliness() {
  const DDS::ReturnCode_t state = usable();
  return state != DDS::RETCODE_OK
             ? state
             : Cyclone::to_return_code(dds_assert_liveliness(cyclone_entity()));
}

DDS::ReturnCode_t DomainParticipantImpl::set_default_publisher_qos(const DDS::PublisherQos& qos) {
  return keep_qos(lock_, default_publisher_qos_, qos);
}

DDS::ReturnCode_t DomainParticipantImpl::get_default_publisher_qos(DDS::PublisherQos& qos) {
  return copy_kept_qos(lock_, default_publisher_qos_, qos);
}

DDS::ReturnCode_t DomainParticipantImpl::set_default_subscriber_qos(const DDS::SubscriberQos& qos) {
  return keep_qos(lock_, default_subscriber_qos_, qos);
}

DDS::ReturnCode_t DomainParticipantImpl::get_default_subscriber_qos(DDS::SubscriberQos& qos) {
  return copy_kept_qos(lock_, default_subscriber_qos_, qos);
}

DDS::ReturnCode_t DomainParticipantImpl::set_default_topic_qos(const DDS::TopicQos& qos) {
  return check_and_keep_qos(lock_, default_topic_qos_, qos);
}

DDS::ReturnCode_t DomainParticipantImpl::get_default_topic_qos(DDS::TopicQos& qos) {
  return copy_kept_qos(lock_, default_topic_qos_, qos);
}

CORBA::Boolean DomainParticipantImpl::contains_entity(DDS::InstanceHandle_t a_handle) {
  std::vector<DDS::Entity_var> entities;
  {
    std::lock_guard<std::mutex> guard(lock_);
    for (const DDS::Topic_var& t : topics_) entities.push_back(DDS::Entity::_duplicate(t.in()));
    for (const DDS::Publisher_var& p : publishers_)
      entities.push_back(DDS::Entity::_duplicate(p.in()));
    for (const DDS::Subscriber_var& s : subscribers_)
      entities.push_back(DDS::Entity::_duplicate(s.in()));
  }
  return std::any_of(entities.begin(), entities.end(), [a_handle](const DDS::Entity_var& e) {
    return e->get_instance_handle() == a_handle;
  });
}

DDS::ReturnCode_t DomainParticipantImpl::get_current_time(DDS::Time_t& current_time) {
  current_time = to_dds_time(dds_time());
  return DDS::RETCODE_OK;
}

}  // namespace DCPS
}  // namespace OpenDDS
