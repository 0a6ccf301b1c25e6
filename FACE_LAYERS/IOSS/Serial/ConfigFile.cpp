/*
 * Looks up one key per call in a file the caller has opened. Each lookup rewinds, gathers bytes
 * into a stack buffer until a line feed and hands every complete line that fits to the matcher,
 * which compares the key and copies the value. Nothing is cached between lookups, so keys may be
 * asked for in any order.
 */
#include "ConfigFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// The reader's line and key buffers hold 64 bytes: 63 bytes and a NUL.
constexpr std::size_t kMaxLine = 63;

// Copies the value of line into value when the line's key equals key.
bool matchLine(char const* line, std::size_t lineLength, std::string const& key, char* value,
               unsigned long capacity) {
  char const* equals = static_cast<char const*>(std::memchr(line, '=', lineLength));
  if (equals == nullptr) return false;
  std::size_t const keyLength = static_cast<std::size_t>(equals - line);
  // Lengths are compared first, so a key that is only a prefix of the line's key does not match.
  if (keyLength != key.size() || std::memcmp(line, key.data(), keyLength) != 0) return false;
  // Still a match, which ends the scan; returning here also keeps capacity - 1 from wrapping
  // around.
  if (capacity == 0) return true;
  // For "dataBits=8" the line has 10 bytes and the key 8, which leaves 1 byte of value.
  std::size_t valueLength = lineLength - keyLength - 1;
  if (valueLength > capacity - 1) valueLength = capacity - 1;
  std::memcpy(value, equals + 1, valueLength);
  value[valueLength] = '\0';
  return true;
}

}  // namespace

ConfigFile::ConfigFile() = default;

ConfigFile::~ConfigFile() = default;

void ConfigFile::Initialize(char* /*unused*/, FACE::RETURN_CODE_TYPE& rc) {
  rc = FACE::NO_ERROR;
}

void ConfigFile::Open(std::string path, int& fd, FACE::RETURN_CODE_TYPE& rc) {
  fd = ::open(path.c_str(), O_RDONLY);
  if (fd == -1) {
    std::printf("Opening Error: %s\n", std::strerror(errno));
    rc = FACE::ADDR_IN_USE;
    return;
  }
  rc = FACE::NO_ERROR;
}

void ConfigFile::Read(int fd, std::string key, void* value, unsigned long capacity,
                      FACE::RETURN_CODE_TYPE& rc) {
  if (key.size() > capacity) {
    rc = FACE::DATA_BUFFER_TOO_SMALL;
    return;
  }
  if (fd == -1) {
    rc = FACE::ADDR_IN_USE;
    return;
  }
  rc = FACE::NO_ERROR;
  if (::lseek(fd, 0, SEEK_SET) == -1) return;

  char line[kMaxLine + 1];
  std::size_t length = 0;
  bool tooLong = false;
  char byte;
  while (::read(fd, &byte, 1) > 0) {
    if (byte != '\n') {
      if (length < kMaxLine)
        line[length++] = byte;
      else
        tooLong = true;
      // The rest of an overlong line is consumed too, so its tail is never taken for a new line.
      continue;
    }
    if (!tooLong && matchLine(line, length, key, static_cast<char*>(value), capacity)) return;
    length = 0;
    tooLong = false;
  }
}

void ConfigFile::Close(int fd, FACE::RETURN_CODE_TYPE& rc) {
  if (fd == -1 || ::close(fd) != 0) {
    rc = FACE::ADDR_IN_USE;
    return;
  }
  rc = FACE::NO_ERROR;
}
