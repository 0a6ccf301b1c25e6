// The order of a query's samples: their ORDER BY members read once each,
// then sorted with NaN after every number.
#include "dds/DCPS/FilterExpression.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace OpenDDS {
namespace DCPS {

namespace {

bool is_nan(const Value& v) {
  return v.type() == Value::VAL_FLOAT && std::isnan(v.as_double());
}

/// Whether `a` goes before `b`: the first member where they differ decides.
bool goes_before(const std::vector<Value>& a, const std::vector<Value>& b) {
  for (std::size_t i = 0; i < a.size(); ++i) {
    const bool a_nan = is_nan(a[i]);
    const bool b_nan = is_nan(b[i]);
    if (a_nan || b_nan) {
      if (a_nan != b_nan) {
        return b_nan;
      }
    } else if (a[i] < b[i]) {
      return true;
    } else if (b[i] < a[i]) {
      return false;
    }
  }
  return false;
}

}  // namespace

std::vector<std::size_t> FilterExpression::sorted_positions(
    const std::vector<const void*>& samples) const {
  std::vector<std::vector<Value>> keys(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    for (const std::string& member : order_members_) {
      keys[i].push_back(meta_.getValue(samples[i], member.c_str()));
    }
  }
  std::vector<std::size_t> positions(samples.size());
  std::iota(positions.begin(), positions.end(), 0);
  std::stable_sort(positions.begin(), positions.end(),
                   [&](std::size_t a, std::size_t b) { return goes_before(keys[a], keys[b]); });
  return positions;
}

}  // namespace DCPS
}  // namespace OpenDDS
