// The DDS filter language: an expression compiled against Position_EGI's
// reflection, its parameters bound, and the filter run on a few fixed
// samples. A bad expression or parameter is refused with a message;
// evaluation never throws; a filter that compiles is negated by NOT unless
// that nests it too deep; an ORDER BY chain orders a sample neither before
// itself nor both ways, and the query order of samples, sorted once, stays.
//
// Input: byte 0 picks the form (even: content filter, odd: query); the rest
// is the expression and then its parameters, each ended by a NUL.
#include "fuzz_check.h"

#include "dds/DCPS/FilterExpression.h"

#include "FaceMessageTypeSupportImpl.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using OpenDDS::DCPS::Filter;
using OpenDDS::DCPS::FilterError;
using OpenDDS::DCPS::FilterExpression;

const std::vector<Messenger::Position_EGI>& samples() {
  static const std::vector<Messenger::Position_EGI> all = [] {
    using D = std::numeric_limits<double>;
    std::vector<Messenger::Position_EGI> s(4, Messenger::Position_EGI{});
    s[1].pos = {45.5, -73.25, 1200};
    s[1].att = {-5, 3, 0, 90.5f};
    s[1].speed = 250.0;
    s[1].timestamp = 42;
    s[2].pos = {-D::max(), D::denorm_min(), std::numeric_limits<std::int32_t>::min()};
    s[2].att = {std::numeric_limits<std::int16_t>::max(), -1, 1,
                std::numeric_limits<float>::infinity()};
    s[2].speed = -D::infinity();
    s[2].timestamp = std::numeric_limits<std::int64_t>::min();
    s[3].pos = {D::quiet_NaN(), -0.0, std::numeric_limits<std::int32_t>::max()};
    s[3].speed = D::quiet_NaN();
    s[3].acc_NED = {D::quiet_NaN(), 1e-300, -1e300};
    s[3].timestamp = std::numeric_limits<std::int64_t>::max();
    return s;
  }();
  return all;
}

std::shared_ptr<const FilterExpression> compile(const std::string& text,
                                                FilterExpression::Form form) {
  try {
    return std::make_shared<const FilterExpression>(
        OpenDDS::DCPS::getMetaStruct<Messenger::Position_EGI>(), text, form);
  } catch (const FilterError& e) {
    FUZZ_CHECK(*e.what() != '\0');
    return nullptr;
  }
}

std::unique_ptr<Filter> bind(const std::shared_ptr<const FilterExpression>& expression,
                             const DDS::StringSeq& parameters) {
  try {
    return std::make_unique<Filter>(expression, parameters);
  } catch (const FilterError& e) {
    FUZZ_CHECK(*e.what() != '\0');
    return nullptr;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const auto form = data[0] % 2 ? FilterExpression::QUERY : FilterExpression::FILTER;
  std::vector<std::string> pieces(1);
  for (std::size_t i = 1; i < size; ++i) {
    if (data[i] == '\0')
      pieces.emplace_back();
    else
      pieces.back() += static_cast<char>(data[i]);
  }
  const std::string text = pieces.front();
  DDS::StringSeq parameters;
  parameters.length(static_cast<CORBA::ULong>(pieces.size() - 1));
  for (CORBA::ULong i = 0; i < parameters.length(); ++i) parameters[i] = pieces[i + 1].c_str();

  const auto expression = compile(text, form);
  if (!expression) return 0;
  FUZZ_CHECK(expression->text() == text);
  FUZZ_CHECK(form == FilterExpression::QUERY || !expression->order());
  if (const auto& order = expression->order()) {
    for (const auto& a : samples()) {
      FUZZ_CHECK(!order->less(&a, &a));
      for (const auto& b : samples()) FUZZ_CHECK(!(order->less(&a, &b) && order->less(&b, &a)));
    }
    // Each sample twice, in reverse: a strict weak order sorts it to an order
    // that sorting again leaves as it is.
    std::vector<const void*> twice;
    for (std::size_t i = 2 * samples().size(); i-- > 0;)
      twice.push_back(&samples()[i % samples().size()]);
    std::vector<const void*> sorted;
    for (std::size_t position : expression->sorted_positions(twice))
      sorted.push_back(twice[position]);
    const auto again = expression->sorted_positions(sorted);
    for (std::size_t i = 0; i < again.size(); ++i) FUZZ_CHECK(again[i] == i);
  }

  const auto filter = bind(expression, parameters);
  if (!filter) return 0;
  // Evaluation with the constants bound by hand agrees with the filter's own.
  const auto constants =
      expression->constants_for(std::vector<std::string>(pieces.begin() + 1, pieces.end()));
  std::vector<bool> passed;
  for (const auto& sample : samples()) {
    passed.push_back(filter->matches(&sample));
    FUZZ_CHECK(expression->matches(&sample, constants) == passed.back());
  }
  if (!expression->has_condition() || expression->order()) return 0;
  std::shared_ptr<const FilterExpression> negation;
  try {
    negation = std::make_shared<const FilterExpression>(
        OpenDDS::DCPS::getMetaStruct<Messenger::Position_EGI>(), "NOT (" + text + ")", form);
  } catch (const FilterError& e) {
    FUZZ_CHECK(std::string(e.what()).find("deeper than") != std::string::npos);
    return 0;
  }
  const auto negated = bind(negation, parameters);
  FUZZ_CHECK(negated != nullptr);
  for (std::size_t i = 0; i < samples().size(); ++i)
    FUZZ_CHECK(negated->matches(&samples()[i]) == !passed[i]);
  return 0;
}
