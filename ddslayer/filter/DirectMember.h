#ifndef DDSLAYER_FILTER_DIRECTMEMBER_H
#define DDSLAYER_FILTER_DIRECTMEMBER_H

// A numeric member found once in a type's layout, so that a filter reads it
// from each sample with one typed load instead of looking it up by name.
#include "dds/DCPS/Export.h"
#include "dds/DCPS/MetaStruct.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace OpenDDS {
namespace DCPS {

/// The C++ type of a member read directly; NONE for one read through the reflection.
enum class DirectType {
  NONE,
  UINT8,
  INT16,
  UINT16,
  INT32,
  UINT32,
  INT64,
  UINT64,
  FLOAT32,
  FLOAT64
};

struct DirectMember {
  DirectType type = DirectType::NONE;
  std::size_t offset = 0;  // from the start of the sample
};

/// Where `name` ("speed", "pos.lat") lies in samples of `meta`'s type and of
/// which type it is, found by writing into a zero sample and reading the
/// member back through the reflection. A member whose place or type is not
/// certain this way (text, bool, or one inside the last top-level member)
/// gives type NONE.
/// Exported for the tests.
DDSLAYER_EXPORT DirectMember find_direct_member(const MetaStruct& meta, const std::string& name);

/// Calls `f` with a value-initialised object of the C++ type of `type`
/// (not NONE), so that one template serves every type.
template <typename F>
auto with_direct_type(DirectType type, F&& f) {
  switch (type) {
    case DirectType::UINT8:
      return f(uint8_t());
    case DirectType::INT16:
      return f(int16_t());
    case DirectType::UINT16:
      return f(uint16_t());
    case DirectType::INT32:
      return f(int32_t());
    case DirectType::UINT32:
      return f(uint32_t());
    case DirectType::INT64:
      return f(int64_t());
    case DirectType::UINT64:
      return f(uint64_t());
    case DirectType::FLOAT32:
      return f(float());
    case DirectType::NONE:
    case DirectType::FLOAT64:
      break;
  }
  return f(double());
}

/// The member of type T at `offset` in `sample`.
template <typename T>
T load_member(const void* sample, std::size_t offset) {
  T value;
  std::memcpy(&value, static_cast<const unsigned char*>(sample) + offset, sizeof value);
  return value;
}

/// What a member of type T is compared as: the number inside its filter
/// value (int, int64_t, uint64_t or double), with that value's kind.
template <typename T>
struct ComparedAs {
  typedef int type;
  static constexpr Value::Type kind = Value::VAL_INT;
};
template <>
struct ComparedAs<uint32_t> {
  typedef int64_t type;
  static constexpr Value::Type kind = Value::VAL_I64;
};
template <>
struct ComparedAs<int64_t> {
  typedef int64_t type;
  static constexpr Value::Type kind = Value::VAL_I64;
};
template <>
struct ComparedAs<uint64_t> {
  typedef uint64_t type;
  static constexpr Value::Type kind = Value::VAL_UI64;
};
template <>
struct ComparedAs<float> {
  typedef double type;
  static constexpr Value::Type kind = Value::VAL_FLOAT;
};
template <>
struct ComparedAs<double> {
  typedef double type;
  static constexpr Value::Type kind = Value::VAL_FLOAT;
};

/// The number inside `value`, whose kind is that of R.
template <typename R>
R number_of(const Value& value);
template <>
inline int number_of<int>(const Value& value) {
  return value.as_int();
}
template <>
inline int64_t number_of<int64_t>(const Value& value) {
  return value.as_int64();
}
template <>
inline uint64_t number_of<uint64_t>(const Value& value) {
  return value.as_uint64();
}
template <>
inline double number_of<double>(const Value& value) {
  return value.as_double();
}

}  // namespace DCPS
}  // namespace OpenDDS

#endif
