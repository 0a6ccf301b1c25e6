#ifndef DDSLAYER_TAO_UNBOUNDED_VALUE_SEQUENCE_T_H
#define DDSLAYER_TAO_UNBOUNDED_VALUE_SEQUENCE_T_H

#include <cstdint>
#include <vector>

namespace TAO {

/// A growable sequence of values with the CORBA sequence operations.
template <typename T>
class unbounded_value_sequence {
 public:
  typedef T value_type;

  unbounded_value_sequence() = default;
  explicit unbounded_value_sequence(uint32_t maximum) { items_.reserve(maximum); }

  uint32_t length() const { return static_cast<uint32_t>(items_.size()); }
  void length(uint32_t length) { items_.resize(length); }
  uint32_t maximum() const { return static_cast<uint32_t>(items_.capacity()); }

  T& operator[](uint32_t i) { return items_[i]; }
  const T& operator[](uint32_t i) const { return items_[i]; }

  T* get_buffer() { return items_.data(); }
  const T* get_buffer() const { return items_.data(); }

 private:
  std::vector<T> items_;
};

}  // namespace TAO

#endif
