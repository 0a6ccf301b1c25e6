#ifndef DDSLAYER_DDS_DCPS_VALUEWRITER_H
#define DDSLAYER_DDS_DCPS_VALUEWRITER_H

#include "dds/DCPS/TypeTraits.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace OpenDDS {
namespace DCPS {

/// What a value writer is told of a struct member before its value. The
/// name's length is counted here, where the name is a literal of the
/// generated code: the compiler counts it once, at build time.
struct MemberParam {
  MemberParam(uint32_t member_id, bool must_understand, const char* name, bool optional,
              bool present)
      : id(member_id),
        must_understand(must_understand),
        name(name),
        name_length(std::char_traits<char>::length(name)),
        optional(optional),
        present(present) {}

  uint32_t id;
  bool must_understand;
  const char* name;
  size_t name_length;
  bool optional;
  bool present;
};

/// Receives a sample member by member. Every call returns false when the
/// writer cannot take what it is given; the caller then stops.
class ValueWriter {
 public:
  virtual ~ValueWriter() = default;

  virtual bool begin_struct(Extensibility extensibility) = 0;
  virtual bool begin_struct_member(MemberParam params) = 0;
  virtual bool end_struct_member() = 0;
  virtual bool end_struct() = 0;

  virtual bool write_boolean(bool value) = 0;
  virtual bool write_byte(uint8_t value) = 0;
  virtual bool write_char8(char value) = 0;
  virtual bool write_int16(int16_t value) = 0;
  virtual bool write_uint16(uint16_t value) = 0;
  virtual bool write_int32(int32_t value) = 0;
  virtual bool write_uint32(uint32_t value) = 0;
  virtual bool write_int64(int64_t value) = 0;
  virtual bool write_uint64(uint64_t value) = 0;
  virtual bool write_float32(float value) = 0;
  virtual bool write_float64(double value) = 0;
};

}  // namespace DCPS
}  // namespace OpenDDS

#endif
