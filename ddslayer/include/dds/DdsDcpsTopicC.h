#ifndef DDSLAYER_DDS_DDSDCPSTOPICC_H
#define DDSLAYER_DDS_DDSDCPSTOPICC_H

// Topics: what readers read from and writers write to.

#include "dds/DdsDcpsInfrastructureC.h"

namespace DDS {

class DDSLAYER_EXPORT TopicListener : public virtual Listener {
 public:
  virtual void on_inconsistent_topic(Topic_ptr the_topic,
                                     const InconsistentTopicStatus& status) = 0;

  DDSLAYER_LOCAL_INTERFACE(TopicListener);

 protected:
  TopicListener() = default;
  ~TopicListener() override = default;
};

/// A named source of samples of one registered type.
class DDSLAYER_EXPORT TopicDescription : public virtual CORBA::Object {
 public:
  virtual char* get_type_name() = 0;
  virtual char* get_name() = 0;
  virtual DomainParticipant_ptr get_participant() = 0;

  DDSLAYER_LOCAL_INTERFACE(TopicDescription);

 protected:
  TopicDescription() = default;
  ~TopicDescription() override = default;
};

class DDSLAYER_EXPORT Topic : public virtual Entity, public virtual TopicDescription {
 public:
  virtual ReturnCode_t set_qos(const TopicQos& qos) = 0;
  virtual ReturnCode_t get_qos(TopicQos& qos) = 0;
  virtual ReturnCode_t set_listener(TopicListener_ptr a_listener, StatusMask mask) = 0;
  virtual TopicListener_ptr get_listener() = 0;
  virtual ReturnCode_t get_inconsistent_topic_status(InconsistentTopicStatus& a_status) = 0;

  DDSLAYER_LOCAL_INTERFACE(Topic);

 protected:
  Topic() = default;
  ~Topic() override = default;
};

}  // namespace DDS

#endif
