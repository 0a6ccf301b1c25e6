#include "dds/DCPS/MessageEntities.h"

#include <cstring>

namespace OpenDDS {
namespace DCPS {

namespace {

template <typename Messages, typename Entity>
Messages* messages_of_type(Entity* entity, const char* type_name)
{
  Messages* const messages = dynamic_cast<Messages*>(entity);
  return messages && std::strcmp(messages->message_type(), type_name) == 0 ? messages : nullptr;
}

} // namespace

MessageWriter* message_writer(DDS::DataWriter_ptr writer, const char* type_name)
{
  return messages_of_type<MessageWriter>(writer, type_name);
}

MessageReader* message_reader(DDS::DataReader_ptr reader, const char* type_name)
{
  return messages_of_type<MessageReader>(reader, type_name);
}

} // namespace DCPS
} // namespace OpenDDS
