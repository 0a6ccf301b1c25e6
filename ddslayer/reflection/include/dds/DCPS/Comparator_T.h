#ifndef DDSLAYER_DDS_DCPS_COMPARATOR_T_H
#define DDSLAYER_DDS_DCPS_COMPARATOR_T_H

#include "dds/DCPS/RcHandle_T.h"

namespace OpenDDS {
namespace DCPS {

/// One link of an ORDER BY chain over untyped samples. A link that finds two
/// samples equal hands them to the following link, if there is one; so a
/// chain orders by its first entry, ties broken by the next ones.
class ComparatorBase : public RcObject {
 public:
  typedef RcHandle<ComparatorBase> Ptr;

  explicit ComparatorBase(Ptr next = Ptr()) : next_(std::move(next)) {}

  /// Whether `lhs` orders before `rhs` under this link and those after it.
  bool less(const void* lhs, const void* rhs) const {
    if (next_ && equal(lhs, rhs)) {
      return next_->less(lhs, rhs);
    }
    return less_here(lhs, rhs);
  }

  /// Whether this link alone finds the two samples equal.
  virtual bool equal(const void* lhs, const void* rhs) const = 0;

  const Ptr& next() const { return next_; }

 protected:
  /// This link's own order, without the following links.
  virtual bool less_here(const void* lhs, const void* rhs) const = 0;

 private:
  Ptr next_;
};

/// Orders samples of `Sample` by the scalar member `Field`: its own `<`, and
/// equal when neither is less (so a NaN ties with every value).
template <typename Sample, typename Field>
class FieldComparator : public ComparatorBase {
 public:
  FieldComparator(Field Sample::*member, Ptr next)
      : ComparatorBase(std::move(next)), member_(member) {}

  bool equal(const void* lhs, const void* rhs) const override {
    const Field& a = field(lhs);
    const Field& b = field(rhs);
    return !(a < b) && !(b < a);
  }

 protected:
  bool less_here(const void* lhs, const void* rhs) const override {
    return field(lhs) < field(rhs);
  }

 private:
  const Field& field(const void* sample) const {
    return static_cast<const Sample*>(sample)->*member_;
  }

  Field Sample::*member_;
};

/// Orders samples of `Sample` by a chain over their nested member `Field`.
template <typename Sample, typename Field>
class StructComparator : public ComparatorBase {
 public:
  StructComparator(Field Sample::*member, Ptr inner, Ptr next)
      : ComparatorBase(std::move(next)), member_(member), inner_(std::move(inner)) {}

  bool equal(const void* lhs, const void* rhs) const override {
    return inner_->equal(field(lhs), field(rhs));
  }

  /// The chain applied to the nested members.
  const Ptr& inner() const { return inner_; }

 protected:
  bool less_here(const void* lhs, const void* rhs) const override {
    return inner_->less(field(lhs), field(rhs));
  }

 private:
  const Field* field(const void* sample) const {
    return &(static_cast<const Sample*>(sample)->*member_);
  }

  Field Sample::*member_;
  Ptr inner_;
};

template <typename Sample, typename Field>
ComparatorBase::Ptr make_field_cmp(Field Sample::*member, ComparatorBase::Ptr next) {
  return make_rch<FieldComparator<Sample, Field> >(member, std::move(next));
}

template <typename Sample, typename Field>
ComparatorBase::Ptr make_struct_cmp(Field Sample::*member, ComparatorBase::Ptr inner,
                                    ComparatorBase::Ptr next) {
  return make_rch<StructComparator<Sample, Field> >(member, std::move(inner), std::move(next));
}

}  // namespace DCPS
}  // namespace OpenDDS

#endif
