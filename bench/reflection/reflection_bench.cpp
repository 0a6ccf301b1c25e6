// Cost of reading three members of a Position_EGI by name (as a content
// filter does) beside reading them directly, in memory and from XCDR2, and
// of reading every member through dynamic data beside direct access.
#include "FaceMessageTypeSupportImpl.h"

#include "egi_sample.h"

#include <benchmark/benchmark.h>

using namespace OpenDDS::DCPS;

namespace {

const Encoding xcdr2(Encoding::KIND_XCDR2, ENDIAN_LITTLE);
// Paths from the top of the struct, with a dot for each level of nesting. The direct benchmarks
// read the same three members in the same order, so a change here must be made there too.
const char* const fields[] = {"pos.lat", "att.heading", "timestamp"};

// Holds the sample encoded once, before any timing. The array has a fixed size and must fit the
// whole encoding; the readers pass that size as the length of their stream.
struct Encoded {
  Encoded() {
    Serializer strm(bytes, sizeof bytes, xcdr2);
    strm << egi_sample();
  }
  unsigned char bytes[116];
};

void DirectMemberAccess(benchmark::State& state) {
  const Messenger::Position_EGI s = egi_sample();
  const Messenger::Position_EGI* p = &s;
  for (auto _ : state) {
    // Makes the compiler treat the pointer as used in each pass. Otherwise it could work out the
    // members once and leave nothing in the loop to measure.
    benchmark::DoNotOptimize(p);
    benchmark::DoNotOptimize(p->pos.lat);
    // The heading is a float; the widening to double is timed here and in DecodeThenMemberAccess
    // alike.
    benchmark::DoNotOptimize(static_cast<double>(p->att.heading));
    benchmark::DoNotOptimize(p->timestamp);
  }
}
BENCHMARK(DirectMemberAccess);

void GetValueInMemory(benchmark::State& state) {
  const Messenger::Position_EGI s = egi_sample();
  // Fetched once outside the loop, so the time is that of the three lookups by name and not of
  // finding the description of the type.
  const MetaStruct& meta = getMetaStruct<Messenger::Position_EGI>();
  for (auto _ : state) {
    for (const char* field : fields) {
      benchmark::DoNotOptimize(meta.getValue(&s, field));
    }
  }
}
BENCHMARK(GetValueInMemory);

// The reference for the encoded reads: decode the whole sample, then read.
void DecodeThenMemberAccess(benchmark::State& state) {
  const Encoded encoded;
  Messenger::Position_EGI s;
  for (auto _ : state) {
    // Each pass decodes the full sample once, however few members are read afterwards.
    // GetValueEncoded instead pays for one walk through the bytes per field.
    Serializer strm(static_cast<const void*>(encoded.bytes), sizeof encoded.bytes, xcdr2);
    benchmark::DoNotOptimize(strm >> s);
    benchmark::DoNotOptimize(s.pos.lat);
    benchmark::DoNotOptimize(static_cast<double>(s.att.heading));
    benchmark::DoNotOptimize(s.timestamp);
  }
}
BENCHMARK(DecodeThenMemberAccess);

void GetValueEncoded(benchmark::State& state) {
  const Encoded encoded;
  const MetaStruct& meta = getMetaStruct<Messenger::Position_EGI>();
  for (auto _ : state) {
    for (const char* field : fields) {
      // Reading moves the stream forward, so each field gets a new one starting at the first byte.
      // One pass therefore sets up three streams.
      Serializer strm(static_cast<const void*>(encoded.bytes), sizeof encoded.bytes, xcdr2);
      benchmark::DoNotOptimize(meta.getValue(strm, field));
    }
  }
}
BENCHMARK(GetValueEncoded);

// Every member of the sample, directly and through dynamic data (the nested
// structs through their own adapters, made on each read as a caller would).
void DirectAccessOfEveryMember(benchmark::State& state) {
  // Fifteen reads in each pass: three of pos, four of att, speed, three each of speed_NED and
  // acc_NED, and timestamp. DynamicDataReadOfEveryMember has to read the same fifteen for the two
  // to be comparable.
  const Messenger::Position_EGI s = egi_sample();
  const Messenger::Position_EGI* p = &s;
  for (auto _ : state) {
    benchmark::DoNotOptimize(p);
    benchmark::DoNotOptimize(p->pos.lat);
    benchmark::DoNotOptimize(p->pos.lon);
    benchmark::DoNotOptimize(p->pos.alt);
    benchmark::DoNotOptimize(p->att.pitch);
    benchmark::DoNotOptimize(p->att.roll);
    benchmark::DoNotOptimize(p->att.yaw);
    benchmark::DoNotOptimize(p->att.heading);
    benchmark::DoNotOptimize(p->speed);
    benchmark::DoNotOptimize(p->speed_NED.X);
    benchmark::DoNotOptimize(p->speed_NED.Y);
    benchmark::DoNotOptimize(p->speed_NED.Z);
    benchmark::DoNotOptimize(p->acc_NED.X);
    benchmark::DoNotOptimize(p->acc_NED.Y);
    benchmark::DoNotOptimize(p->acc_NED.Z);
    benchmark::DoNotOptimize(p->timestamp);
  }
}
BENCHMARK(DirectAccessOfEveryMember);

void DynamicDataReadOfEveryMember(benchmark::State& state) {
  const Messenger::Position_EGI s = egi_sample();
  // The _var types own their references and release them at the end of the scope; in() lends the
  // type without giving it up.
  DDS::DynamicType_var type = getDynamicType<Messenger::Position_EGI>();
  DDS::DynamicData_var data =
      OpenDDS::XTypes::get_dynamic_data_adapter<Messenger::Position_EGI, Messenger::Position_EGI>(
          type.in(), s);
  CORBA::Double f64 = 0;
  CORBA::Float f32 = 0;
  CORBA::Long i32 = 0;
  CORBA::Short i16 = 0;
  CORBA::LongLong i64 = 0;
  for (auto _ : state) {
    // Declared inside the loop so that the adapters of the nested structs are released in every
    // pass, which makes their creation and release part of the time.
    DDS::DynamicData_var pos, att, speed_ned, acc_ned;
    // Members are addressed by id, counted from 0 in each struct: pos is 0, att 1, speed 2,
    // speed_NED 3, acc_NED 4 and timestamp 5. Reordering the struct's members would call for other
    // ids here.
    data->get_complex_value(pos, 0);
    pos->get_float64_value(f64, 0);
    benchmark::DoNotOptimize(f64);
    pos->get_float64_value(f64, 1);
    benchmark::DoNotOptimize(f64);
    // The getter has to fit the member's type: lat and lon are doubles, while alt, with id 2, is a
    // 32-bit integer.
    pos->get_int32_value(i32, 2);
    benchmark::DoNotOptimize(i32);
    data->get_complex_value(att, 1);
    // Ids 0 to 2 are pitch, roll and yaw, all 16-bit integers. The heading, id 3, is a float and
    // is read after the loop.
    for (DDS::MemberId id = 0; id < 3; ++id) {
      att->get_int16_value(i16, id);
      benchmark::DoNotOptimize(i16);
    }
    att->get_float32_value(f32, 3);
    benchmark::DoNotOptimize(f32);
    data->get_float64_value(f64, 2);
    benchmark::DoNotOptimize(f64);
    data->get_complex_value(speed_ned, 3);
    data->get_complex_value(acc_ned, 4);
    // X, Y and Z have the ids 0 to 2 in both structs, so one loop serves the two.
    for (DDS::MemberId id = 0; id < 3; ++id) {
      speed_ned->get_float64_value(f64, id);
      benchmark::DoNotOptimize(f64);
      acc_ned->get_float64_value(f64, id);
      benchmark::DoNotOptimize(f64);
    }
    data->get_int64_value(i64, 5);
    benchmark::DoNotOptimize(i64);
  }
}
BENCHMARK(DynamicDataReadOfEveryMember);

}  // namespace

// Supplies main. The BENCHMARK lines register their functions during static initialization, and
// the functions run only from main, when xcdr2 has been constructed.
BENCHMARK_MAIN();
