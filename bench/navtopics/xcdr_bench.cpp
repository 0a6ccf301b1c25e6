// Our serializers under each encoding against Cyclone DDS's own (its idlc
// types of the same IDL through dds_stream_writeLE and dds_stream_read) and
// against memcpy of the struct, on the same values.
#include "comparisons.h"

#include "FaceMessageTypeSupportImpl.h"

#include "egi_sample.h"

#include "FaceMessage.h"
#include "dds/ddsi/ddsi_cdrstream.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

using namespace OpenDDS::DCPS;

namespace {

// Cyclone's number of the XCDR2 encoding in its streams.
constexpr uint32_t cyclone_xcdr2 = 2;

// Takes the members it shares with Position_EGI from egi_sample, so both types are measured on the
// same values. Aggregate initialization goes by position: the order here has to be that of the
// struct's members.
Messenger::Position_GPS gps_sample() {
  const Messenger::Position_EGI egi = egi_sample();
  return Messenger::Position_GPS{egi.pos, egi.att, egi.speed, egi.timestamp};
}

Messenger::Monitor monitor_sample() {
  return Messenger::Monitor{3, 1767171600123456789};
}

// The to_cyclone overloads fill Cyclone's structs by position, so two members of one type swapped
// here would still compile. The check of the bytes in cyclone_serialize would then report it.
Messenger_pos_t to_cyclone(const Messenger::pos_t& p) {
  return {p.lat, p.lon, p.alt};
}
Messenger_att_t to_cyclone(const Messenger::att_t& a) {
  return {a.pitch, a.roll, a.yaw, a.heading};
}
Messenger_speed_t to_cyclone(const Messenger::speed_t& v) {
  return {v.X, v.Y, v.Z};
}
Messenger_acc_t to_cyclone(const Messenger::acc_t& v) {
  return {v.X, v.Y, v.Z};
}

// The nested structs go through the overloads above. A further type needs its own overload above
// register_type: the template finds names of this unnamed namespace only if they are declared
// before it.
Messenger_Position_EGI to_cyclone(const Messenger::Position_EGI& s) {
  return {to_cyclone(s.pos),       to_cyclone(s.att),     s.speed,
          to_cyclone(s.speed_NED), to_cyclone(s.acc_NED), s.timestamp};
}

Messenger_Position_GPS to_cyclone(const Messenger::Position_GPS& s) {
  return {to_cyclone(s.pos), to_cyclone(s.att), s.speed, s.timestamp};
}

Messenger_Monitor to_cyclone(const Messenger::Monitor& s) {
  return {s.code, s.timestamp};
}

// Two passes: serialized_size adds up the length from zero, then the sample is written into a
// buffer of exactly that length. The result is the reference for the Cyclone benchmarks and the
// input of the decoding ones.
template <typename T>
std::vector<unsigned char> encode(const T& sample, const Encoding& encoding) {
  size_t size = 0;
  serialized_size(encoding, size, sample);
  std::vector<unsigned char> bytes(size);
  Serializer strm(bytes.data(), bytes.size(), encoding);
  strm << sample;
  return bytes;
}

template <typename T>
void serialize(benchmark::State& state, const T& sample, const Encoding& encoding) {
  // Encoding once before the loop gives a buffer of the right size, so no allocation is timed.
  // Each iteration then writes the same bytes over it through a new Serializer, which starts at
  // the first byte.
  std::vector<unsigned char> buffer = encode(sample, encoding);
  for (auto _ : state) {
    Serializer strm(buffer.data(), buffer.size(), encoding);
    benchmark::DoNotOptimize(strm << sample);
    benchmark::ClobberMemory();
  }
}

template <typename T>
void deserialize(benchmark::State& state, const T& sample, const Encoding& encoding) {
  const std::vector<unsigned char> buffer = encode(sample, encoding);
  T read{};
  for (auto _ : state) {
    Serializer strm(static_cast<const void*>(buffer.data()), buffer.size(), encoding);
    benchmark::DoNotOptimize(strm >> read);
    benchmark::ClobberMemory();
  }
  // Checked after the loop, so outside the timing. As read is reused, the comparison sees what the
  // last iteration left in it.
  if (!(read == sample)) {
    state.SkipWithError("the sample read differs from the one written");
  }
}

template <typename T>
void copy_struct(benchmark::State& state, const T& sample) {
  T copy;
  for (auto _ : state) {
    // Copies the whole object, padding included, where the serializers go member by member. The
    // cast to void* keeps compilers from warning about a raw copy onto a class type.
    std::memcpy(static_cast<void*>(&copy), &sample, sizeof sample);
    // Lets the address of the copy escape, so that ClobberMemory counts as reading it. Without the
    // pair the compiler could drop the memcpy, since nothing else uses the copy.
    benchmark::DoNotOptimize(&copy);
    benchmark::ClobberMemory();
  }
}

// Starts from an empty stream that Cyclone enlarges as it writes. The sample is passed as plain
// bytes whose layout m_ops describes, so C must be the struct that belongs to the descriptor; the
// compiler cannot check this.
template <typename C>
std::vector<unsigned char> cyclone_encode(const C& sample, const dds_topic_descriptor_t& type) {
  dds_ostreamLE_t os;
  dds_ostreamLE_init(&os, 0, cyclone_xcdr2);
  dds_stream_writeLE(&os, reinterpret_cast<const char*>(&sample), type.m_ops);
  // m_index is the number of bytes written, which can be less than the buffer's capacity. The copy
  // has to come before dds_ostreamLE_fini, which frees the buffer.
  const std::vector<unsigned char> bytes(os.x.m_buffer, os.x.m_buffer + os.x.m_index);
  dds_ostreamLE_fini(&os);
  return bytes;
}

// Each iteration sets up a stream over the buffer, as ours constructs a
// Serializer: the work of one sample on either side.
template <typename C>
void cyclone_serialize(benchmark::State& state, const C& sample, const dds_topic_descriptor_t& type,
                       const std::vector<unsigned char>& ours) {
  std::vector<unsigned char> buffer(ours.size());
  dds_ostreamLE_t os;
  for (auto _ : state) {
    // Position 0 makes each iteration write over the same memory. The vector keeps ownership of
    // it, which is why no dds_ostreamLE_fini follows, unlike in cyclone_encode.
    os.x = {buffer.data(), static_cast<uint32_t>(buffer.size()), 0, cyclone_xcdr2};
    benchmark::DoNotOptimize(
        dds_stream_writeLE(&os, reinterpret_cast<const char*>(&sample), type.m_ops));
    benchmark::ClobberMemory();
  }
  // The stream must still be on our buffer and the bytes of the last iteration must equal our
  // XCDR2 encoding; otherwise the two sides did different work and their times cannot be compared.
  if (os.x.m_buffer != buffer.data() || buffer != ours) {
    state.SkipWithError("Cyclone's bytes differ from ours");
  }
}

template <typename C>
void cyclone_deserialize(benchmark::State& state, const dds_topic_descriptor_t& type,
                         const std::vector<unsigned char>& ours) {
  C read{};
  for (auto _ : state) {
    dds_istream_t is;
    dds_istream_init(&is, static_cast<uint32_t>(ours.size()), ours.data(), cyclone_xcdr2);
    benchmark::DoNotOptimize(dds_stream_read(&is, reinterpret_cast<char*>(&read), type.m_ops));
    benchmark::ClobberMemory();
  }
  // The generated C structs have no operator==, so the sample read is encoded again and its bytes
  // are compared with the input.
  if (cyclone_encode(read, type) != ours) {
    state.SkipWithError("Cyclone read another sample than ours wrote");
  }
}

struct NamedEncoding {
  const char* name;
  Encoding encoding;
};

// XCDR2 has to stay first: register_type takes encodings[0] for the bytes Cyclone must reproduce.
// All are little endian, as is dds_stream_writeLE. The names become part of the benchmark names.
const NamedEncoding encodings[] = {
    {"XCDR2", Encoding(Encoding::KIND_XCDR2, ENDIAN_LITTLE)},
    {"XCDR1", Encoding(Encoding::KIND_XCDR1, ENDIAN_LITTLE)},
    {"UnalignedCDR", Encoding(Encoding::KIND_UNALIGNED_CDR, ENDIAN_LITTLE)},
};

template <typename T>
void register_type(const std::string& type_name, const T& sample,
                   const dds_topic_descriptor_t& type, Comparisons& comparisons) {
  // Builds names such as Serialize/Position_EGI/XCDR2. The comparisons below refer to benchmarks
  // by these strings, so both must come from here.
  const auto name = [&](const char* operation, const char* by) {
    return std::string(operation) + "/" + type_name + "/" + by;
  };
  const std::vector<unsigned char> ours = encode(sample, encodings[0].encoding);
  const auto cyclone = to_cyclone(sample);
  // The benchmarks run after this function has returned, so their lambdas capture by value.
  // Capturing type would copy the whole descriptor; the pointer avoids that but needs a descriptor
  // that outlives the run, as the global ones do.
  const dds_topic_descriptor_t* const descriptor = &type;
  using Cyclone = decltype(to_cyclone(sample));

  for (const NamedEncoding& e : encodings) {
    const Encoding encoding = e.encoding;
    benchmark::RegisterBenchmark(name("Serialize", e.name).c_str(), [=](benchmark::State& state) {
      serialize(state, sample, encoding);
    });
  }
  benchmark::RegisterBenchmark(name("Serialize", "Cyclone").c_str(), [=](benchmark::State& state) {
    cyclone_serialize(state, cyclone, *descriptor, ours);
  });
  for (const NamedEncoding& e : encodings) {
    const Encoding encoding = e.encoding;
    benchmark::RegisterBenchmark(name("Deserialize", e.name).c_str(), [=](benchmark::State& state) {
      deserialize(state, sample, encoding);
    });
  }
  // Cyclone is named explicitly because the struct type appears in none of the function's
  // arguments.
  benchmark::RegisterBenchmark(
      name("Deserialize", "Cyclone").c_str(),
      [=](benchmark::State& state) { cyclone_deserialize<Cyclone>(state, *descriptor, ours); });
  benchmark::RegisterBenchmark(("Memcpy/" + type_name).c_str(),
                               [=](benchmark::State& state) { copy_struct(state, sample); });

  // Four entries for each operation, eight for each type. The first for Position_EGI pairs
  // Serialize/Position_EGI/XCDR2 with Serialize/Position_EGI/Cyclone at 0.25. Both operations
  // share the one Memcpy benchmark of the type.
  for (const char* operation : {"Serialize", "Deserialize"}) {
    comparisons.push_back({name(operation, "XCDR2"), name(operation, "Cyclone"), 0.25});
    comparisons.push_back({name(operation, "XCDR1"), name(operation, "XCDR2"), 1.0});
    comparisons.push_back({name(operation, "UnalignedCDR"), name(operation, "XCDR2"), 1.0});
    comparisons.push_back({name(operation, "XCDR2"), "Memcpy/" + type_name, 16.0});
  }
}

}  // namespace

// Sample and descriptor must be of the same type in each call, because the descriptor carries no
// C++ type to check against.
void register_xcdr_benchmarks(Comparisons& comparisons) {
  register_type("Position_EGI", egi_sample(), Messenger_Position_EGI_desc, comparisons);
  register_type("Position_GPS", gps_sample(), Messenger_Position_GPS_desc, comparisons);
  register_type("Monitor", monitor_sample(), Messenger_Monitor_desc, comparisons);
}
