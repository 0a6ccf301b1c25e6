#include "dds/DCPS/MetaStruct.h"

#include <string>
#include <stdexcept>

namespace OpenDDS {
namespace DCPS {

MetaStruct::~MetaStruct() = default;

void throw_field_not_found(const char* field, const char* scoped_name) {
  throw std::runtime_error(std::string("Field ") + field +
                           " not found or its type is not supported (in struct ::" + scoped_name +
                           ")");
}

void read_encoded_delimiter(Serializer& strm) {
  size_t size = 0;
  if (strm.encoding().xcdr_version() == Encoding::XCDR_VERSION_2 && !strm.read_delimiter(size)) {
    throw std::runtime_error("Unable to reader delimiter in getValue");
  }
}

void skip_encoded_member(Serializer& strm, size_t width, const char* member) {
  check_encoded_skip(strm.skip(1, width), member);
}

void check_encoded_skip(bool skipped, const char* member) {
  if (!skipped) {
    throw std::runtime_error(std::string("Field '") + member + "' could not be skipped");
  }
}

Value end_of_encoded_walk(const char* field) {
  if (*field) {
    throw std::runtime_error("Did not find field in getValue");
  }
  return Value(0, false);
}

void throw_not_deserialized(const char* member) {
  throw std::runtime_error(std::string("Field '") + member + "' could not be deserialized");
}

}  // namespace DCPS
}  // namespace OpenDDS
