// A private working directory for one panel test: the panels read their
// connection configuration from the working directory.
#ifndef SENSORBENCH_TESTS_TEST_SUPPORT_H
#define SENSORBENCH_TESTS_TEST_SUPPORT_H

#include <memory>
#include <string>

#include "pty_lines.h"

// A fresh temporary directory, the working directory while it lives; removed
// with its files afterwards.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  const std::string& path() const { return dir; }
  // Writes <connection>_config.cfg naming device at the given speed.
  void writeConfig(const std::string& connection, const std::string& device, int baudRate) const;

 private:
  std::string dir;
  std::unique_ptr<test_lines::WorkingDirectory> inside;
};

#endif
