#ifndef DDSLAYER_FILTER_FILTERNODES_H
#define DDSLAYER_FILTER_FILTERNODES_H

// The tree a filter expression compiles to, shared by the parser that builds
// it and the evaluator that runs it.
#include "DirectMember.h"
#include "dds/DCPS/FilterExpression.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace OpenDDS {
namespace DCPS {

enum class Relation { EQUAL, NOT_EQUAL, LESS, LESS_EQUAL, GREATER, GREATER_EQUAL };

/// Whether `a R b` holds for numbers of one type.
template <Relation R, typename N>
bool holds(N a, N b) {
  switch (R) {
    case Relation::EQUAL:
      return a == b;
    case Relation::NOT_EQUAL:
      return a != b;
    case Relation::LESS:
      return a < b;
    case Relation::LESS_EQUAL:
      return a <= b;
    case Relation::GREATER:
      return a > b;
    case Relation::GREATER_EQUAL:
      return a >= b;
  }
  return false;
}

template <typename N>
bool holds(Relation relation, N a, N b) {
  switch (relation) {
    case Relation::EQUAL:
      return holds<Relation::EQUAL>(a, b);
    case Relation::NOT_EQUAL:
      return holds<Relation::NOT_EQUAL>(a, b);
    case Relation::LESS:
      return holds<Relation::LESS>(a, b);
    case Relation::LESS_EQUAL:
      return holds<Relation::LESS_EQUAL>(a, b);
    case Relation::GREATER:
      return holds<Relation::GREATER>(a, b);
    case Relation::GREATER_EQUAL:
      break;
  }
  return holds<Relation::GREATER_EQUAL>(a, b);
}

/// One side of a comparison: a member by name, with its place in the
/// layout where that is known, or a literal or parameter (an index into the
/// expression's constants).
struct Operand {
  bool is_member = false;
  std::string member;
  DirectMember direct;
  std::size_t constant = 0;
};

struct FilterExpression::Node {
  enum Kind { COMPARE, BETWEEN, NOT_BETWEEN, AND, OR, NOT };

  Kind kind = COMPARE;
  Relation relation = Relation::EQUAL;
  Operand first, second,
      third;  // COMPARE: first relation second; BETWEEN: first in [second, third]
  std::vector<std::unique_ptr<Node>> children;  // AND, OR: two or more, in order; NOT: one
  std::size_t leaves = 1;                       // the comparisons and ranges in this subtree
};

/// A literal, or parameter %n, and the member it is compared with.
struct FilterExpression::Constant {
  Value literal = Value(0);
  int parameter = -1;      // -1 for a literal
  std::size_t offset = 0;  // in the expression's text, for messages
  std::string member;
  Value::Type member_kind = Value::VAL_INT;
};

/// Whether `sample` satisfies `node`, every member read through getValue.
bool evaluate_through_reflection(const MetaStruct& meta, const FilterExpression::Node& node,
                                 const void* sample, const std::vector<Value>& constants);

/// Whether the kind holds text rather than a number.
inline bool is_text(Value::Type kind) {
  return kind == Value::VAL_STRING;
}

}  // namespace DCPS
}  // namespace OpenDDS

#endif
