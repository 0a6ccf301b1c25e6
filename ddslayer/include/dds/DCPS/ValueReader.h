#ifndef DDSLAYER_DDS_DCPS_VALUEREADER_H
#define DDSLAYER_DDS_DCPS_VALUEREADER_H

#include "dds/DCPS/Export.h"
#include "dds/DCPS/TypeTraits.h"

#include <cstdint>

namespace OpenDDS {
namespace XTypes {
typedef uint32_t MemberId;
}  // namespace XTypes

namespace DCPS {

/// Maps the member names a reader meets to member ids.
class DDSLAYER_EXPORT MemberHelper {
 public:
  virtual ~MemberHelper() = default;
  /// Sets `id` for `name`; false when the struct has no such member.
  virtual bool get_value(XTypes::MemberId& id, const char* name) const = 0;
};

/// A MemberHelper over a constant table of (name, id) pairs ended by a pair
/// whose name is null. Names match exactly; the first match wins.
class DDSLAYER_EXPORT ListMemberHelper : public MemberHelper {
 public:
  struct Pair {
    const char* name;
    XTypes::MemberId value;
  };

  explicit ListMemberHelper(const Pair* pairs) : pairs_(pairs) {}
  bool get_value(XTypes::MemberId& id, const char* name) const override;

 private:
  const Pair* pairs_;
};

/// Hands out a sample member by member. A struct's members come in the
/// order of the input: members_remaining() tells whether another follows,
/// begin_struct_member() gives its id. Every call returns false when the
/// input does not hold what is asked for.
class ValueReader {
 public:
  virtual ~ValueReader() = default;

  virtual bool begin_struct(Extensibility extensibility) = 0;
  virtual bool members_remaining() = 0;
  virtual bool begin_struct_member(XTypes::MemberId& member_id, const MemberHelper& helper) = 0;
  virtual bool end_struct_member() = 0;
  virtual bool end_struct() = 0;

  virtual bool read_boolean(bool& value) = 0;
  virtual bool read_byte(uint8_t& value) = 0;
  virtual bool read_char8(char& value) = 0;
  virtual bool read_int16(int16_t& value) = 0;
  virtual bool read_uint16(uint16_t& value) = 0;
  virtual bool read_int32(int32_t& value) = 0;
  virtual bool read_uint32(uint32_t& value) = 0;
  virtual bool read_int64(int64_t& value) = 0;
  virtual bool read_uint64(uint64_t& value) = 0;
  virtual bool read_float32(float& value) = 0;
  virtual bool read_float64(double& value) = 0;
};

}  // namespace DCPS
}  // namespace OpenDDS

#endif
