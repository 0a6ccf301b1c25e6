// The repository ids of the untyped interfaces and what each answers to
// _is_a, _interface_repository_id and marshal.
#include "dds/DCPS/UntypedEntities.h"
#include "dds/DdsDcpsDomainC.h"
#include "dds/DdsDcpsSubscriptionExtC.h"
#include "dds/DdsDcpsTypeSupportExtC.h"

#include <cstring>

namespace OpenDDS {
namespace DCPS {

bool repository_id_in(const char* type_id, std::initializer_list<const char*> chain) {
  for (const char* id : chain) {
    if (std::strcmp(type_id, id) == 0) {
      return true;
    }
  }
  return false;
}

}  // namespace DCPS
}  // namespace OpenDDS

namespace {
constexpr const char* ENTITY = "IDL:DDS/Entity:1.0";
constexpr const char* CONDITION = "IDL:DDS/Condition:1.0";
constexpr const char* READ_CONDITION = "IDL:DDS/ReadCondition:1.0";
constexpr const char* LISTENER = "IDL:DDS/Listener:1.0";
constexpr const char* TOPIC_DESCRIPTION = "IDL:DDS/TopicDescription:1.0";
constexpr const char* TOPIC_LISTENER = "IDL:DDS/TopicListener:1.0";
constexpr const char* DATA_WRITER_LISTENER = "IDL:DDS/DataWriterListener:1.0";
constexpr const char* PUBLISHER_LISTENER = "IDL:DDS/PublisherListener:1.0";
constexpr const char* DATA_READER_LISTENER = "IDL:DDS/DataReaderListener:1.0";
constexpr const char* SUBSCRIBER_LISTENER = "IDL:DDS/SubscriberListener:1.0";
constexpr const char* DATA_READER = "IDL:DDS/DataReader:1.0";
constexpr const char* REPRESENTATION_FORMAT = "IDL:OpenDDS/DCPS/RepresentationFormat:1.0";
constexpr const char* DDS_TYPE_SUPPORT = "IDL:DDS/TypeSupport:1.0";
}  // namespace

DEFINE_LOCAL_INTERFACE(DDS::Entity, ENTITY, ENTITY)
DEFINE_LOCAL_INTERFACE(DDS::Condition, CONDITION, CONDITION)
DEFINE_LOCAL_INTERFACE(DDS::StatusCondition, "IDL:DDS/StatusCondition:1.0", CONDITION,
                       "IDL:DDS/StatusCondition:1.0")
DEFINE_LOCAL_INTERFACE(DDS::ReadCondition, READ_CONDITION, CONDITION, READ_CONDITION)
DEFINE_LOCAL_INTERFACE(DDS::QueryCondition, "IDL:DDS/QueryCondition:1.0", CONDITION, READ_CONDITION,
                       "IDL:DDS/QueryCondition:1.0")
DEFINE_LOCAL_INTERFACE(DDS::Listener, LISTENER, LISTENER)
DEFINE_LOCAL_INTERFACE(DDS::TopicListener, TOPIC_LISTENER, LISTENER, TOPIC_LISTENER)
DEFINE_LOCAL_INTERFACE(DDS::DataWriterListener, DATA_WRITER_LISTENER, LISTENER,
                       DATA_WRITER_LISTENER)
DEFINE_LOCAL_INTERFACE(DDS::PublisherListener, PUBLISHER_LISTENER, LISTENER, DATA_WRITER_LISTENER,
                       PUBLISHER_LISTENER)
DEFINE_LOCAL_INTERFACE(DDS::DataReaderListener, DATA_READER_LISTENER, LISTENER,
                       DATA_READER_LISTENER)
DEFINE_LOCAL_INTERFACE(DDS::SubscriberListener, SUBSCRIBER_LISTENER, LISTENER, DATA_READER_LISTENER,
                       SUBSCRIBER_LISTENER)
DEFINE_LOCAL_INTERFACE(DDS::DomainParticipantListener, "IDL:DDS/DomainParticipantListener:1.0",
                       LISTENER, TOPIC_LISTENER, DATA_WRITER_LISTENER, PUBLISHER_LISTENER,
                       DATA_READER_LISTENER, SUBSCRIBER_LISTENER,
                       "IDL:DDS/DomainParticipantListener:1.0")
DEFINE_LOCAL_INTERFACE(DDS::TopicDescription, TOPIC_DESCRIPTION, TOPIC_DESCRIPTION)
DEFINE_LOCAL_INTERFACE(DDS::Topic, "IDL:DDS/Topic:1.0", ENTITY, TOPIC_DESCRIPTION,
                       "IDL:DDS/Topic:1.0")
DEFINE_LOCAL_INTERFACE(DDS::DataWriter, "IDL:DDS/DataWriter:1.0", ENTITY, "IDL:DDS/DataWriter:1.0")
DEFINE_LOCAL_INTERFACE(DDS::DataReader, DATA_READER, ENTITY, DATA_READER)
DEFINE_LOCAL_INTERFACE(OpenDDS::DCPS::DataReaderEx, "IDL:OpenDDS/DCPS/DataReaderEx:1.0", ENTITY,
                       DATA_READER, "IDL:OpenDDS/DCPS/DataReaderEx:1.0")
DEFINE_LOCAL_INTERFACE(DDS::TypeSupport, DDS_TYPE_SUPPORT, DDS_TYPE_SUPPORT)
DEFINE_LOCAL_INTERFACE(OpenDDS::DCPS::TypeSupport, "IDL:OpenDDS/DCPS/TypeSupport:1.0",
                       DDS_TYPE_SUPPORT, "IDL:OpenDDS/DCPS/TypeSupport:1.0")
DEFINE_LOCAL_INTERFACE(OpenDDS::DCPS::RepresentationFormat, REPRESENTATION_FORMAT,
                       REPRESENTATION_FORMAT)
DEFINE_LOCAL_INTERFACE(OpenDDS::DCPS::JsonRepresentationFormat,
                       "IDL:OpenDDS/DCPS/JsonRepresentationFormat:1.0", REPRESENTATION_FORMAT,
                       "IDL:OpenDDS/DCPS/JsonRepresentationFormat:1.0")
DEFINE_LOCAL_INTERFACE(OpenDDS::DCPS::UntypedDataWriter, "IDL:OpenDDS/DCPS/UntypedDataWriter:1.0",
                       ENTITY, "IDL:DDS/DataWriter:1.0", "IDL:OpenDDS/DCPS/UntypedDataWriter:1.0")
DEFINE_LOCAL_INTERFACE(OpenDDS::DCPS::UntypedDataReader, "IDL:OpenDDS/DCPS/UntypedDataReader:1.0",
                       ENTITY, DATA_READER, "IDL:OpenDDS/DCPS/DataReaderEx:1.0",
                       "IDL:OpenDDS/DCPS/UntypedDataReader:1.0")
