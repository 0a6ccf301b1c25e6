// JSON of one Position_EGI through our value writer and reader, against
// RapidJSON writing the same text alone and parsing it alone into a handler
// that keeps nothing.
#include "comparisons.h"

#include "FaceMessageTypeSupportImpl.h"

#include "egi_sample.h"

#include "dds/DCPS/JsonValueReader.h"
#include "dds/DCPS/JsonValueWriter.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace OpenDDS::DCPS;

namespace {

// Buffer and writer are built anew in each pass, so their set-up and the buffer's growth are part
// of the time, as in rapidjson_writer; the ratio of the two then shows what vwrite adds.
void encode(benchmark::State& state) {
  const Messenger::Position_EGI s = egi_sample();
  for (auto _ : state) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    JsonValueWriter<> value_writer(writer);
    benchmark::DoNotOptimize(vwrite(value_writer, s));
    benchmark::DoNotOptimize(buffer.GetString());
  }
}

// Spells the members out by hand, in order, with Int, Int64 or Double chosen by member. A change
// to Position_EGI has to be repeated here, or the two benchmarks no longer write the same text.
void rapidjson_writer(benchmark::State& state) {
  const Messenger::Position_EGI s = egi_sample();
  const auto vector3 = [](rapidjson::Writer<rapidjson::StringBuffer>& w, const char* key, double x,
                          double y, double z) {
    w.Key(key);
    w.StartObject();
    w.Key("X");
    w.Double(x);
    w.Key("Y");
    w.Double(y);
    w.Key("Z");
    w.Double(z);
    w.EndObject();
  };
  for (auto _ : state) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    w.Key("pos");
    w.StartObject();
    w.Key("lat");
    w.Double(s.pos.lat);
    w.Key("lon");
    w.Double(s.pos.lon);
    w.Key("alt");
    w.Int(s.pos.alt);
    w.EndObject();
    w.Key("att");
    w.StartObject();
    w.Key("pitch");
    w.Int(s.att.pitch);
    w.Key("roll");
    w.Int(s.att.roll);
    w.Key("yaw");
    w.Int(s.att.yaw);
    w.Key("heading");
    w.Double(s.att.heading);
    w.EndObject();
    w.Key("speed");
    w.Double(s.speed);
    vector3(w, "speed_NED", s.speed_NED.X, s.speed_NED.Y, s.speed_NED.Z);
    vector3(w, "acc_NED", s.acc_NED.X, s.acc_NED.Y, s.acc_NED.Z);
    w.Key("timestamp");
    w.Int64(s.timestamp);
    benchmark::DoNotOptimize(w.EndObject());
    benchmark::DoNotOptimize(buffer.GetString());
  }
}

// Text for both parsing benchmarks, made by the same vwrite that encode measures, so decode reads
// back exactly what our writer produces.
std::string sample_json() {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  JsonValueWriter<> value_writer(writer);
  vwrite(value_writer, egi_sample());
  return buffer.GetString();
}

void decode(benchmark::State& state) {
  const std::string text = sample_json();
  Messenger::Position_EGI s{};
  for (auto _ : state) {
    rapidjson::StringStream stream(text.c_str());
    JsonValueReader<> value_reader(stream);
    benchmark::DoNotOptimize(vread(value_reader, s));
    benchmark::ClobberMemory();
  }
  // Checked once, outside the timing, on what the last pass left in s. The comparison is exact: a
  // latitude of 45.4642035 has to survive the way to text and back unchanged. On a difference the
  // run is marked as failed, and RatioReporter then leaves its row out.
  if (!(s == egi_sample())) {
    state.SkipWithError("the sample read differs from the one written");
  }
}

// Iterative, and every number converted to its nearest double, as our
// reader does (which has RapidJSON hand over the numbers' text for that).
constexpr unsigned reference_parse_flags =
    rapidjson::kParseIterativeFlag | rapidjson::kParseFullPrecisionFlag;

// The handler accepts every event and stores nothing, so the parse runs to the end of the text.
// StringStream only reads the text, which can therefore serve every pass.
void rapidjson_parse(benchmark::State& state) {
  const std::string text = sample_json();
  rapidjson::BaseReaderHandler<> handler;
  for (auto _ : state) {
    rapidjson::StringStream stream(text.c_str());
    rapidjson::Reader reader;
    benchmark::DoNotOptimize(reader.Parse<reference_parse_flags>(stream, handler));
  }
}

}  // namespace

// The names in the comparisons must equal the registered ones, since the reporter finds times by
// them. A goal of 1.2 allows 600 ns against a reference of 500 ns.
void register_json_benchmarks(Comparisons& comparisons) {
  benchmark::RegisterBenchmark("Json/Encode", encode);
  benchmark::RegisterBenchmark("Json/RapidJsonWriter", rapidjson_writer);
  benchmark::RegisterBenchmark("Json/Decode", decode);
  benchmark::RegisterBenchmark("Json/RapidJsonParse", rapidjson_parse);
  comparisons.push_back({"Json/Encode", "Json/RapidJsonWriter", 1.2});
  comparisons.push_back({"Json/Decode", "Json/RapidJsonParse", 1.5});
}
