#ifndef DDSLAYER_DDS_DCPS_FILTEREXPRESSION_H
#define DDSLAYER_DDS_DCPS_FILTEREXPRESSION_H

#include "dds/DCPS/Export.h"
#include "dds/DCPS/MetaStruct.h"
#include "dds/DCPS/Value.h"
#include "dds/DdsDcpsCoreC.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace OpenDDS {
namespace DCPS {

/// Why an expression or its parameters were refused; the text says what and
/// where. Exported: callers outside the library catch it.
class DDSLAYER_EXPORT FilterError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A DDS filter expression compiled against the members of one type:
/// comparisons (= <> < <= > >=) of members, literals and parameters %0..%99,
/// BETWEEN and NOT BETWEEN, AND, OR, NOT and parentheses; a query may end
/// in ORDER BY and a list of members. Every member is looked up and its kind
/// checked when the expression is compiled, so evaluation cannot fail.
class DDSLAYER_EXPORT FilterExpression {
 public:
  enum Form { FILTER, QUERY };

  /// Throws FilterError for a malformed expression, a member `meta` does
  /// not know, or a string compared with a number.
  FilterExpression(const MetaStruct& meta, const std::string& text, Form form);
  ~FilterExpression();

  const std::string& text() const { return text_; }
  const MetaStruct& meta() const { return meta_; }
  /// Whether the expression tests anything (an empty one or a bare ORDER BY does not).
  bool has_condition() const { return root_ != nullptr; }
  /// The ORDER BY chain; empty without ORDER BY.
  const ComparatorBase::Ptr& order() const { return order_; }

  /// The positions of `samples` in the order a query hands them out:
  /// ascending by each ORDER BY member in turn, ties in their given order.
  /// A NaN comes after every number and ties with another NaN, so that this
  /// is a strict weak order, which the chain's IEEE `<` is not.
  std::vector<std::size_t> sorted_positions(const std::vector<const void*>& samples) const;

  /// The values of the expression's literals and parameters for `parameters`.
  /// Throws FilterError when a parameter the expression uses is missing, is
  /// not a literal, or is of the wrong kind for its member.
  std::vector<Value> constants_for(const std::vector<std::string>& parameters) const;

  /// Whether `sample` passes, with `constants` from constants_for, every
  /// member read by name through the reflection.
  bool matches(const void* sample, const std::vector<Value>& constants) const;

  struct Node;
  struct Constant;

  /// The tree of the condition; null when there is none.
  const Node* condition() const { return root_.get(); }

 private:
  const MetaStruct& meta_;
  const std::string text_;
  std::unique_ptr<Node> root_;
  std::vector<Constant> constants_;
  ComparatorBase::Ptr order_;
  std::vector<std::string> order_members_;

  friend class FilterParser;
};

class FilterProgram;

/// An expression with its parameters bound: what a filter runs. Members
/// found in the type's layout are read with typed loads, the others by name.
class DDSLAYER_EXPORT Filter {
 public:
  /// Throws FilterError as FilterExpression::constants_for does.
  Filter(std::shared_ptr<const FilterExpression> expression, const DDS::StringSeq& parameters);
  ~Filter();
  Filter(const Filter&) = delete;
  Filter& operator=(const Filter&) = delete;

  /// Whether `sample` passes; never throws (a failure counts as no match).
  bool matches(const void* sample) const noexcept;
  /// Whether no comparison reads a member by name.
  bool reads_members_directly() const;

  const FilterExpression& expression() const { return *expression_; }
  const std::shared_ptr<const FilterExpression>& shared_expression() const { return expression_; }
  const DDS::StringSeq& parameters() const { return parameters_; }

 private:
  std::shared_ptr<const FilterExpression> expression_;
  DDS::StringSeq parameters_;
  std::vector<Value> constants_;
  std::unique_ptr<const FilterProgram> program_;
};

/// At most this many parameters, %0 to %99.
constexpr unsigned MAX_FILTER_PARAMETERS = 100;

/// At most this many levels of NOT and parentheses, one inside the other:
/// compiling and evaluating recurse once per level.
constexpr unsigned MAX_FILTER_NESTING = 100;

}  // namespace DCPS
}  // namespace OpenDDS

#endif
