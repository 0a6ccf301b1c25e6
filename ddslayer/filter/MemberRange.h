#ifndef DDSLAYER_FILTER_MEMBERRANGE_H
#define DDSLAYER_FILTER_MEMBERRANGE_H

// A member compared with constants as a range of the numbers it is compared
// as: every relation, BETWEEN and NOT BETWEEN become one test, low <= n <=
// high, its bounds found once from the constants.
#include "FilterNodes.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace OpenDDS {
namespace DCPS {

/// The type a member's range is kept in, for a member compared as N
/// (ComparedAs): a 64-bit number of N's signedness, or a double.
template <typename N>
struct Ranged {
  typedef std::int64_t type;
};
template <>
struct Ranged<std::uint64_t> {
  typedef std::uint64_t type;
};
template <>
struct Ranged<double> {
  typedef double type;
};

/// The member of type T at `offset` in `sample`, as its range's type.
template <typename T>
typename Ranged<typename ComparedAs<T>::type>::type ranged_member(const void* sample,
                                                                  std::size_t offset) {
  return static_cast<typename Ranged<typename ComparedAs<T>::type>::type>(
      load_member<T>(sample, offset));
}

/// The least and greatest numbers of K: the infinities for doubles.
template <typename K>
K least() {
  if constexpr (std::numeric_limits<K>::has_infinity) {
    return -std::numeric_limits<K>::infinity();
  }
  return std::numeric_limits<K>::min();
}

template <typename K>
K greatest() {
  if constexpr (std::numeric_limits<K>::has_infinity) {
    return std::numeric_limits<K>::infinity();
  }
  return std::numeric_limits<K>::max();
}

/// The numbers of one type from `low` to `high`, kept as bytes so that one
/// range holds any of the types; low > high holds none. A NaN lies in no
/// range and bounds an empty one, and -0 lies wherever +0 does, as they
/// compare so.
class MemberRange {
 public:
  MemberRange() = default;

  template <typename K>
  MemberRange(K low, K high) {
    std::memcpy(low_, &low, sizeof low);
    std::memcpy(high_, &high, sizeof high);
  }

  /// The numbers of K for which `n relation constant` holds; for NOT_EQUAL,
  /// those for which it fails.
  template <typename K>
  static MemberRange compared_with(Relation relation, K constant) {
    switch (relation) {
      case Relation::EQUAL:
      case Relation::NOT_EQUAL:
        return MemberRange(constant, constant);
      case Relation::LESS:
        return below(constant) ? MemberRange(least<K>(), before(constant)) : nothing<K>();
      case Relation::LESS_EQUAL:
        return MemberRange(least<K>(), constant);
      case Relation::GREATER:
        return above(constant) ? MemberRange(after(constant), greatest<K>()) : nothing<K>();
      case Relation::GREATER_EQUAL:
        break;
    }
    return MemberRange(constant, greatest<K>());
  }

  template <typename K>
  bool contains(K n) const {
    K low, high;
    std::memcpy(&low, low_, sizeof low);
    std::memcpy(&high, high_, sizeof high);
    return (low <= n) & (n <= high);  // both compared, without a branch between
  }

 private:
  template <typename K>
  static MemberRange nothing() {
    return MemberRange(K(1), K(0));
  }

  /// Whether a number of K lies above or below `n`.
  template <typename K>
  static bool above(K n) {
    return n < greatest<K>();
  }
  template <typename K>
  static bool below(K n) {
    return n > least<K>();
  }

  /// The next greater or lesser number of K than `n`, which is not its greatest or least.
  template <typename K>
  static K after(K n) {
    if constexpr (std::numeric_limits<K>::has_infinity) {
      return std::nextafter(n, greatest<K>());
    }
    return n + 1;
  }

  template <typename K>
  static K before(K n) {
    if constexpr (std::numeric_limits<K>::has_infinity) {
      return std::nextafter(n, least<K>());
    }
    return n - 1;
  }

  alignas(8) unsigned char low_[8] = {}, high_[8] = {};
};

/// A member, by its type and place in the sample, and the range it is tested against.
struct RangeTest {
  DirectType type = DirectType::NONE;
  std::size_t offset = 0;
  MemberRange range;

  bool holds(const void* sample) const {
    return with_direct_type(
        type, [&](auto t) { return range.contains(ranged_member<decltype(t)>(sample, offset)); });
  }
};

}  // namespace DCPS
}  // namespace OpenDDS

#endif
