#ifndef DDSLAYER_DCPS_ENTITIES_ENDPOINTFACTORY_H
#define DDSLAYER_DCPS_ENTITIES_ENDPOINTFACTORY_H

#include "DomainParticipantImpl.h"
#include "EntitySettings.h"
#include "QosMapping.h"
#include "TopicImpl.h"
#include "dds/DCPS/EntityImpl.h"
#include "dds/DCPS/UntypedEntities.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace OpenDDS {
namespace DCPS {

/// What a publisher and a subscriber do alike: make data writers or data
/// readers (each by its topic's type support, enabled here on Cyclone),
/// hold and delete them, and keep their own QoS, listener and the default
/// QoS of what they make. Kind names the types of one of the two and the
/// few steps in which they differ.
template <typename Kind>
class EndpointFactory : public virtual LocalObject<typename Kind::Interface>,
                        public virtual EntityImpl {
 public:
  typedef typename Kind::Qos Qos;
  typedef typename Kind::Listener Listener;
  typedef typename Kind::Endpoint Endpoint;
  typedef typename Kind::EndpointQos EndpointQos;
  typedef typename Kind::EndpointListener EndpointListener;

  DDS::ReturnCode_t set_qos(const Qos& qos) override {
    return apply_and_keep_qos(cyclone_entity(), qos, lock_, qos_);
  }
  DDS::ReturnCode_t get_qos(Qos& qos) override { return copy_kept_qos(lock_, qos_, qos); }
  DDS::ReturnCode_t set_listener(Listener* a_listener, DDS::StatusMask) override {
    keep_listener<Listener>(lock_, listener_, a_listener);
    return DDS::RETCODE_OK;
  }
  Listener* get_listener() override { return duplicate_kept_listener<Listener>(lock_, listener_); }
  DDS::DomainParticipant_ptr get_participant() override {
    return DDS::DomainParticipant::_duplicate(participant_);
  }
  DDS::ReturnCode_t delete_contained_entities() override {
    if (lends_samples()) {
      return DDS::RETCODE_PRECONDITION_NOT_MET;
    }
    tear_down();
    return DDS::RETCODE_OK;
  }

  bool is_empty() const {
    std::lock_guard<std::mutex> guard(lock_);
    return endpoints_.empty();
  }
  /// True while one of its endpoints has lent samples not given back.
  bool lends_samples() const {
    std::lock_guard<std::mutex> guard(lock_);
    return std::any_of(endpoints_.begin(), endpoints_.end(),
                       [](const Held& e) { return Kind::lends_samples(e.back.in()); });
  }
  /// Deletes every endpoint, lent samples or not (the sequences that hold
  /// them keep their reader alive until they give them back).
  void tear_down() {
    std::vector<Held> endpoints;
    {
      std::lock_guard<std::mutex> guard(lock_);
      endpoints.swap(endpoints_);
    }
    for (const Held& endpoint : endpoints) {
      delete_held(endpoint);
    }
  }
  /// True while one of its endpoints reads or writes the topic.
  bool uses(DDS::TopicDescription_ptr topic) const {
    std::lock_guard<std::mutex> guard(lock_);
    return std::any_of(endpoints_.begin(), endpoints_.end(), [topic](const Held& e) {
      DDS::TopicDescription_var used = Kind::topic_of(e.back.in());
      return used.in() == topic;
    });
  }

 protected:
  EndpointFactory(DomainParticipantImpl* participant, const Qos& qos, Listener* listener)
      : participant_(participant), qos_(qos), listener_(Listener::_duplicate(listener)) {}

  Endpoint* create_endpoint(typename Kind::Topic* a_topic, const EndpointQos& qos,
                            EndpointListener* a_listener, DDS::StatusMask mask) {
    TopicImpl* topic = Kind::topic_impl(a_topic);
    if (usable() != DDS::RETCODE_OK || !topic || !topic->is_enabled()) {
      return nullptr;
    }
    EndpointQos endpoint_qos;
    if (&qos == &Kind::marked_default()) {
      get_default_endpoint_qos(endpoint_qos);
    } else {
      endpoint_qos = qos;
    }
    if (check_consistency(endpoint_qos) != DDS::RETCODE_OK) {
      return nullptr;
    }
    // The type support makes the typed endpoint; behind it goes the one on
    // Cyclone, which carries its samples.
    typename Endpoint::_var_type front = Kind::make_front(*topic);
    typename Kind::Front* typed = dynamic_cast<typename Kind::Front*>(front.in());
    if (!typed) {
      return nullptr;
    }
    typename Kind::Untyped::_var_type back =
        new typename Kind::Impl(this, a_topic, front.in(), endpoint_qos, a_listener, mask);
    typed->enable_with(back.in());
    if (qos_.entity_factory.autoenable_created_entities && back->enable() != DDS::RETCODE_OK) {
      return nullptr;
    }
    std::lock_guard<std::mutex> guard(lock_);
    endpoints_.push_back({front, Endpoint::_duplicate(back.in())});
    return front._retn();
  }

  DDS::ReturnCode_t delete_endpoint(Endpoint* endpoint) {
    Held held;
    {
      std::lock_guard<std::mutex> guard(lock_);
      const auto found =
          std::find_if(endpoints_.begin(), endpoints_.end(),
                       [endpoint](const Held& e) { return e.front.in() == endpoint; });
      if (found == endpoints_.end() || Kind::lends_samples(found->back.in())) {
        return DDS::RETCODE_PRECONDITION_NOT_MET;
      }
      held = *found;
      endpoints_.erase(found);
    }
    delete_held(held);
    return DDS::RETCODE_OK;
  }

  Endpoint* lookup_endpoint(const char* topic_name) {
    std::lock_guard<std::mutex> guard(lock_);
    for (const Held& endpoint : endpoints_) {
      DDS::TopicDescription_var topic = Kind::topic_of(endpoint.back.in());
      CORBA::String_var name = topic.in() ? topic->get_name() : CORBA::string_dup("");
      if (std::strcmp(name.in(), topic_name) == 0) {
        return Endpoint::_duplicate(endpoint.front.in());
      }
    }
    return nullptr;
  }

  DDS::ReturnCode_t set_default_endpoint_qos(const EndpointQos& qos) {
    return check_and_keep_qos(lock_, default_endpoint_qos_, qos);
  }
  DDS::ReturnCode_t get_default_endpoint_qos(EndpointQos& qos) {
    return copy_kept_qos(lock_, default_endpoint_qos_, qos);
  }

  /// Each typed endpoint the program holds, with the one on Cyclone behind it.
  struct Held {
    typename Endpoint::_var_type front;
    typename Endpoint::_var_type back;
  };

  mutable std::mutex lock_;
  std::vector<Held> endpoints_;

 private:
  dds_entity_t create_cyclone_entity() override {
    return Kind::create_cyclone_entity(participant_->cyclone_entity(), to_cyclone(qos_).get());
  }

  /// Without the lock: the deletion waits for the endpoint's listener,
  /// which may call this publisher or subscriber.
  static void delete_held(const Held& endpoint) {
    Kind::delete_contained(endpoint.back.in());
    dynamic_cast<EntityImpl*>(endpoint.back.in())->mark_deleted();
  }

  DomainParticipantImpl* participant_;  // owns this publisher or subscriber
  Qos qos_;
  typename Listener::_var_type listener_;
  EndpointQos default_endpoint_qos_;
};

}  // namespace DCPS
}  // namespace OpenDDS

#endif
