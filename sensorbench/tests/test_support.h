// Shared fixtures of the sensor panel tests: a private working directory (the
// panels read their connection configuration from it) and pseudo-terminal
// pairs standing for serial lines. test_main.cpp provides the QApplication.
#ifndef SENSORBENCH_TESTS_TEST_SUPPORT_H
#define SENSORBENCH_TESTS_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <string>

// Runs the test in a fresh temporary directory, restoring the old one after.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  const std::string& path() const { return dir; }
  // Writes <connection>_config.cfg naming device at the given speed.
  void writeConfig(const std::string& connection, const std::string& device, int baudRate) const;

 private:
  std::string previous;
  std::string dir;
};

// One pseudo-terminal: the panel opens the slave by name, the test reads the
// master end.
class PtyPair {
 public:
  PtyPair();
  ~PtyPair();
  const std::string& slaveName() const { return name; }
  // Everything that arrives within quietMs milliseconds of the last byte.
  std::string readAvailable(int quietMs = 100) const;

 private:
  int master = -1;
  int slave = -1;
  std::string name;
};

#endif
