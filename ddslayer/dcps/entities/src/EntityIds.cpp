// The repository ids of the entity interfaces and what each answers to
// _is_a, _interface_repository_id and marshal.
#include "dds/DCPS/LocalInterface.h"
#include "dds/DdsDcpsEntitiesC.h"

namespace {
constexpr const char* ENTITY = "IDL:DDS/Entity:1.0";
constexpr const char* CONDITION = "IDL:DDS/Condition:1.0";
constexpr const char* TOPIC_DESCRIPTION = "IDL:DDS/TopicDescription:1.0";
}  // namespace

DEFINE_LOCAL_INTERFACE(DDS::Publisher, "IDL:DDS/Publisher:1.0", ENTITY, "IDL:DDS/Publisher:1.0")
DEFINE_LOCAL_INTERFACE(DDS::Subscriber, "IDL:DDS/Subscriber:1.0", ENTITY, "IDL:DDS/Subscriber:1.0")
DEFINE_LOCAL_INTERFACE(DDS::ContentFilteredTopic, "IDL:DDS/ContentFilteredTopic:1.0",
                       TOPIC_DESCRIPTION, "IDL:DDS/ContentFilteredTopic:1.0")
DEFINE_LOCAL_INTERFACE(DDS::MultiTopic, "IDL:DDS/MultiTopic:1.0", TOPIC_DESCRIPTION,
                       "IDL:DDS/MultiTopic:1.0")
DEFINE_LOCAL_INTERFACE(DDS::DomainParticipant, "IDL:DDS/DomainParticipant:1.0", ENTITY,
                       "IDL:DDS/DomainParticipant:1.0")
DEFINE_LOCAL_INTERFACE(DDS::DomainParticipantFactory, "IDL:DDS/DomainParticipantFactory:1.0",
                       "IDL:DDS/DomainParticipantFactory:1.0")
DEFINE_LOCAL_INTERFACE(DDS::GuardCondition, "IDL:DDS/GuardCondition:1.0", CONDITION,
                       "IDL:DDS/GuardCondition:1.0")
DEFINE_LOCAL_INTERFACE(DDS::WaitSet, "IDL:DDS/WaitSet:1.0", "IDL:DDS/WaitSet:1.0")
