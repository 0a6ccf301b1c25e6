#ifndef DDSLAYER_FILTER_FILTERPROGRAM_H
#define DDSLAYER_FILTER_FILTERPROGRAM_H

// A compiled expression with its constants bound, flattened into a list of
// comparisons, each with the step to take when it holds and when it fails.
#include "FilterNodes.h"

#include <cstddef>
#include <vector>

namespace OpenDDS {
namespace DCPS {

class FilterProgram {
public:
  /// `constants` from expression.constants_for; both must outlive the program.
  FilterProgram(const FilterExpression& expression, const std::vector<Value>& constants);

  /// Whether every comparison reads its members with typed loads.
  bool reads_members_directly() const;

  /// Whether `sample` satisfies `node`, its members read by name.
  bool matches_through_reflection(const FilterExpression::Node& node, const void* sample) const;

  FilterProgram(const FilterProgram&) = delete;
  FilterProgram& operator=(const FilterProgram&) = delete;

  struct Step;
  /// What Filter::matches runs.
  const std::vector<Step>& steps() const { return steps_; }

private:
  void emit(const FilterExpression::Node& node, int if_true, int if_false);
  Step leaf(const FilterExpression::Node& node) const;

  const FilterExpression& expression_;
  const std::vector<Value>& constants_;
  std::vector<Step> steps_;
};

/// One comparison: `test` decides it on a sample, from a member at a fixed
/// offset and constants kept as the number the member is compared as (or a
/// second member); or, for what has no typed form, through the reflection.
struct FilterProgram::Step {
  typedef bool (*Test)(const Step& step, const void* sample);

  Test test = nullptr;
  std::size_t offset = 0, other_offset = 0;
  alignas(8) unsigned char low[8] = {}, high[8] = {}; // the constant; the upper bound of BETWEEN
  int if_true = 0, if_false = 0; // the next step, or ACCEPT or REJECT
  const FilterProgram* program = nullptr; // for a comparison through the reflection
  const FilterExpression::Node* node = nullptr;
};

} // namespace DCPS
} // namespace OpenDDS

#endif
