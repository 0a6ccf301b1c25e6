// A content filter of three comparisons on a Position_EGI, evaluated as the
// layer's filters evaluate it (members found once in the layout, then read
// with typed loads) and with every member read by name through the
// reflection, beside the same comparison written in C++; a filter
// without a condition, what calling any filter costs; and compiling an AND
// chain of 1000 and of 16000 comparisons, the shorter the reference of the
// longer: in linear time the time per comparison is the same.
#include "dds/DCPS/FilterExpression.h"

#include "FaceMessageTypeSupportImpl.h"

#include "egi_sample.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace OpenDDS::DCPS;

namespace {

const char* const expression = "pos.lat > %0 AND pos.alt <= 3000 AND speed BETWEEN 100 AND 300";

void WrittenInCpp(benchmark::State& state) {
  const Messenger::Position_EGI s = egi_sample();
  const Messenger::Position_EGI* p = &s;
  double lat_limit = 45.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(p);
    benchmark::DoNotOptimize(lat_limit);
    const bool passes =
        p->pos.lat > lat_limit && p->pos.alt <= 3000 && p->speed >= 100 && p->speed <= 300;
    benchmark::DoNotOptimize(passes);
  }
}
BENCHMARK(WrittenInCpp);

std::shared_ptr<const FilterExpression> compiled() {
  return std::make_shared<const FilterExpression>(getMetaStruct<Messenger::Position_EGI>(),
                                                  expression, FilterExpression::FILTER);
}

DDS::StringSeq parameters() {
  DDS::StringSeq seq;
  seq.length(1);
  seq[0] = "45.0";
  return seq;
}

void AsTheLayerFilters(benchmark::State& state) {
  const Messenger::Position_EGI s = egi_sample();
  const Messenger::Position_EGI* p = &s;
  const Filter filter(compiled(), parameters());
  for (auto _ : state) {
    benchmark::DoNotOptimize(p);
    const bool passes = filter.matches(p);
    benchmark::DoNotOptimize(passes);
  }
}
BENCHMARK(AsTheLayerFilters);

void WithoutCondition(benchmark::State& state) {
  const Messenger::Position_EGI s = egi_sample();
  const Messenger::Position_EGI* p = &s;
  const Filter filter(std::make_shared<const FilterExpression>(
                          getMetaStruct<Messenger::Position_EGI>(), "", FilterExpression::FILTER),
                      DDS::StringSeq());
  for (auto _ : state) {
    benchmark::DoNotOptimize(p);
    const bool passes = filter.matches(p);
    benchmark::DoNotOptimize(passes);
  }
}
BENCHMARK(WithoutCondition);

void MembersByName(benchmark::State& state) {
  const Messenger::Position_EGI s = egi_sample();
  const Messenger::Position_EGI* p = &s;
  const std::shared_ptr<const FilterExpression> filter = compiled();
  const std::vector<Value> constants = filter->constants_for({"45.0"});
  for (auto _ : state) {
    benchmark::DoNotOptimize(p);
    const bool passes = filter->matches(p, constants);
    benchmark::DoNotOptimize(passes);
  }
}
BENCHMARK(MembersByName);

void CompileAndChain(benchmark::State& state) {
  std::string text = "speed > 1";
  for (int64_t i = 1; i < state.range(0); ++i) {
    text += " AND speed > 1";
  }
  for (auto _ : state) {
    const Filter filter(
        std::make_shared<const FilterExpression>(getMetaStruct<Messenger::Position_EGI>(), text,
                                                 FilterExpression::FILTER),
        DDS::StringSeq());
    benchmark::DoNotOptimize(&filter);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(CompileAndChain)
    ->Arg(1000)
    ->Arg(16000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
