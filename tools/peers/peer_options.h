// Command-line options of the two peer programs: "--name value" pairs.
#ifndef PEER_OPTIONS_H
#define PEER_OPTIONS_H

#include <map>
#include <string>

namespace peers {

class PeerOptions {
 public:
  // Splits argv into "--name value" pairs; names outside `known` or a name
  // without a value make ok() false with the reason in error(). "--help"
  // stands alone and asks for the usage.
  PeerOptions(int argc, char** argv, const std::map<std::string, std::string>& known);

  bool help() const { return help_; }
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  // The option's value as a number within [low, high], or `fallback` when it
  // was not given; an out-of-range or malformed value makes ok() false.
  double number(const std::string& name, double fallback, double low, double high);
  std::string text(const std::string& name) const;

  // "usage: <program> [--name value]..." with each option's help.
  std::string usage(const std::string& program) const;

 private:
  std::map<std::string, std::string> known_;
  std::map<std::string, std::string> values_;
  std::string error_;
  bool help_ = false;
};

}  // namespace peers

#endif
