/*
 * Splits the command line in the constructor and converts values only when number() asks for them.
 * Both steps write to the same error text, so a caller should read all its numbers before it
 * checks ok().
 */
#include "peer_options.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace peers {

PeerOptions::PeerOptions(int argc, char** argv, const std::map<std::string, std::string>& known)
    : known_(known) {
  for (int i = 1; i < argc && ok(); ++i) {
    const std::string arg = argv[i];
    const std::string name = arg.rfind("--", 0) == 0 ? arg.substr(2) : "";
    if (name == "help") {
      help_ = true;
    } else if (known_.count(name) == 0) {
      error_ = "unknown option " + arg;
    } else if (i + 1 >= argc) {
      error_ = "option " + arg + " needs a value";
    } else {
      // The next argument is taken as the value whatever it looks like, even with leading dashes.
      // A repeated option keeps its last value.
      values_[name] = argv[++i];
    }
  }
}

double PeerOptions::number(const std::string& name, double fallback, double low, double high) {
  const auto found = values_.find(name);
  if (found == values_.end()) return fallback;
  const char* text = found->second.c_str();
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(text, &end);
  // Rejects text without a number, trailing characters as in 12x, overflow as in 1e999, and nan or
  // inf, which strtod itself accepts.
  if (end == text || *end != '\0' || errno != 0 || !std::isfinite(value) || value < low ||
      value > high) {
    // The first error is kept; later bad values still return their fallback.
    if (ok()) {
      char range[64];
      std::snprintf(range, sizeof(range), "%g to %g", low, high);
      error_ = "--" + name + " " + found->second + ": expected a number from " + range;
    }
    return fallback;
  }
  return value;
}

std::string PeerOptions::text(const std::string& name) const {
  const auto found = values_.find(name);
  return found == values_.end() ? std::string() : found->second;
}

std::string PeerOptions::usage(const std::string& program) const {
  std::string text = "usage: " + program;
  for (const auto& option : known_) text += " [--" + option.first + " value]";
  text += "\n  --help  print this and exit\n";
  for (const auto& option : known_) text += "  --" + option.first + "  " + option.second + "\n";
  return text;
}

}  // namespace peers
