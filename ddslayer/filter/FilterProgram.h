#ifndef DDSLAYER_FILTER_FILTERPROGRAM_H
#define DDSLAYER_FILTER_FILTERPROGRAM_H

// A compiled expression with its constants bound, flattened into a list of
// comparisons, each with the step to take when it holds and when it fails;
// for a few comparisons of members with constants, also the table of which
// outcomes pass.
#include "FilterNodes.h"
#include "MemberRange.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace OpenDDS {
namespace DCPS {

class FilterProgram {
 public:
  /// `constants` from expression.constants_for; both must outlive the program.
  FilterProgram(const FilterExpression& expression, const std::vector<Value>& constants);

  /// Whether `sample` passes; never throws (a failure counts as no match).
  bool matches(const void* sample) const noexcept;

  /// Whether every comparison reads its members with typed loads.
  bool reads_members_directly() const;

  /// Whether `sample` satisfies `node`, its members read by name.
  bool matches_through_reflection(const FilterExpression::Node& node, const void* sample) const;

  FilterProgram(const FilterProgram&) = delete;
  FilterProgram& operator=(const FilterProgram&) = delete;

  struct Step;

 private:
  void emit(const FilterExpression::Node& node, int if_true, int if_false);
  Step leaf(const FilterExpression::Node& node, int if_true, int if_false) const;
  bool walked(const void* sample) const noexcept;

  const FilterExpression& expression_;
  const std::vector<Value>& constants_;
  std::vector<Step> steps_;
  /// With at most TABLED_STEPS steps, each a range test, every test is
  /// run, and bit b of passing_ tells whether a sample passes when the tests
  /// that hold are the bits set in b. The tests are kept here as well, a
  /// load nearer to the filter.
  static constexpr std::size_t TABLED_STEPS = 6;
  bool tabled_ = false;
  std::size_t tabled_count_ = 0;
  std::array<RangeTest, TABLED_STEPS> tabled_tests_;
  std::uint64_t passing_ = 0;
};

/// One comparison: a member compared with constants, which holds when the
/// member lies in a range found once from the constants; or one decided by
/// `test` alone (two members, or one without a typed form, compared through
/// the reflection).
struct FilterProgram::Step {
  typedef bool (*Test)(const Step& step, const void* sample);

  Test test = nullptr;   // decides every step
  RangeTest range_test;  // of a member compared with constants; type NONE for any other
  std::size_t offset = 0, other_offset = 0;  // of two members compared
  int if_true = 0, if_false = 0;             // the next step, or ACCEPT or REJECT
  const FilterProgram* program = nullptr;    // for a comparison through the reflection
  const FilterExpression::Node* node = nullptr;
};

}  // namespace DCPS
}  // namespace OpenDDS

#endif
