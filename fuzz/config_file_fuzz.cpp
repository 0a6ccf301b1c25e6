// The serial connection's configuration file: ConfigFile::Read of any key,
// and the settings PortIo::Initialize loads from a whole file.
//
// Input: byte 0 picks the mode (even: Read, odd: Initialize); for Read,
// byte 1 is the value's capacity and byte 2 the key's length, then the key;
// the rest is the file.
#include "fuzz_check.h"

#include "ConfigFile.h"
#include "PortIo.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool write_file(int fd, const std::string& text) {
  return ftruncate(fd, 0) == 0 &&
         pwrite(fd, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size());
}

// True when the file has a line that starts with key, '=' and value: the
// whole value, its first capacity - 1 bytes when cut, or the bytes before a
// NUL of the line.
bool file_holds(const std::string& file, const std::string& key, const std::string& value,
                std::size_t capacity) {
  const std::string entry = key + '=' + value;
  for (std::size_t line = 0; line < file.size();) {
    const std::size_t end = file.find('\n', line);
    if (end == std::string::npos) return false;
    if (file.compare(line, entry.size(), entry) == 0 &&
        (line + entry.size() == end || file[line + entry.size()] == '\0' ||
         value.size() == capacity - 1))
      return true;
    line = end + 1;
  }
  return false;
}

void check_read(const std::uint8_t* data, std::size_t size) {
  static const int fd = memfd_create("config", 0);
  FUZZ_CHECK(fd >= 0);
  if (size < 2) return;
  const std::size_t capacity = data[0];
  const std::size_t key_length = data[1];
  if (size - 2 < key_length) return;
  const std::string key(reinterpret_cast<const char*>(data) + 2, key_length);
  const std::string file(reinterpret_cast<const char*>(data) + 2 + key_length,
                         size - 2 - key_length);
  FUZZ_CHECK(write_file(fd, file));

  // Exactly capacity bytes, filled with a byte no value can leave behind
  // unterminated, so that a write past them or a missing NUL shows.
  std::vector<char> value(capacity, '\x7f');
  FACE::RETURN_CODE_TYPE rc = FACE::NO_ERROR;
  ConfigFile().Read(fd, key, value.data(), capacity, rc);
  if (key.size() > capacity) {
    FUZZ_CHECK(rc == FACE::DATA_BUFFER_TOO_SMALL);
    return;
  }
  FUZZ_CHECK(rc == FACE::NO_ERROR);
  if (capacity == 0 || value[0] == '\x7f') return;  // nothing copied
  const void* nul = std::memchr(value.data(), '\0', capacity);
  FUZZ_CHECK(nul != nullptr);
  const std::string found(value.data(), static_cast<const char*>(nul) - value.data());
  FUZZ_CHECK(file_holds(file, key, found, capacity));
}

void check_initialize(const std::uint8_t* data, std::size_t size) {
  static const std::string name = [] {
    char dir[] = "/tmp/config_fuzz.XXXXXX";
    FUZZ_CHECK(mkdtemp(dir) != nullptr);
    return std::string(dir) + "/line";
  }();
  static const std::string path = name + "_config.cfg";
  FILE* file = std::fopen(path.c_str(), "wb");
  FUZZ_CHECK(file != nullptr);
  FUZZ_CHECK(std::fwrite(data, 1, size, file) == size);
  std::fclose(file);

  char connection[256] = {};
  name.copy(connection, sizeof connection - 1);
  PortIo line;
  FACE::RETURN_CODE_TYPE rc = FACE::INVALID_PARAM;
  line.Initialize(connection, rc);
  FUZZ_CHECK(rc == FACE::NO_ERROR);
  // Whatever the file holds, the settings stay within their ranges.
  FUZZ_CHECK(line.getBaudRate() >= 50 && line.getBaudRate() <= 230400);
  FUZZ_CHECK(line.getDataBits() >= 7 && line.getDataBits() <= 8);
  FUZZ_CHECK(line.getStopBits() >= 1 && line.getStopBits() <= 2);
  FUZZ_CHECK(line.getParity() >= 0 && line.getParity() <= 2);
  FUZZ_CHECK(line.getFlowControl() >= 0 && line.getFlowControl() <= 2);
  FUZZ_CHECK(std::memchr(line.getDeviceName(), '\0', 64) != nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  if (data[0] % 2 == 0)
    check_read(data + 1, size - 1);
  else
    check_initialize(data + 1, size - 1);
  return 0;
}
