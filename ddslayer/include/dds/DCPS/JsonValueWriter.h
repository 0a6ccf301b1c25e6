#ifndef DDSLAYER_DDS_DCPS_JSONVALUEWRITER_H
#define DDSLAYER_DDS_DCPS_JSONVALUEWRITER_H

#include "dds/DCPS/ValueWriter.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace OpenDDS {
namespace DCPS {

/// Writes a sample as JSON through a RapidJSON writer: a struct is an
/// object keyed by member names, every number a JSON number, a char a
/// one-character string. NaN and infinity have no JSON form and are refused.
template <typename Writer = rapidjson::Writer<rapidjson::StringBuffer> >
class JsonValueWriter : public ValueWriter {
 public:
  explicit JsonValueWriter(Writer& writer) : writer_(writer) {}

  bool begin_struct(Extensibility) override { return writer_.StartObject(); }
  bool begin_struct_member(MemberParam params) override {
    return writer_.Key(params.name, static_cast<rapidjson::SizeType>(params.name_length));
  }
  bool end_struct_member() override { return true; }
  bool end_struct() override { return writer_.EndObject(); }

  bool write_boolean(bool value) override { return writer_.Bool(value); }
  bool write_byte(uint8_t value) override { return writer_.Uint(value); }
  bool write_char8(char value) override { return writer_.String(&value, 1); }
  bool write_int16(int16_t value) override { return writer_.Int(value); }
  bool write_uint16(uint16_t value) override { return writer_.Uint(value); }
  bool write_int32(int32_t value) override { return writer_.Int(value); }
  bool write_uint32(uint32_t value) override { return writer_.Uint(value); }
  bool write_int64(int64_t value) override { return writer_.Int64(value); }
  bool write_uint64(uint64_t value) override { return writer_.Uint64(value); }
  bool write_float32(float value) override { return writer_.Double(value); }
  bool write_float64(double value) override { return writer_.Double(value); }

 private:
  Writer& writer_;
};

}  // namespace DCPS
}  // namespace OpenDDS

#endif
