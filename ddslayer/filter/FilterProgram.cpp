// Flattens a compiled expression into comparisons chained by where each
// leads, choosing for each comparison a typed test when its members were
// found in the layout and its constants are of their members' kind: for a
// member and constants, whether the member lies in a range. A few range
// tests are all run and their outcomes looked up in a table.
#include "FilterProgram.h"

#include "DirectMember.h"

#include <algorithm>

namespace OpenDDS {
namespace DCPS {

namespace {

typedef FilterExpression::Node Node;
typedef FilterProgram::Step Step;

constexpr int ACCEPT = -1;
constexpr int REJECT = -2;

// --- comparisons decided by a test ---------------------------------------------

template <typename T>
typename ComparedAs<T>::type member(const void* sample, std::size_t offset) {
  return static_cast<typename ComparedAs<T>::type>(load_member<T>(sample, offset));
}

template <typename T, Relation R>
bool members_hold(const Step& step, const void* sample) {
  return holds<R>(member<T>(sample, step.offset), member<T>(sample, step.other_offset));
}

template <typename T>
Step::Test members_test(Relation relation) {
  switch (relation) {
    case Relation::EQUAL:
      return &members_hold<T, Relation::EQUAL>;
    case Relation::NOT_EQUAL:
      return &members_hold<T, Relation::NOT_EQUAL>;
    case Relation::LESS:
      return &members_hold<T, Relation::LESS>;
    case Relation::LESS_EQUAL:
      return &members_hold<T, Relation::LESS_EQUAL>;
    case Relation::GREATER:
      return &members_hold<T, Relation::GREATER>;
    case Relation::GREATER_EQUAL:
      break;
  }
  return &members_hold<T, Relation::GREATER_EQUAL>;
}

template <typename T>
bool member_in_range(const Step& step, const void* sample) {
  return step.range_test.range.contains(ranged_member<T>(sample, step.range_test.offset));
}

bool through_reflection(const Step& step, const void* sample) {
  return step.program->matches_through_reflection(*step.node, sample);
}

// --- comparisons with constants as ranges ---------------------------------------

/// `relation` with its sides swapped: constant R member as member R' constant.
Relation mirrored(Relation relation) {
  switch (relation) {
    case Relation::LESS:
      return Relation::GREATER;
    case Relation::LESS_EQUAL:
      return Relation::GREATER_EQUAL;
    case Relation::GREATER:
      return Relation::LESS;
    case Relation::GREATER_EQUAL:
      return Relation::LESS_EQUAL;
    case Relation::EQUAL:
    case Relation::NOT_EQUAL:
      break;
  }
  return relation;
}

/// `value` as the number a member of type T is compared as, widened to the
/// type of its range; false when `value` is of another kind, which the
/// reflection compares.
template <typename T>
bool as_ranged(const Value& value, typename Ranged<typename ComparedAs<T>::type>::type& n) {
  if (value.type() != ComparedAs<T>::kind) {
    return false;
  }
  n = number_of<typename ComparedAs<T>::type>(value);
  return true;
}

/// Fills `step` with the typed form of a comparison or range, its test when
/// it compares two members; false when it has none. `inverted` tells that
/// the step's range holds where the comparison fails.
bool typed_form(const Node& node, const std::vector<Value>& constants, Step& step, bool& inverted) {
  const bool member_first = node.first.is_member;
  const DirectMember& direct = member_first ? node.first.direct : node.second.direct;
  if (direct.type == DirectType::NONE) {
    return false;
  }
  return with_direct_type(direct.type, [&](auto t) {
    typedef decltype(t) T;
    const auto in_range = [&](const MemberRange& range, bool inverts) {
      step.range_test = RangeTest{direct.type, direct.offset, range};
      step.test = &member_in_range<T>;
      inverted = inverts;
      return true;
    };
    typename Ranged<typename ComparedAs<T>::type>::type low, high;
    if (node.kind == Node::BETWEEN || node.kind == Node::NOT_BETWEEN) {
      if (!as_ranged<T>(constants[node.second.constant], low) ||
          !as_ranged<T>(constants[node.third.constant], high)) {
        return false;
      }
      return in_range(MemberRange(low, high), node.kind == Node::NOT_BETWEEN);
    }
    if (node.first.is_member && node.second.is_member) {
      step.offset = direct.offset;
      step.other_offset = node.second.direct.offset;
      step.test = node.second.direct.type == direct.type ? members_test<T>(node.relation) : nullptr;
      return step.test != nullptr;
    }
    if (!as_ranged<T>(constants[member_first ? node.second.constant : node.first.constant], low)) {
      return false;
    }
    return in_range(
        MemberRange::compared_with(member_first ? node.relation : mirrored(node.relation), low),
        node.relation == Relation::NOT_EQUAL);
  });
}

// --- running the steps ----------------------------------------------------------

/// Where steps whose outcomes `holds(step)` tells lead: ACCEPT or REJECT.
/// Steps run in the order of their index, as every step leads only to later
/// ones; a step not reached is passed over. The next step's place thus comes
/// from the loop, not from the step before.
template <typename Holds>
int run(const std::vector<Step>& steps, Holds holds) {
  int next = steps.empty() ? ACCEPT : 0;
  for (std::size_t i = 0; next >= 0 && i < steps.size(); ++i) {
    if (static_cast<std::size_t>(next) == i) {
      next = holds(steps[i]) ? steps[i].if_true : steps[i].if_false;
    }
  }
  return next;
}

}  // namespace

FilterProgram::FilterProgram(const FilterExpression& expression,
                             const std::vector<Value>& constants)
    : expression_(expression), constants_(constants) {
  if (expression.condition()) {
    steps_.reserve(expression.condition()->leaves);
    emit(*expression.condition(), ACCEPT, REJECT);
  }
  tabled_ = steps_.size() <= TABLED_STEPS &&
            std::all_of(steps_.begin(), steps_.end(),
                        [](const Step& step) { return step.range_test.type != DirectType::NONE; });
  if (!tabled_) {
    return;
  }
  tabled_count_ = steps_.size();
  std::transform(steps_.begin(), steps_.end(), tabled_tests_.begin(),
                 [](const Step& step) { return step.range_test; });
  for (unsigned outcome = 0; outcome < 1u << tabled_count_; ++outcome) {
    const int end =
        run(steps_, [&](const Step& step) { return outcome >> (&step - steps_.data()) & 1; });
    passing_ |= std::uint64_t(end == ACCEPT) << outcome;
  }
}

void FilterProgram::emit(const Node& node, int if_true, int if_false) {
  switch (node.kind) {
    case Node::AND:
    case Node::OR:
      // Every child but the last leads on to the next child's first step when
      // it does not decide the outcome.
      for (std::size_t i = 0; i + 1 < node.children.size(); ++i) {
        const int next = static_cast<int>(steps_.size() + node.children[i]->leaves);
        emit(*node.children[i], node.kind == Node::AND ? next : if_true,
             node.kind == Node::AND ? if_false : next);
      }
      emit(*node.children.back(), if_true, if_false);
      return;
    case Node::NOT:
      emit(*node.children.front(), if_false, if_true);
      return;
    case Node::COMPARE:
    case Node::BETWEEN:
    case Node::NOT_BETWEEN:
      break;
  }
  steps_.push_back(leaf(node, if_true, if_false));
}

FilterProgram::Step FilterProgram::leaf(const Node& node, int if_true, int if_false) const {
  Step step;
  bool inverted = false;
  if (!typed_form(node, constants_, step, inverted)) {
    step = Step();
    step.test = &through_reflection;
    step.program = this;
    step.node = &node;
  }
  step.if_true = inverted ? if_false : if_true;
  step.if_false = inverted ? if_true : if_false;
  return step;
}

inline bool FilterProgram::matches(const void* sample) const noexcept {
  if (!tabled_) {
    return walked(sample);
  }
  unsigned outcome = 0;
  for (std::size_t i = 0; i < tabled_count_; ++i) {
    outcome |= unsigned(tabled_tests_[i].holds(sample)) << i;
  }
  return passing_ >> outcome & 1;
}

bool FilterProgram::walked(const void* sample) const noexcept {
  try {
    return run(steps_, [sample](const Step& step) { return step.test(step, sample); }) == ACCEPT;
  } catch (const std::exception&) {
    return false;  // members were checked when the expression was compiled
  }
}

// Here rather than with the rest of Filter, so that the steps run without a
// call in between.
bool Filter::matches(const void* sample) const noexcept {
  return program_->matches(sample);
}

bool FilterProgram::matches_through_reflection(const Node& node, const void* sample) const {
  return evaluate_through_reflection(expression_.meta(), node, sample, constants_);
}

bool FilterProgram::reads_members_directly() const {
  for (const Step& step : steps_) {
    if (step.test == &through_reflection) {
      return false;
    }
  }
  return true;
}

}  // namespace DCPS
}  // namespace OpenDDS
