// JSON value reader of every struct in every form, through the generated
// vread and vwrite functions.
//
// Input: one byte picks the struct and form (sample_forms.h), the rest is
// the JSON text. A sample that reads must write a text that reads and
// writes the same text again.
#include "fuzz_check.h"
#include "sample_forms.h"

#include "dds/DCPS/JsonValueReader.h"
#include "dds/DCPS/JsonValueWriter.h"

#include <cstdint>
#include <string>

using namespace OpenDDS::DCPS;

namespace {

template <typename Form>
bool from_json(const std::string& text, typename Form::Type& value) {
  rapidjson::StringStream stream(text.c_str());
  JsonValueReader<> reader(stream);
  return vread(reader, Form::reading(value));
}

template <typename Form>
std::string to_json(const typename Form::Type& value) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  JsonValueWriter<> value_writer(writer);
  FUZZ_CHECK(vwrite(value_writer, Form::writing(value)));
  return buffer.GetString();
}

template <typename Form>
void check(const std::string& text) {
  typename Form::Type value{};
  if (!from_json<Form>(text, value)) return;
  const std::string first = to_json<Form>(value);
  typename Form::Type again{};
  FUZZ_CHECK(from_json<Form>(first, again));
  FUZZ_CHECK(to_json<Form>(again) == first);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // The reader takes a NUL-terminated text: a NUL in the input ends it.
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  sample_forms::AllForms::visit(data[0], [&](auto form) { check<decltype(form)>(text); });
  return 0;
}
