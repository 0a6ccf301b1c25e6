// Cost of reading three members of a Position_EGI by name (as a content
// filter does) beside reading them directly, in memory and from XCDR2.
#include "FaceMessageTypeSupportImpl.h"

#include <benchmark/benchmark.h>

using namespace OpenDDS::DCPS;

namespace {

Messenger::Position_EGI sample()
{
  Messenger::Position_EGI s{};
  s.pos = {45.4642035, 9.189982, 1200};
  s.att = {-3, 12, 270, 271.5f};
  s.speed = 231.25;
  s.speed_NED = {120.5, -197.75, 1.5};
  s.acc_NED = {0.25, -0.125, 9.80665};
  s.timestamp = 1767171600123456789;
  return s;
}

const Encoding xcdr2(Encoding::KIND_XCDR2, ENDIAN_LITTLE);
const char* const fields[] = {"pos.lat", "att.heading", "timestamp"};

struct Encoded {
  Encoded()
  {
    Serializer strm(bytes, sizeof bytes, xcdr2);
    strm << sample();
  }
  unsigned char bytes[116];
};

void DirectMemberAccess(benchmark::State& state)
{
  const Messenger::Position_EGI s = sample();
  const Messenger::Position_EGI* p = &s;
  for (auto _ : state) {
    benchmark::DoNotOptimize(p);
    benchmark::DoNotOptimize(p->pos.lat);
    benchmark::DoNotOptimize(static_cast<double>(p->att.heading));
    benchmark::DoNotOptimize(p->timestamp);
  }
}
BENCHMARK(DirectMemberAccess);

void GetValueInMemory(benchmark::State& state)
{
  const Messenger::Position_EGI s = sample();
  const MetaStruct& meta = getMetaStruct<Messenger::Position_EGI>();
  for (auto _ : state) {
    for (const char* field : fields) {
      benchmark::DoNotOptimize(meta.getValue(&s, field));
    }
  }
}
BENCHMARK(GetValueInMemory);

// The reference for the encoded reads: decode the whole sample, then read.
void DecodeThenMemberAccess(benchmark::State& state)
{
  const Encoded encoded;
  Messenger::Position_EGI s;
  for (auto _ : state) {
    Serializer strm(static_cast<const void*>(encoded.bytes), sizeof encoded.bytes, xcdr2);
    benchmark::DoNotOptimize(strm >> s);
    benchmark::DoNotOptimize(s.pos.lat);
    benchmark::DoNotOptimize(static_cast<double>(s.att.heading));
    benchmark::DoNotOptimize(s.timestamp);
  }
}
BENCHMARK(DecodeThenMemberAccess);

void GetValueEncoded(benchmark::State& state)
{
  const Encoded encoded;
  const MetaStruct& meta = getMetaStruct<Messenger::Position_EGI>();
  for (auto _ : state) {
    for (const char* field : fields) {
      Serializer strm(static_cast<const void*>(encoded.bytes), sizeof encoded.bytes, xcdr2);
      benchmark::DoNotOptimize(meta.getValue(strm, field));
    }
  }
}
BENCHMARK(GetValueEncoded);

} // namespace

BENCHMARK_MAIN();
