// Writes the valid samples of the seed corpora: every struct in every form,
// encoding and byte order for xcdr_fuzz (xcdr_earlier_fuzz), its JSON text
// for json_fuzz (json_earlier_fuzz), and the type object of every struct for
// type_object_fuzz, each with the selector bytes its target reads first.
//   seed_corpus <fuzz/corpus>
// The edge cases beside them in the tree are written by hand or kept from
// the fuzzers' findings.
#include "sample_forms.h"

#include "dds/DCPS/JsonValueWriter.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

using namespace OpenDDS::DCPS;

namespace {

using Bytes = std::vector<unsigned char>;

// A sample whose members all differ, so that a misplaced one shows.
template <typename T>
T sample() {
  T value{};
  auto* bytes = reinterpret_cast<unsigned char*>(&value);
  for (std::size_t i = 0; i < sizeof value; ++i) bytes[i] = static_cast<unsigned char>(i * 7 + 1);
  return value;
}

void write_file(const std::string& path, const Bytes& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
    std::perror(path.c_str());
    std::exit(1);
  }
  std::fclose(file);
}

template <typename Value>
Bytes xcdr(const Value& value, const Encoding& encoding) {
  std::size_t size = 0;
  serialized_size(encoding, size, value);
  Bytes bytes(size);
  Serializer strm(bytes.data(), bytes.size(), encoding);
  strm << value;
  return bytes;
}

template <typename Value>
std::string json(const Value& value) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  JsonValueWriter<> value_writer(writer);
  vwrite(value_writer, value);
  return buffer.GetString();
}

template <typename XTag>
void write_type_object(const std::string& path) {
  const auto& map = getMinimalTypeMap<XTag>();
  const auto found = map.find(getMinimalTypeIdentifier<XTag>());
  write_file(path, xcdr(found->second, Encoding(Encoding::KIND_XCDR2, ENDIAN_LITTLE)));
}

}  // namespace

#ifdef NAVTOPICS_EARLIER
const std::string kSuffix = "_earlier_fuzz/";
#else
const std::string kSuffix = "_fuzz/";
#endif

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: seed_corpus <corpus directory>\n");
    return 2;
  }
  const std::string dir = argv[1];
  const char* const kinds[] = {"xcdr1", "xcdr2", "cdr"};
  for (std::size_t index = 0; index < sample_forms::AllForms::size; ++index) {
    sample_forms::AllForms::visit(index, [&](auto form) {
      using Form = decltype(form);
      using T = typename Form::Type;
      const T value = sample<T>();
      const std::string name = std::to_string(index) + "." + Form::name;
      for (std::uint8_t selector = 0; selector < 6; ++selector) {
        const Encoding encoding(static_cast<Encoding::Kind>(selector % 3),
                                selector < 3 ? ENDIAN_LITTLE : ENDIAN_BIG);
        Bytes bytes = {static_cast<unsigned char>(index),
                       static_cast<unsigned char>(selector % 3 | (selector < 3 ? 0 : 4))};
        const Bytes body = xcdr(Form::writing(value), encoding);
        bytes.insert(bytes.end(), body.begin(), body.end());
        write_file(dir + "/xcdr" + kSuffix + name + "." + kinds[selector % 3] +
                       (selector < 3 ? "-le" : "-be"),
                   bytes);
      }
      const std::string text = json(Form::writing(value));
      Bytes bytes = {static_cast<unsigned char>(index)};
      bytes.insert(bytes.end(), text.begin(), text.end());
      write_file(dir + "/json" + kSuffix + name + ".json", bytes);
    });
  }
  // Both libraries' type objects are seeds of the one type-object decoder.
  const std::string objects = dir + "/type_object_fuzz/";
  write_type_object<Messenger_pos_t_xtag>(objects + "pos_t");
  write_type_object<Messenger_att_t_xtag>(objects + "att_t");
  write_type_object<Messenger_acc_t_xtag>(objects + "acc_t");
  write_type_object<Messenger_speed_t_xtag>(objects + "speed_t");
#ifdef NAVTOPICS_EARLIER
  write_type_object<Messenger_Position_EGI_xtag>(objects + "Position_EGI.earlier");
  write_type_object<Messenger_Position_GPS_xtag>(objects + "Position_GPS.earlier");
  write_type_object<Messenger_Message_xtag>(objects + "Message");
#else
  write_type_object<Messenger_Position_EGI_xtag>(objects + "Position_EGI");
  write_type_object<Messenger_Position_GPS_xtag>(objects + "Position_GPS");
  write_type_object<Messenger_Monitor_xtag>(objects + "Monitor");
#endif
  return 0;
}
