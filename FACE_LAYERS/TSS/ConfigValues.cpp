/*
 * Parses the text of one configuration value; a refused value leaves `out` untouched and puts the
 * reason in `why`.
 */
#include "ConfigValues.h"

namespace OpenDDS {
namespace FaceTSS {

bool read_integer(const std::string& text, long long min, long long max, long long& out,
                  std::string& why) {
  const char* begin = text.c_str();
  char* end = nullptr;
  // strtoll reports overflow through errno and does not clear it on success, so an old ERANGE
  // would refuse a good number.
  errno = 0;
  const long long number = std::strtoll(begin, &end, 10);
  // strtoll skips leading blanks and takes a plus sign, so these are refused here; the end check
  // refuses "12x".
  const bool whole = !text.empty() && end == begin + text.size() && text[0] != ' ' &&
                     text[0] != '\t' && text[0] != '+';
  if (!whole) {
    why = "'" + text + "' is not a whole number";
    return false;
  }
  if (errno == ERANGE || number < min || number > max) {
    why = "'" + text + "' is outside " + std::to_string(min) + ".." + std::to_string(max);
    return false;
  }
  out = number;
  return true;
}

bool read_boolean(const std::string& text, bool& out, std::string& why) {
  if (text == "true" || text == "false") {
    out = text == "true";
    return true;
  }
  why = "'" + text + "' is not true or false";
  return false;
}

}  // namespace FaceTSS
}  // namespace OpenDDS
