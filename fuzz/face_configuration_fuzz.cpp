// The transport's configuration file: read_configuration of a whole file.
// A file that reads reads again the same way; a refused one leaves the
// configuration it was given as it was and says where the fault is:
// "<file>:<line>: <key>: <why>", "<file>:<line>: <why>" or "<file>: <why>".
//
// Input: the file.
#include "fuzz_check.h"

#include "Configuration.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>

namespace {

using OpenDDS::FaceTSS::Configuration;
using OpenDDS::FaceTSS::ConnectionSettings;
using OpenDDS::FaceTSS::TopicSettings;

// The file lives in memory; the reader opens it by its name.
int file_descriptor() {
  static const int fd = memfd_create("transport.ini", 0);
  FUZZ_CHECK(fd >= 0);
  return fd;
}

const std::string& file_path() {
  static const std::string path = "/proc/self/fd/" + std::to_string(file_descriptor());
  return path;
}

auto fields(const ConnectionSettings& c) {
  return std::tie(c.id, c.domain, c.participant_id, c.direction, c.topic, c.datawriter_qos,
                  c.datareader_qos, c.publisher_qos, c.subscriber_qos);
}

auto fields(const TopicSettings& t) {
  return std::tie(t.type_name, t.max_message_size, t.platform_view_guid);
}

template <typename Settings>
bool same_sections(const std::map<std::string, Settings>& a,
                   const std::map<std::string, Settings>& b) {
  if (a.size() != b.size()) return false;
  for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
    if (i->first != j->first || fields(i->second) != fields(j->second)) return false;
  return true;
}

// QoS profiles hold sequences and have no comparison: their names are compared.
template <typename Qos>
bool same_names(const std::map<std::string, Qos>& a, const std::map<std::string, Qos>& b) {
  if (a.size() != b.size()) return false;
  for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
    if (i->first != j->first) return false;
  return true;
}

bool same(const Configuration& a, const Configuration& b) {
  return same_sections(a.connections, b.connections) && same_sections(a.topics, b.topics) &&
         same_names(a.datawriter_qos, b.datawriter_qos) &&
         same_names(a.datareader_qos, b.datareader_qos) &&
         same_names(a.publisher_qos, b.publisher_qos) &&
         same_names(a.subscriber_qos, b.subscriber_qos);
}

// What a caller had before reading: it must still be there after a refusal.
Configuration earlier() {
  Configuration c;
  c.connections["kept"].id = 99;
  c.connections["kept"].topic = "kept_topic";
  c.topics["kept_topic"].type_name = "Kept";
  c.datareader_qos["kept_qos"];
  return c;
}

std::size_t line_count(const std::string& text) {
  std::size_t lines = 0;
  for (std::size_t at = 0; at < text.size(); ++lines) {
    const std::size_t end = text.find('\n', at);
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

void check_message(const std::string& error, const std::string& text) {
  const std::string& name = file_path();
  FUZZ_CHECK(error.compare(0, name.size(), name) == 0);
  std::string rest = error.substr(name.size());
  FUZZ_CHECK(rest.size() > 2 && rest[0] == ':');
  if (rest[1] == ' ') return;  // "<file>: <why>"
  char* end = nullptr;
  const unsigned long line = std::strtoul(rest.c_str() + 1, &end, 10);
  FUZZ_CHECK(end != rest.c_str() + 1 && end[0] == ':' && end[1] == ' ' && end[2] != '\0');
  FUZZ_CHECK(line >= 1 && line <= line_count(text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  FUZZ_CHECK(ftruncate(file_descriptor(), 0) == 0);
  FUZZ_CHECK(pwrite(file_descriptor(), data, size, 0) == static_cast<ssize_t>(size));

  Configuration first = earlier();
  std::string error;
  if (!read_configuration(file_path().c_str(), first, error)) {
    FUZZ_CHECK(same(first, earlier()));
    check_message(error, text);
    return 0;
  }
  FUZZ_CHECK(error.empty());
  Configuration second = earlier();
  FUZZ_CHECK(read_configuration(file_path().c_str(), second, error));
  FUZZ_CHECK(same(first, second));
  // The sections a connection needs have their keys.
  for (const auto& entry : first.connections) {
    FUZZ_CHECK(entry.second.id >= 1 && !entry.second.topic.empty());
    FUZZ_CHECK(entry.second.direction != FACE::NOT_DEFINED_CONNECTION_DIRECTION_TYPE);
  }
  for (const auto& entry : first.topics) FUZZ_CHECK(entry.second.max_message_size >= 1);
  return 0;
}
