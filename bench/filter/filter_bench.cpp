// A content filter of three comparisons on a Position_EGI, evaluated as the
// layer evaluates it (members by name through the reflection), beside the
// same comparison written in C++.
#include "dds/DCPS/FilterExpression.h"

#include "FaceMessageTypeSupportImpl.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace OpenDDS::DCPS;

namespace {

Messenger::Position_EGI sample()
{
  Messenger::Position_EGI s{};
  s.pos = {45.4642035, 9.189982, 1200};
  s.att = {-3, 12, 270, 271.5f};
  s.speed = 231.25;
  s.timestamp = 1767171600123456789;
  return s;
}

const char* const expression = "pos.lat > %0 AND pos.alt <= 3000 AND speed BETWEEN 100 AND 300";

void WrittenInCpp(benchmark::State& state)
{
  const Messenger::Position_EGI s = sample();
  const Messenger::Position_EGI* p = &s;
  double lat_limit = 45.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(p);
    benchmark::DoNotOptimize(lat_limit);
    const bool passes = p->pos.lat > lat_limit && p->pos.alt <= 3000 && p->speed >= 100 && p->speed <= 300;
    benchmark::DoNotOptimize(passes);
  }
}
BENCHMARK(WrittenInCpp);

void ThroughTheReflection(benchmark::State& state)
{
  const Messenger::Position_EGI s = sample();
  const Messenger::Position_EGI* p = &s;
  DDS::StringSeq parameters;
  parameters.length(1);
  parameters[0] = "45.0";
  const Filter filter(std::make_shared<const FilterExpression>(getMetaStruct<Messenger::Position_EGI>(), expression,
                                                               FilterExpression::FILTER),
                      parameters);
  for (auto _ : state) {
    benchmark::DoNotOptimize(p);
    const bool passes = filter.matches(p);
    benchmark::DoNotOptimize(passes);
  }
}
BENCHMARK(ThroughTheReflection);

} // namespace

BENCHMARK_MAIN();
