// Checked readers of configuration values, and the table entries that store
// them into a section's settings.
#ifndef FACE_TSS_CONFIG_VALUES_H
#define FACE_TSS_CONFIG_VALUES_H

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace OpenDDS {
namespace FaceTSS {

// Stores one key's value into a section's settings; false and the reason in
// `why` for a value that does not fit.
template <typename Settings>
using KeySetter = std::function<bool(Settings&, const std::string& value, std::string& why)>;

template <typename Settings>
using KeyTable = std::map<std::string, KeySetter<Settings>>;

// A decimal integer, the whole text, within [min, max].
bool read_integer(const std::string& text, long long min, long long max, long long& out,
                  std::string& why);

// "true" or "false".
bool read_boolean(const std::string& text, bool& out, std::string& why);

// `access` gives the settings' field: `[](Settings& s) -> auto& { return s.id; }`.
template <typename Settings, typename Access>
KeySetter<Settings> integer_key(
    Access access,
    long long min = std::numeric_limits<std::remove_reference_t<
        decltype(std::declval<Access>()(std::declval<Settings&>()))>>::min(),
    long long max = std::numeric_limits<std::remove_reference_t<
        decltype(std::declval<Access>()(std::declval<Settings&>()))>>::max()) {
  return [access, min, max](Settings& settings, const std::string& value, std::string& why) {
    long long number = 0;
    if (!read_integer(value, min, max, number, why)) return false;
    auto& field = access(settings);
    field = static_cast<std::remove_reference_t<decltype(field)>>(number);
    return true;
  };
}

template <typename Settings, typename Access>
KeySetter<Settings> boolean_key(Access access) {
  return [access](Settings& settings, const std::string& value, std::string& why) {
    return read_boolean(value, access(settings), why);
  };
}

template <typename Settings, typename Access>
KeySetter<Settings> text_key(Access access) {
  return [access](Settings& settings, const std::string& value, std::string& why) {
    if (value.empty()) {
      why = "an empty value";
      return false;
    }
    access(settings) = value;
    return true;
  };
}

// One of the given words, exactly as written.
template <typename Settings, typename Access, typename Enum>
KeySetter<Settings> word_key(Access access, std::vector<std::pair<std::string, Enum>> words) {
  return [access, words](Settings& settings, const std::string& value, std::string& why) {
    for (const auto& word : words) {
      if (word.first == value) {
        access(settings) = word.second;
        return true;
      }
    }
    why = "'" + value + "' is not one of";
    for (std::size_t i = 0; i < words.size(); ++i) why += (i ? ", " : " ") + words[i].first;
    return false;
  };
}

}  // namespace FaceTSS
}  // namespace OpenDDS

#endif
