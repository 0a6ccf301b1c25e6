#ifndef NAVTOPICS_TESTS_JSON_TEXT_H
#define NAVTOPICS_TESTS_JSON_TEXT_H

// A sample (or key-only wrapper) to JSON text and back, through the value
// writer and reader; shared by the tests of both type libraries.
#include "dds/DCPS/JsonValueReader.h"
#include "dds/DCPS/JsonValueWriter.h"

#include <string>

template <typename T>
std::string to_json(const T& value, bool* ok = nullptr) {
  using namespace OpenDDS::DCPS;
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  JsonValueWriter<> value_writer(writer);
  const bool written = vwrite(value_writer, value);
  if (ok) {
    *ok = written;
  }
  return written ? buffer.GetString() : "";
}

template <typename T>
bool from_json(const std::string& text, T&& value) {
  using namespace OpenDDS::DCPS;
  rapidjson::StringStream stream(text.c_str());
  JsonValueReader<> value_reader(stream);
  return vread(value_reader, value);
}

#endif
