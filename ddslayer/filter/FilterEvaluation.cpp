// Runs a compiled filter expression on a sample, reading its members through
// the type's reflection; and binds the expression's parameters.
#include "FilterLiterals.h"
#include "FilterNodes.h"
#include "FilterProgram.h"

#include <algorithm>

namespace OpenDDS {
namespace DCPS {

namespace {

bool holds(Relation relation, const Value& a, const Value& b) {
  // Constants are kept in their member's kind, so most comparisons need no
  // conversion and are decided here.
  if (a.type() == b.type()) {
    switch (a.type()) {
      case Value::VAL_INT:
        return holds(relation, a.as_int(), b.as_int());
      case Value::VAL_I64:
        return holds(relation, a.as_int64(), b.as_int64());
      case Value::VAL_UI64:
        return holds(relation, a.as_uint64(), b.as_uint64());
      case Value::VAL_FLOAT:
        return holds(relation, a.as_double(), b.as_double());
      case Value::VAL_BOOL:
      case Value::VAL_STRING:
        break;
    }
  }
  // Reached by texts, booleans and mixed kinds, such as an INT member against 2.5. Only Value's
  // ==, != and < are used, so GREATER swaps the sides.
  switch (relation) {
    case Relation::EQUAL:
      return a == b;
    case Relation::NOT_EQUAL:
      return a != b;
    case Relation::LESS:
      return a < b;
    case Relation::LESS_EQUAL:
      return a < b || a == b;
    case Relation::GREATER:
      return b < a;
    case Relation::GREATER_EQUAL:
      return b < a || a == b;
  }
  return false;
}

/// `value` in the member's own kind where that loses nothing, so that a
/// sample's member and the constant compare without a conversion.
Value in_member_kind(const Value& value, Value::Type kind) {
  Value converted = value;
  try {
    converted.convert(kind);
  } catch (const std::exception&) {
    return value;
  }
  // A literal 7 parsed as a 64-bit integer becomes INT 7 for an INT member. No INT equals 2.5, so
  // whether the conversion throws or gives another number, 2.5 itself is kept and compared across
  // kinds.
  return converted == value ? converted : value;
}

/// Whether `sample` satisfies `node`.
class Evaluation {
 public:
  Evaluation(const MetaStruct& meta, const void* sample, const std::vector<Value>& constants)
      : meta_(meta), sample_(sample), constants_(constants) {}

  bool operator()(const FilterExpression::Node& node) const {
    const auto holds_for = [this](const std::unique_ptr<FilterExpression::Node>& child) {
      return (*this)(*child);
    };
    switch (node.kind) {
      case FilterExpression::Node::AND:
        // Stops at the first false child, as OR stops at the first true one, so members named only
        // in later children are not read.
        return std::all_of(node.children.begin(), node.children.end(), holds_for);
      case FilterExpression::Node::OR:
        return std::any_of(node.children.begin(), node.children.end(), holds_for);
      case FilterExpression::Node::NOT:
        return !(*this)(*node.children.front());
      case FilterExpression::Node::BETWEEN:
        return between(node);
      case FilterExpression::Node::NOT_BETWEEN:
        return !between(node);
      case FilterExpression::Node::COMPARE:
        break;
    }
    // At least one side must be a member: with a constant second, the first is read as a member
    // unchecked. A constant on the left stays there, so `5 < x` needs no mirrored relation.
    if (!node.second.is_member) {
      return holds(node.relation, member(node.first), constants_[node.second.constant]);
    }
    if (!node.first.is_member) {
      return holds(node.relation, constants_[node.first.constant], member(node.second));
    }
    return holds(node.relation, member(node.first), member(node.second));
  }

 private:
  Value member(const Operand& operand) const {
    return meta_.getValue(sample_, operand.member.c_str());
  }

  bool between(const FilterExpression::Node& node) const {
    // Read once for both bounds, which are inclusive: BETWEEN 2 AND 5 holds for 2 and 5 but not 6.
    // With reversed bounds, as 5 AND 2, it holds for no number.
    const Value value = member(node.first);
    return holds(Relation::GREATER_EQUAL, value, constants_[node.second.constant]) &&
           holds(Relation::LESS_EQUAL, value, constants_[node.third.constant]);
  }

  const MetaStruct& meta_;
  const void* sample_;
  const std::vector<Value>& constants_;
};

}  // namespace

// `constants` must come from constants_for on the expression that owns `node`, because nodes index
// it without a range check.
bool evaluate_through_reflection(const MetaStruct& meta, const FilterExpression::Node& node,
                                 const void* sample, const std::vector<Value>& constants) {
  return Evaluation(meta, sample, constants)(node);
}

bool FilterExpression::matches(const void* sample, const std::vector<Value>& constants) const {
  // An expression without a root accepts every sample.
  return !root_ || evaluate_through_reflection(meta_, *root_, sample, constants);
}

std::vector<Value> FilterExpression::constants_for(
    const std::vector<std::string>& parameters) const {
  if (parameters.size() > MAX_FILTER_PARAMETERS) {
    throw FilterError(std::to_string(parameters.size()) + " parameters are more than the " +
                      std::to_string(MAX_FILTER_PARAMETERS) + " an expression can use");
  }
  std::vector<Value> values;
  values.reserve(constants_.size());
  // values[i] must stay the value of constants_[i], since the nodes hold that index; hence one
  // push for each constant, in order.
  for (const Constant& constant : constants_) {
    Value value = constant.literal;
    // A negative index marks a literal written in the expression itself. For the others, with two
    // parameters given, %0 and %1 pass and %2 is refused.
    if (constant.parameter >= 0) {
      const std::string name = "parameter %" + std::to_string(constant.parameter);
      if (static_cast<std::size_t>(constant.parameter) >= parameters.size()) {
        throw FilterError(name + " at offset " + std::to_string(constant.offset) + " is past the " +
                          std::to_string(parameters.size()) + " parameters given");
      }
      const std::string& text = parameters[static_cast<std::size_t>(constant.parameter)];
      // Only a number out of range fails here. Text that is no number, such as abc, comes back as
      // a string, which check_literal_kind then refuses if the member is numeric.
      if (!parse_parameter(text, value)) {
        throw FilterError(name + " ('" + text + "') at offset " + std::to_string(constant.offset) +
                          " is a number out of range");
      }
      check_literal_kind(constant, value, name + " ('" + text + "')");
    }
    values.push_back(in_member_kind(value, constant.member_kind));
  }
  return values;
}

namespace {

std::vector<std::string> texts_of(const DDS::StringSeq& parameters) {
  std::vector<std::string> texts;
  for (CORBA::ULong i = 0; i < parameters.length(); ++i) {
    texts.push_back(parameters[i].in() ? parameters[i].in() : "");
  }
  return texts;
}

}  // namespace

// Members are initialised in the order the class declares them, so expression_ must be declared
// before constants_, and both before program_. An unusable parameter throws from constants_for, so
// no Filter exists with unbound constants.
Filter::Filter(std::shared_ptr<const FilterExpression> expression, const DDS::StringSeq& parameters)
    : expression_(std::move(expression)),
      parameters_(parameters),
      constants_(expression_->constants_for(texts_of(parameters))),
      program_(new FilterProgram(*expression_, constants_)) {}

Filter::~Filter() = default;

bool Filter::reads_members_directly() const {
  return program_->reads_members_directly();
}

}  // namespace DCPS
}  // namespace OpenDDS
