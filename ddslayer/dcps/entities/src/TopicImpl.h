#ifndef DDSLAYER_DCPS_ENTITIES_TOPICIMPL_H
#define DDSLAYER_DCPS_ENTITIES_TOPICIMPL_H

#include "dds/DCPS/EntityImpl.h"
#include "dds/DCPS/RelatedTopic.h"
#include "dds/DdsDcpsTypeSupportExtC.h"

#include <string>

namespace OpenDDS {
namespace DCPS {

class DomainParticipantImpl;

/// A topic: a name, a registered type and its Cyclone topic, made from our
/// sertype of the type.
class TopicImpl : public virtual LocalObject<DDS::Topic>,
                  public virtual EntityImpl,
                  public RelatedTopic {
 public:
  TopicImpl(DomainParticipantImpl* participant, const char* name, const char* type_name,
            TypeSupport_ptr type_support, const DDS::TopicQos& qos,
            DDS::TopicListener_ptr listener);

  char* get_type_name() override;
  char* get_name() override;
  DDS::DomainParticipant_ptr get_participant() override;
  DDS::ReturnCode_t set_qos(const DDS::TopicQos& qos) override;
  DDS::ReturnCode_t get_qos(DDS::TopicQos& qos) override;
  DDS::ReturnCode_t set_listener(DDS::TopicListener_ptr a_listener, DDS::StatusMask mask) override;
  DDS::TopicListener_ptr get_listener() override;
  DDS::ReturnCode_t get_inconsistent_topic_status(DDS::InconsistentTopicStatus& a_status) override;

  TypeSupport_ptr type_support() const { return type_support_.in(); }
  const std::string& name() const { return name_; }
  DDS::TopicQos qos() const;
  /// The sertype Cyclone keeps for this topic; null until it is enabled.
  const ddsi_sertype* sertype() const;

  const TypeSupportImpl* related_type() const override;
  bool related_enabled() const override { return is_enabled(); }
  dds_entity_t create_twin_topic() override;

 private:
  dds_entity_t create_cyclone_entity() override;
  /// A Cyclone topic of this one's name, type and QoS, and its sertype.
  dds_entity_t create_cyclone_topic(const ddsi_sertype*& made);

  DomainParticipantImpl* participant_;  // owns this topic
  const std::string name_;
  const std::string type_name_;
  TypeSupport_var type_support_;
  mutable std::mutex lock_;
  DDS::TopicQos qos_;
  DDS::TopicListener_var listener_;
  const ddsi_sertype* sertype_ = nullptr;
};

/// The plain topic behind a topic description: the topic itself, or the
/// related topic of a filtered one; null for anything else.
TopicImpl* topic_behind(DDS::TopicDescription_ptr description);

/// The Cyclone topic a reader of `description` reads from.
dds_entity_t cyclone_topic_of(DDS::TopicDescription_ptr description);

}  // namespace DCPS
}  // namespace OpenDDS

#endif
