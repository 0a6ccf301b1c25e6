#ifndef DDSLAYER_DDS_DCPS_JSONCONVERSIONS_H
#define DDSLAYER_DDS_DCPS_JSONCONVERSIONS_H

// The type supports' conversions of samples to JSON text and bytes and
// back. Only a format that narrows to JsonRepresentationFormat is
// supported; any other, and nil, gives RETCODE_UNSUPPORTED.

#include "dds/DCPS/JsonValueReader.h"
#include "dds/DCPS/JsonValueWriter.h"
#include "dds/DdsDcpsTypeSupportExtC.h"

#include <cstring>
#include <string>

namespace OpenDDS {
namespace DCPS {

inline bool is_json(RepresentationFormat* format) {
  const JsonRepresentationFormat_var json = JsonRepresentationFormat::_narrow(format);
  return json.in() != nullptr;
}

/// The sample's JSON text: OK, or ERROR (nothing given) when the value
/// writer refuses the sample; "" for an unsupported format.
template <typename T>
DDS::ReturnCode_t encode_to_json_string(const T& sample, CORBA::String_out encoded,
                                        RepresentationFormat* format) {
  if (!is_json(format)) {
    encoded = static_cast<const char*>("");
    return DDS::RETCODE_UNSUPPORTED;
  }
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  JsonValueWriter<> value_writer(writer);
  if (!vwrite(value_writer, sample)) {
    return DDS::RETCODE_ERROR;
  }
  encoded = static_cast<const char*>(buffer.GetString());
  return DDS::RETCODE_OK;
}

/// The octets of the text that support's own encode_to_string gives, without
/// a terminating NUL; an empty sequence on any failure.
template <typename TypeSupportType, typename T>
DDS::ReturnCode_t encode_to_json_bytes(TypeSupportType& support, const T& sample,
                                       DDS::OctetSeq_out encoded, RepresentationFormat* format) {
  if (!is_json(format)) {
    encoded = new DDS::OctetSeq;
    return DDS::RETCODE_UNSUPPORTED;
  }
  CORBA::String_var text;
  const DDS::ReturnCode_t result = support.encode_to_string(sample, text.out(), format);
  if (result != DDS::RETCODE_OK) {
    encoded = new DDS::OctetSeq;
    return result;
  }
  const CORBA::ULong length = static_cast<CORBA::ULong>(std::strlen(text.in()));
  DDS::OctetSeq* const bytes = new DDS::OctetSeq(length);
  bytes->length(length);
  std::memcpy(bytes->get_buffer(), text.in(), length);
  encoded = bytes;
  return DDS::RETCODE_OK;
}

/// Reads the sample from JSON text over whatever it holds (the caller gives
/// it its defaults first): OK, or ERROR when the reader refuses the text.
template <typename T>
DDS::ReturnCode_t decode_from_json_string(const char* encoded, T& sample,
                                          RepresentationFormat* format) {
  if (!is_json(format)) {
    return DDS::RETCODE_UNSUPPORTED;
  }
  rapidjson::StringStream stream(encoded);
  JsonValueReader<> value_reader(stream);
  return vread(value_reader, sample) ? DDS::RETCODE_OK : DDS::RETCODE_ERROR;
}

/// Decodes the text made of the sequence's octets (up to the first NUL)
/// with support's own decode_from_string; an all-zero sample for an
/// unsupported format.
template <typename TypeSupportType, typename T>
DDS::ReturnCode_t decode_from_json_bytes(TypeSupportType& support, const DDS::OctetSeq& encoded,
                                         T& sample, RepresentationFormat* format) {
  if (!is_json(format)) {
    sample = T();
    return DDS::RETCODE_UNSUPPORTED;
  }
  const std::string text(
      encoded.length() ? reinterpret_cast<const char*>(encoded.get_buffer()) : "",
      encoded.length());
  return support.decode_from_string(text.c_str(), sample, format);
}

}  // namespace DCPS
}  // namespace OpenDDS

#endif
