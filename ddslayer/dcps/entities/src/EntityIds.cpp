// The repository ids of the entity interfaces and what each answers to
// _is_a, _interface_repository_id and marshal.
#include "dds/DdsDcpsEntitiesC.h"

#define DEFINE_ENTITY_INTERFACE(Interface, own_id, ...)                      \
  CORBA::Boolean Interface::_is_a(const char* type_id)                        \
  {                                                                           \
    return OpenDDS::DCPS::repository_id_in(                                   \
      type_id, {__VA_ARGS__, "IDL:omg.org/CORBA/LocalObject:1.0",             \
                "IDL:omg.org/CORBA/Object:1.0"});                             \
  }                                                                           \
  const char* Interface::_interface_repository_id() const { return own_id; }  \
  CORBA::Boolean Interface::marshal(TAO_OutputCDR&) { return false; }

namespace {
constexpr const char* ENTITY = "IDL:DDS/Entity:1.0";
constexpr const char* CONDITION = "IDL:DDS/Condition:1.0";
constexpr const char* TOPIC_DESCRIPTION = "IDL:DDS/TopicDescription:1.0";
} // namespace

DEFINE_ENTITY_INTERFACE(DDS::Publisher, "IDL:DDS/Publisher:1.0", ENTITY, "IDL:DDS/Publisher:1.0")
DEFINE_ENTITY_INTERFACE(DDS::Subscriber, "IDL:DDS/Subscriber:1.0", ENTITY, "IDL:DDS/Subscriber:1.0")
DEFINE_ENTITY_INTERFACE(DDS::ContentFilteredTopic, "IDL:DDS/ContentFilteredTopic:1.0",
                        TOPIC_DESCRIPTION, "IDL:DDS/ContentFilteredTopic:1.0")
DEFINE_ENTITY_INTERFACE(DDS::MultiTopic, "IDL:DDS/MultiTopic:1.0", TOPIC_DESCRIPTION, "IDL:DDS/MultiTopic:1.0")
DEFINE_ENTITY_INTERFACE(DDS::DomainParticipant, "IDL:DDS/DomainParticipant:1.0",
                        ENTITY, "IDL:DDS/DomainParticipant:1.0")
DEFINE_ENTITY_INTERFACE(DDS::DomainParticipantFactory, "IDL:DDS/DomainParticipantFactory:1.0",
                        "IDL:DDS/DomainParticipantFactory:1.0")
DEFINE_ENTITY_INTERFACE(DDS::GuardCondition, "IDL:DDS/GuardCondition:1.0", CONDITION, "IDL:DDS/GuardCondition:1.0")
DEFINE_ENTITY_INTERFACE(DDS::WaitSet, "IDL:DDS/WaitSet:1.0", "IDL:DDS/WaitSet:1.0")
