/*
 * Turns an INI file into a Configuration, or into one message for the first fault found.
 * read_configuration registers one SectionsOf per section kind, then feeds each line from
 * next_line to on_line, which switches the current section or passes a key to on_key; there the
 * kind's key table converts and stores the value. Reading carries the state between lines: the
 * line number, the current section and which keys were given where. missing_keys runs only after
 * the whole file is read, since keys may come in any order.
 */
#include "Configuration.h"

#include "ConfigValues.h"
#include "QosKeys.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <set>

namespace OpenDDS {
namespace FaceTSS {
namespace {

// Only id, direction and topic are required, by missing_keys; the other keys keep the defaults of
// ConnectionSettings when absent. Integer keys without an upper bound here take the limit of the
// field's own type.
const KeyTable<ConnectionSettings>& connection_keys() {
  using C = ConnectionSettings;
  static const KeyTable<C> keys = {
      {"id", integer_key<C>(
                 [](C & c) -> auto& { return c.id; }, 1)},
      {"domain", integer_key<C>(
                     [](C & c) -> auto& { return c.domain; }, 0, 232)},
      {"participantid", integer_key<C>(
                            [](C & c) -> auto& { return c.participant_id; }, 0)},
      {"direction", word_key<C>(
                        [](C & c) -> auto& { return c.direction; },
                        std::vector<std::pair<std::string, FACE::CONNECTION_DIRECTION_TYPE>>{
                            {"source", FACE::SOURCE}, {"destination", FACE::DESTINATION}})},
      {"topic", text_key<C>([](C & c) -> auto& { return c.topic; })},
      {"datawriterqos", text_key<C>([](C & c) -> auto& { return c.datawriter_qos; })},
      {"datareaderqos", text_key<C>([](C & c) -> auto& { return c.datareader_qos; })},
      {"publisherqos", text_key<C>([](C & c) -> auto& { return c.publisher_qos; })},
      {"subscriberqos", text_key<C>([](C & c) -> auto& { return c.subscriber_qos; })},
  };
  return keys;
}

const KeyTable<TopicSettings>& topic_keys() {
  using T = TopicSettings;
  static const KeyTable<T> keys = {
      {"type_name", text_key<T>([](T & t) -> auto& { return t.type_name; })},
      {"max_message_size", integer_key<T>(
                               [](T & t) -> auto& { return t.max_message_size; }, 1)},
      {"platform_view_guid", integer_key<T>([](T & t) -> auto& { return t.platform_view_guid; })},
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
    // The key is looked up before sections_[name] is touched, because that access creates the
    // section: an unknown key adds no entry, and the first known key starts one from default
    // settings.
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

// The longest line read: far more than any list of partitions or comment
// takes, short of a file that is not a configuration at all.
constexpr std::size_t kMaxLineLength = 65536;

struct Reading {
  FILE* file = nullptr;
  int line = 0;
  std::map<std::string, std::unique_ptr<SectionKind>> kinds;
  std::string section;
  std::map<std::pair<std::string, std::string>, int> seen;  // (section, key) -> line
  // Holds the line of a section's first key, not of its header; a section without keys leaves no
  // trace here or in the Configuration.
  std::map<std::string, int> first_line;                    // section -> line
};

bool is_space(char c) {
  // isspace is undefined for a negative char, which bytes above 127 can be.
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string trimmed(const std::string& text, std::size_t begin = 0,
                    std::size_t end = std::string::npos) {
  end = std::min(end, text.size());
  while (begin < end && is_space(text[begin])) ++begin;
  while (end > begin && is_space(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// The next line without its line end into `text`; false at the end of the
// file or, with `fault` set, at a line too long or holding a NUL byte.
bool next_line(Reading& reading, std::string& text, std::string& fault) {
  text.clear();
  int c;
  while ((c = std::getc(reading.file)) != EOF && c != '\n') {
    // Checked before the character is stored, so 65536 characters pass and the next one is
    // refused. The line is counted first, as read_configuration puts reading.line in the message.
    if (text.size() == kMaxLineLength) {
      ++reading.line;
      fault = "longer than " + std::to_string(kMaxLineLength) + " characters";
      return false;
    }
    text.push_back(static_cast<char>(c));
  }
  // A last line without a line end is still returned; only an end with nothing before it stops the
  // reading. A read error looks the same here and is told apart by ferror in read_configuration.
  if (c == EOF && text.empty()) return false;
  ++reading.line;
  if (text.find('\0') != std::string::npos) {
    fault = "holds a NUL byte";
    return false;
  }
  // A UTF-8 byte order mark would otherwise become part of the first section or key.
  if (reading.line == 1 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  return true;
}

// Sets one key of the current section; "" or "key: why".
std::string on_key(Reading& reading, const std::string& key, const std::string& value) {
  // The first slash splits kind from name, so [topic/a/b] is the topic "a/b". A key before any
  // header has an empty section, finds no kind and is refused below, as is one in the nameless
  // [topic/].
  const auto slash = reading.section.find('/');
  const auto kind = slash == std::string::npos
                        ? reading.kinds.end()
                        : reading.kinds.find(reading.section.substr(0, slash));
  const std::string name = slash == std::string::npos ? "" : reading.section.substr(slash + 1);
  if (kind == reading.kinds.end() || name.empty())
    return key + ": section [" + reading.section + "] is not a known kind";
  // Recorded by section name, so a section may be opened again later to add keys, but not to
  // repeat one.
  if (!reading.seen.emplace(std::make_pair(reading.section, key), reading.line).second)
    return key + ": given twice in [" + reading.section + "]";
  reading.first_line.emplace(reading.section, reading.line);
  std::string why;
  if (!kind->second->set(name, key, value, why)) return key + ": " + why;
  return "";
}

// Reads one line: a section, a key = value (a ';' after a space starts a
// comment), a comment or nothing; "" or why it is refused.
std::string on_line(Reading& reading, const std::string& text) {
  const std::string line = trimmed(text);
  if (line.empty() || line[0] == ';' || line[0] == '#') return "";
  const char* const malformed = "not a section, key = value, or comment";
  if (line[0] == '[') {
    const auto close = line.find(']');
    if (close == std::string::npos) return malformed;
    const std::string rest = trimmed(line, close + 1);
    if (!rest.empty() && rest[0] != ';' && rest[0] != '#') return malformed;
    // Taken as written, blanks included; whether the kind exists is checked at the section's first
    // key.
    reading.section = line.substr(1, close - 1);
    const std::string connection = "connection/";
    if (reading.section.compare(0, connection.size(), connection) == 0 &&
        reading.section.size() - connection.size() >= FACE::CONNECTION_NAME_LENGTH) {
      return "[" + reading.section + "]: a connection name takes at most " +
             std::to_string(FACE::CONNECTION_NAME_LENGTH - 1) + " characters";
    }
    return "";
  }
  const auto equals = line.find_first_of("=:");
  if (equals == std::string::npos || equals == 0) return malformed;
  std::size_t value_end = line.size();
  // With "topic = a;b ; note" the first ';' follows a letter and stays, the second follows a space
  // and ends the value, leaving "a;b".
  for (std::size_t i = equals + 1; i < line.size(); ++i) {
    if (line[i] == ';' && is_space(line[i - 1])) {
      value_end = i;
      break;
    }
  }
  return on_key(reading, trimmed(line, 0, equals), trimmed(line, equals + 1, value_end));
}

// What every section of a kind must give, and what the topic types ask of
// their sizes; the first fault, or "".
std::string missing_keys(const Configuration& configuration, const Reading& reading,
                         const TypeSize& type_size) {
  std::set<FACE::CONNECTION_ID_TYPE> ids;
  for (const auto& [name, connection] : configuration.connections) {
    const std::string section = "connection/" + name;
    // Each fault starts with ":line: " because read_configuration puts the file name in front.
    // at() finds the section, since on_key records the line before the entry is created.
    const std::string where = ":" + std::to_string(reading.first_line.at(section)) + ": ";
    for (const char* key : {"id", "direction", "topic"}) {
      if (!reading.seen.count({section, key}))
        return where + key + ": [" + section + "] has no " + key;
    }
    // The map is walked by name, so of two connections with id 7 the one whose name sorts later is
    // reported.
    if (!ids.insert(connection.id).second)
      return where + "id: " + std::to_string(connection.id) + " names two connections";
  }
  for (const auto& [name, topic] : configuration.topics) {
    const std::string section = "topic/" + name;
    for (const char* key : {"type_name", "max_message_size"}) {
      if (!reading.seen.count({section, key}))
        return ":" + std::to_string(reading.first_line.at(section)) + ": " + key + ": [" + section +
               "] has no " + key;
    }
    // With no type_size, or a type it does not know, the size is 0 and the check passes. A type of
    // 64 bytes with max_message_size = 32 is refused at the line of that key.
    const std::size_t size = type_size ? type_size(topic.type_name) : 0;
    if (static_cast<std::size_t>(topic.max_message_size) < size)
      return ":" + std::to_string(reading.seen.at({section, "max_message_size"})) +
             ": max_message_size: " + std::to_string(topic.max_message_size) + " is below the " +
             std::to_string(size) + " bytes of " + topic.type_name;
  }
  return "";
}

}  // namespace

bool read_configuration(const char* file, Configuration& out, std::string& error,
                        const TypeSize& type_size) {
  // Filled apart from `out`, so a failure leaves the caller's settings alone. Declared before
  // `reading`, whose kinds hold references to its maps.
  Configuration configuration;
  Reading reading;
  reading.kinds["connection"] = std::make_unique<SectionsOf<ConnectionSettings>>(
      configuration.connections, connection_keys());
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

  if (!file) {
    error = "no configuration file: the name is a null pointer";
    return false;
  }
  const std::string name = file;
  reading.file = std::fopen(file, "r");
  if (!reading.file) {
    error = name + ": cannot be read";
    return false;
  }
  std::string fault;
  std::string text;
  std::string line_fault;
  while (fault.empty() && next_line(reading, text, line_fault)) fault = on_line(reading, text);
  if (!line_fault.empty()) fault = line_fault;
  // Asked before fclose, after which the stream is gone. A read error outranks a parse fault,
  // since it may have cut short the line that was refused.
  const bool unreadable = std::ferror(reading.file);
  std::fclose(reading.file);

  if (unreadable) {
    fault = ": cannot be read";
  } else if (!fault.empty()) {
    fault = ":" + std::to_string(reading.line) + ": " + fault;
  } else {
    fault = missing_keys(configuration, reading, type_size);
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
