#ifndef DDSLAYER_DDS_DDSDCPSINFRASTRUCTUREC_H
#define DDSLAYER_DDS_DDSDCPSINFRASTRUCTUREC_H

// The DDS interfaces every entity rests on (Entity, Condition, the status
// condition, listeners) and the names of all DDS interfaces with their
// pointer and holder types.

#include "dds/DCPS/LocalInterface.h"
#include "dds/DdsDcpsCoreC.h"

/// Declares interface I of the current namespace with its I_ptr and I_var.
#define DDSLAYER_FORWARD_INTERFACE(I) \
  class I;                            \
  typedef I* I##_ptr;                 \
  typedef TAO_Objref_Var_T<I> I##_var

namespace DDS {

DDSLAYER_FORWARD_INTERFACE(Entity);
DDSLAYER_FORWARD_INTERFACE(Condition);
DDSLAYER_FORWARD_INTERFACE(StatusCondition);
DDSLAYER_FORWARD_INTERFACE(ReadCondition);
DDSLAYER_FORWARD_INTERFACE(QueryCondition);
DDSLAYER_FORWARD_INTERFACE(Listener);
DDSLAYER_FORWARD_INTERFACE(TopicListener);
DDSLAYER_FORWARD_INTERFACE(DataWriterListener);
DDSLAYER_FORWARD_INTERFACE(PublisherListener);
DDSLAYER_FORWARD_INTERFACE(DataReaderListener);
DDSLAYER_FORWARD_INTERFACE(SubscriberListener);
DDSLAYER_FORWARD_INTERFACE(DomainParticipantListener);
DDSLAYER_FORWARD_INTERFACE(TopicDescription);
DDSLAYER_FORWARD_INTERFACE(Topic);
DDSLAYER_FORWARD_INTERFACE(ContentFilteredTopic);
DDSLAYER_FORWARD_INTERFACE(MultiTopic);
DDSLAYER_FORWARD_INTERFACE(DataWriter);
DDSLAYER_FORWARD_INTERFACE(Publisher);
DDSLAYER_FORWARD_INTERFACE(DataReader);
DDSLAYER_FORWARD_INTERFACE(Subscriber);
DDSLAYER_FORWARD_INTERFACE(DomainParticipant);
DDSLAYER_FORWARD_INTERFACE(DomainParticipantFactory);
DDSLAYER_FORWARD_INTERFACE(TypeSupport);

typedef TAO::unbounded_value_sequence<Condition_var> ConditionSeq;

/// Something a wait set waits on.
class DDSLAYER_EXPORT Condition : public virtual CORBA::Object {
 public:
  virtual CORBA::Boolean get_trigger_value() = 0;

  DDSLAYER_LOCAL_INTERFACE(Condition);

 protected:
  Condition() = default;
  ~Condition() override = default;
};

/// Triggers when one of its enabled statuses of its entity changes.
class DDSLAYER_EXPORT StatusCondition : public virtual Condition {
 public:
  virtual StatusMask get_enabled_statuses() = 0;
  virtual ReturnCode_t set_enabled_statuses(StatusMask mask) = 0;
  virtual Entity_ptr get_entity() = 0;

  DDSLAYER_LOCAL_INTERFACE(StatusCondition);

 protected:
  StatusCondition() = default;
  ~StatusCondition() override = default;
};

/// The base of every listener.
class DDSLAYER_EXPORT Listener : public virtual CORBA::Object {
 public:
  DDSLAYER_LOCAL_INTERFACE(Listener);

 protected:
  Listener() = default;
  ~Listener() override = default;
};

/// What every DDS entity does: enabling, its status condition and changes,
/// its instance handle. An entity that is not enabled refuses the other
/// operations with RETCODE_NOT_ENABLED.
class DDSLAYER_EXPORT Entity : public virtual CORBA::Object {
 public:
  virtual ReturnCode_t enable() = 0;
  virtual StatusCondition_ptr get_statuscondition() = 0;
  virtual StatusMask get_status_changes() = 0;
  virtual InstanceHandle_t get_instance_handle() = 0;

  DDSLAYER_LOCAL_INTERFACE(Entity);

 protected:
  Entity() = default;
  ~Entity() override = default;
};

}  // namespace DDS

namespace OpenDDS {
namespace DCPS {

const DDS::StatusMask ALL_STATUS_MASK = 0xffffffff;
const DDS::StatusMask NO_STATUS_MASK = 0x00000000;
const DDS::StatusMask DEFAULT_STATUS_MASK = ALL_STATUS_MASK;

}  // namespace DCPS
}  // namespace OpenDDS

#endif
