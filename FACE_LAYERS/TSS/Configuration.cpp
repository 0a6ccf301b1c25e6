#include "Configuration.h"

#include "ConfigValues.h"
#include "QosKeys.h"

#include <ini.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <set>

namespace OpenDDS {
namespace FaceTSS {
namespace {

const KeyTable<ConnectionSettings>& connection_keys() {
  using C = ConnectionSettings;
  static const KeyTable<C> keys = {
      {"id", integer_key<C>([](C& c) -> auto& { return c.id; }, 1)},
      {"domain", integer_key<C>([](C& c) -> auto& { return c.domain; }, 0, 232)},
      {"participantid", integer_key<C>([](C& c) -> auto& { return c.participant_id; }, 0)},
      {"direction", word_key<C>([](C& c) -> auto& { return c.direction; },
                                std::vector<std::pair<std::string, FACE::CONNECTION_DIRECTION_TYPE>>{
                                    {"source", FACE::SOURCE}, {"destination", FACE::DESTINATION}})},
      {"topic", text_key<C>([](C& c) -> auto& { return c.topic; })},
      {"datawriterqos", text_key<C>([](C& c) -> auto& { return c.datawriter_qos; })},
      {"datareaderqos", text_key<C>([](C& c) -> auto& { return c.datareader_qos; })},
      {"publisherqos", text_key<C>([](C& c) -> auto& { return c.publisher_qos; })},
      {"subscriberqos", text_key<C>([](C& c) -> auto& { return c.subscriber_qos; })},
  };
  return keys;
}

const KeyTable<TopicSettings>& topic_keys() {
  using T = TopicSettings;
  static const KeyTable<T> keys = {
      {"type_name", text_key<T>([](T& t) -> auto& { return t.type_name; })},
      {"max_message_size", integer_key<T>([](T& t) -> auto& { return t.max_message_size; }, 1)},
      {"platform_view_guid", integer_key<T>([](T& t) -> auto& { return t.platform_view_guid; })},
  };
  return keys;
}

// The sections of one kind ("connection", "topic", ...): where they go and
// which keys they take.
class SectionKind {
 public:
  virtual ~SectionKind() = default;
  virtual bool set(const std::string& name, const std::string& key, const std::string& value,
                   std::string& why) = 0;
};

template <typename Settings>
class SectionsOf : public SectionKind {
 public:
  SectionsOf(std::map<std::string, Settings>& sections, const KeyTable<Settings>& keys)
      : sections_(sections), keys_(keys) {}

  bool set(const std::string& name, const std::string& key, const std::string& value,
           std::string& why) override {
    const auto setter = keys_.find(key);
    if (setter == keys_.end()) {
      why = "unknown key";
      return false;
    }
    return setter->second(sections_[name], value, why);
  }

 private:
  std::map<std::string, Settings>& sections_;
  const KeyTable<Settings>& keys_;
};

struct Reading {
  FILE* file = nullptr;
  int line = 0;
  std::map<std::string, std::unique_ptr<SectionKind>> kinds;
  std::set<std::pair<std::string, std::string>> seen;  // (section, key)
  std::map<std::string, int> first_line;               // section -> line
  int error_line = 0;                                  // of the first fault in a key
  std::string error;                                   // "key: why" of that fault
  std::string line_fault;  // why reading stopped at line `line`, or ""
};

// One whole line for the parser, or none at the end of the file. A line the
// parser's buffer cannot hold, or one holding a NUL byte, ends the reading
// with a fault: the parser would take its tail as a line of its own, or
// drop what follows the NUL.
char* read_line(char* buffer, int size, void* stream) {
  auto& reading = *static_cast<Reading*>(stream);
  int length = 0;
  for (int c; length < size - 1 && (c = std::getc(reading.file)) != EOF;) {
    buffer[length++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  if (length == 0) return nullptr;
  buffer[length] = '\0';
  ++reading.line;
  if (length == size - 1 && buffer[length - 1] != '\n') {
    reading.line_fault = "longer than " + std::to_string(size - 2) + " characters";
  } else if (std::memchr(buffer, '\0', length)) {
    reading.line_fault = "holds a NUL byte";
  }
  return reading.line_fault.empty() ? buffer : nullptr;
}

int on_key(void* user, const char* section, const char* key, const char* value) {
  auto& reading = *static_cast<Reading*>(user);
  if (!reading.error.empty()) return 0;
  reading.error_line = reading.line;
  const std::string section_text = section;
  const auto slash = section_text.find('/');
  const auto kind = slash == std::string::npos
                        ? reading.kinds.end()
                        : reading.kinds.find(section_text.substr(0, slash));
  const std::string name = slash == std::string::npos ? "" : section_text.substr(slash + 1);
  if (kind == reading.kinds.end() || name.empty()) {
    reading.error = std::string(key) + ": section [" + section_text + "] is not a known kind";
    return 0;
  }
  if (!reading.seen.insert({section_text, key}).second) {
    reading.error = std::string(key) + ": given twice in [" + section_text + "]";
    return 0;
  }
  reading.first_line.emplace(section_text, reading.line);
  std::string why;
  if (!kind->second->set(name, key, value, why)) {
    reading.error = std::string(key) + ": " + why;
    return 0;
  }
  return 1;
}

// What every section of a kind must give; the first one missing, or "".
std::string missing_keys(const Configuration& configuration, const Reading& reading) {
  std::set<FACE::CONNECTION_ID_TYPE> ids;
  for (const auto& [name, connection] : configuration.connections) {
    const std::string section = "connection/" + name;
    const std::string where = ":" + std::to_string(reading.first_line.at(section)) + ": ";
    for (const char* key : {"id", "direction", "topic"}) {
      if (!reading.seen.count({section, key}))
        return where + key + ": [" + section + "] has no " + key;
    }
    if (!ids.insert(connection.id).second)
      return where + "id: " + std::to_string(connection.id) + " names two connections";
  }
  for (const auto& entry : configuration.topics) {
    const std::string section = "topic/" + entry.first;
    for (const char* key : {"type_name", "max_message_size"}) {
      if (!reading.seen.count({section, key}))
        return ":" + std::to_string(reading.first_line.at(section)) + ": " + key + ": [" + section +
               "] has no " + key;
    }
  }
  return "";
}

}  // namespace

bool read_configuration(const char* file, Configuration& out, std::string& error) {
  Configuration configuration;
  Reading reading;
  reading.kinds["connection"] =
      std::make_unique<SectionsOf<ConnectionSettings>>(configuration.connections, connection_keys());
  reading.kinds["topic"] =
      std::make_unique<SectionsOf<TopicSettings>>(configuration.topics, topic_keys());
  reading.kinds["datawriterqos"] = std::make_unique<SectionsOf<DDS::DataWriterQos>>(
      configuration.datawriter_qos, datawriter_qos_keys());
  reading.kinds["datareaderqos"] = std::make_unique<SectionsOf<DDS::DataReaderQos>>(
      configuration.datareader_qos, datareader_qos_keys());
  reading.kinds["publisherqos"] = std::make_unique<SectionsOf<DDS::PublisherQos>>(
      configuration.publisher_qos, publisher_qos_keys());
  reading.kinds["subscriberqos"] = std::make_unique<SectionsOf<DDS::SubscriberQos>>(
      configuration.subscriber_qos, subscriber_qos_keys());

  const std::string name = file ? file : "";
  reading.file = file ? std::fopen(file, "r") : nullptr;
  if (!reading.file) {
    error = name + ": cannot be read";
    return false;
  }
  const int result = ini_parse_stream(read_line, &reading, on_key, &reading);
  const bool unreadable = std::ferror(reading.file);
  std::fclose(reading.file);

  std::string fault;
  if (unreadable) {
    fault = ": cannot be read";
  } else if (result > 0 && (reading.error.empty() || result < reading.error_line)) {
    fault = ":" + std::to_string(result) + ": not a section, key = value, or comment";
  } else if (result < 0) {
    fault = ": out of memory";
  } else if (!reading.error.empty()) {
    fault = ":" + std::to_string(reading.error_line) + ": " + reading.error;
  } else if (!reading.line_fault.empty()) {
    fault = ":" + std::to_string(reading.line) + ": " + reading.line_fault;
  } else {
    fault = missing_keys(configuration, reading);
  }
  if (!fault.empty()) {
    error = name + fault;
    return false;
  }
  out = std::move(configuration);
  return true;
}

}  // namespace FaceTSS
}  // namespace OpenDDS
