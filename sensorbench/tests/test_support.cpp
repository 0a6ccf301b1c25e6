/*
 * Creates a uniquely named directory under /tmp and enters it, lets writeConfig place connection
 * files there, and leaves and deletes it on destruction.
 */
#include "test_support.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

ScratchDirectory::ScratchDirectory() {
  char pattern[] = "/tmp/sensorbench-panels-XXXXXX";
  if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
  dir = pattern;
  inside = std::make_unique<test_lines::WorkingDirectory>(dir);
}

ScratchDirectory::~ScratchDirectory() {
  // Leave the directory before deleting it; the error_code overload keeps filesystem errors from
  // throwing here.
  inside.reset();
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

void ScratchDirectory::writeConfig(const std::string& connection, const std::string& device,
                                   int baudRate) const {
  std::ofstream(dir + "/" + connection + "_config.cfg")
      << "deviceName=" << device << "\nbaudRate=" << baudRate << "\ndataBits=8\n";
}
