// Flattens a compiled expression into comparisons chained by where each
// leads, choosing for each comparison a typed test when its members were
// found in the layout and its constants are of their members' kind.
#include "FilterProgram.h"

#include "DirectMember.h"

namespace OpenDDS {
namespace DCPS {

namespace {

typedef FilterExpression::Node Node;
typedef FilterProgram::Step Step;

constexpr int ACCEPT = -1;
constexpr int REJECT = -2;

// --- the tests of a step -------------------------------------------------------

template <Relation R, typename N>
bool holds(N a, N b)
{
  switch (R) {
  case Relation::EQUAL: return a == b;
  case Relation::NOT_EQUAL: return a != b;
  case Relation::LESS: return a < b;
  case Relation::LESS_EQUAL: return a <= b;
  case Relation::GREATER: return a > b;
  case Relation::GREATER_EQUAL: return a >= b;
  }
  return false;
}

template <typename N>
N number(const unsigned char* bytes)
{
  N n;
  std::memcpy(&n, bytes, sizeof n);
  return n;
}

template <typename T>
typename ComparedAs<T>::type member(const void* sample, std::size_t offset)
{
  return static_cast<typename ComparedAs<T>::type>(load_member<T>(sample, offset));
}

template <typename T, Relation R>
struct WithConstant {
  static bool run(const Step& step, const void* sample)
  {
    return holds<R>(member<T>(sample, step.offset), number<typename ComparedAs<T>::type>(step.low));
  }
};

template <typename T, Relation R>
struct WithMember {
  static bool run(const Step& step, const void* sample)
  {
    return holds<R>(member<T>(sample, step.offset), member<T>(sample, step.other_offset));
  }
};

template <typename T, bool INSIDE>
bool in_range(const Step& step, const void* sample)
{
  typedef typename ComparedAs<T>::type N;
  const N value = member<T>(sample, step.offset);
  return (value >= number<N>(step.low) && value <= number<N>(step.high)) == INSIDE;
}

bool through_reflection(const Step& step, const void* sample)
{
  return step.program->matches_through_reflection(*step.node, sample);
}

// --- choosing the test ----------------------------------------------------------

template <template <typename, Relation> class Test, typename T>
Step::Test with_relation(Relation relation)
{
  switch (relation) {
  case Relation::EQUAL: return &Test<T, Relation::EQUAL>::run;
  case Relation::NOT_EQUAL: return &Test<T, Relation::NOT_EQUAL>::run;
  case Relation::LESS: return &Test<T, Relation::LESS>::run;
  case Relation::LESS_EQUAL: return &Test<T, Relation::LESS_EQUAL>::run;
  case Relation::GREATER: return &Test<T, Relation::GREATER>::run;
  case Relation::GREATER_EQUAL: break;
  }
  return &Test<T, Relation::GREATER_EQUAL>::run;
}

/// `relation` with its sides swapped: constant R member as member R' constant.
Relation mirrored(Relation relation)
{
  switch (relation) {
  case Relation::LESS: return Relation::GREATER;
  case Relation::LESS_EQUAL: return Relation::GREATER_EQUAL;
  case Relation::GREATER: return Relation::LESS;
  case Relation::GREATER_EQUAL: return Relation::LESS_EQUAL;
  case Relation::EQUAL:
  case Relation::NOT_EQUAL: break;
  }
  return relation;
}

/// Stores `value` in `bytes` as the number a member of type T is compared
/// as; false when `value` is of another kind, which the reflection compares.
template <typename T>
bool store(const Value& value, unsigned char* bytes)
{
  typedef typename ComparedAs<T>::type N;
  if (value.type() != ComparedAs<T>::kind) {
    return false;
  }
  const N n = number_of<N>(value);
  std::memcpy(bytes, &n, sizeof n);
  return true;
}

/// The typed test of a comparison or range, its offsets and constants
/// filled into `step`; null when it has none.
Step::Test typed_test(const Node& node, const std::vector<Value>& constants, Step& step)
{
  const bool member_first = node.first.is_member;
  const DirectMember& direct = member_first ? node.first.direct : node.second.direct;
  step.offset = direct.offset;
  return with_direct_type(direct.type, [&](auto t) -> Step::Test {
    typedef decltype(t) T;
    if (direct.type == DirectType::NONE) {
      return nullptr;
    }
    if (node.kind == Node::BETWEEN || node.kind == Node::NOT_BETWEEN) {
      if (!store<T>(constants[node.second.constant], step.low) || !store<T>(constants[node.third.constant], step.high)) {
        return nullptr;
      }
      return node.kind == Node::BETWEEN ? &in_range<T, true> : &in_range<T, false>;
    }
    if (node.first.is_member && node.second.is_member) {
      step.other_offset = node.second.direct.offset;
      return node.second.direct.type == direct.type ? with_relation<WithMember, T>(node.relation) : nullptr;
    }
    if (!store<T>(constants[member_first ? node.second.constant : node.first.constant], step.low)) {
      return nullptr;
    }
    return with_relation<WithConstant, T>(member_first ? node.relation : mirrored(node.relation));
  });
}

/// Steps run in the order of their index, as every step leads only to later
/// ones; a step not reached is passed over. The next step's place thus comes
/// from the loop, not from the step before. The first steps each get a call
/// of their own, so that a processor predicting an indirect call from its
/// address alone knows where each goes.
constexpr std::size_t STEPS_UNROLLED = 8;

inline int run_step(const Step& step, const void* sample)
{
  return step.test(step, sample) ? step.if_true : step.if_false;
}

template <std::size_t I>
int run_from(const Step* steps, std::size_t count, int next, const void* sample)
{
  if constexpr (I < STEPS_UNROLLED) {
    if (I == count || next < 0) {
      return next;
    }
    if (static_cast<std::size_t>(next) == I) {
      next = run_step(steps[I], sample);
    }
    return run_from<I + 1>(steps, count, next, sample);
  } else {
    for (std::size_t i = I; next >= 0 && i < count; ++i) {
      if (static_cast<std::size_t>(next) == i) {
        next = run_step(steps[i], sample);
      }
    }
    return next;
  }
}

std::size_t leaf_count(const Node& node)
{
  switch (node.kind) {
  case Node::AND:
  case Node::OR: return leaf_count(*node.left) + leaf_count(*node.right);
  case Node::NOT: return leaf_count(*node.left);
  case Node::COMPARE:
  case Node::BETWEEN:
  case Node::NOT_BETWEEN: break;
  }
  return 1;
}

} // namespace

FilterProgram::FilterProgram(const FilterExpression& expression, const std::vector<Value>& constants)
  : expression_(expression), constants_(constants)
{
  if (expression.condition()) {
    emit(*expression.condition(), ACCEPT, REJECT);
  }
}

void FilterProgram::emit(const Node& node, int if_true, int if_false)
{
  const int after_left = static_cast<int>(steps_.size() + (node.left ? leaf_count(*node.left) : 0));
  switch (node.kind) {
  case Node::AND:
    emit(*node.left, after_left, if_false);
    emit(*node.right, if_true, if_false);
    return;
  case Node::OR:
    emit(*node.left, if_true, after_left);
    emit(*node.right, if_true, if_false);
    return;
  case Node::NOT:
    emit(*node.left, if_false, if_true);
    return;
  case Node::COMPARE:
  case Node::BETWEEN:
  case Node::NOT_BETWEEN: break;
  }
  Step step = leaf(node);
  step.if_true = if_true;
  step.if_false = if_false;
  steps_.push_back(step);
}

FilterProgram::Step FilterProgram::leaf(const Node& node) const
{
  Step step;
  step.test = typed_test(node, constants_, step);
  if (!step.test) {
    step.test = &through_reflection;
    step.program = this;
    step.node = &node;
  }
  return step;
}

// Here rather than with the rest of Filter, so that the steps run without a
// call in between.
bool Filter::matches(const void* sample) const noexcept
{
  try {
    const std::vector<Step>& steps = program_->steps();
    return steps.empty() || run_from<0>(steps.data(), steps.size(), 0, sample) == ACCEPT;
  } catch (const std::exception&) {
    return false; // members were checked when the expression was compiled
  }
}

bool FilterProgram::matches_through_reflection(const Node& node, const void* sample) const
{
  return evaluate_through_reflection(expression_.meta(), node, sample, constants_);
}

bool FilterProgram::reads_members_directly() const
{
  for (const Step& step : steps_) {
    if (step.test == &through_reflection) {
      return false;
    }
  }
  return true;
}

} // namespace DCPS
} // namespace OpenDDS
