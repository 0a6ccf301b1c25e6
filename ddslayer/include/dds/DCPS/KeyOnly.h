#ifndef DDSLAYER_DDS_DCPS_KEYONLY_H
#define DDSLAYER_DDS_DCPS_KEYONLY_H

namespace OpenDDS {
namespace DCPS {

/// Selects the key-only form of a whole sample: only its key members are
/// sized, written and read. T is const for writing, non-const for reading.
template <typename T>
struct KeyOnly {
  explicit KeyOnly(T& v) : value(v) {}
  T& value;
};

/// Selects the key-only form of a struct inside a key-only sample. A struct
/// without key members of its own takes part with all its members.
template <typename T>
struct NestedKeyOnly {
  explicit NestedKeyOnly(T& v) : value(v) {}
  T& value;
};

} // namespace DCPS
} // namespace OpenDDS

#endif
