/*
 * Converts between a file and a vector of records by copying raw memory, with no header or
 * byte-order conversion. A file is therefore readable only where the record struct has the same
 * layout.
 */
#include "record_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace peers {

bool read_record_file(const std::string& path, std::vector<FACE::DF2navpanel_message_s>& records,
                      std::string& error) {
  records.clear();
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  const std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                                std::istreambuf_iterator<char>());
  if (file.bad()) {
    error = path + ": read error";
    return false;
  }
  constexpr std::size_t kSize = sizeof(FACE::DF2navpanel_message_s);
  // With 272-byte records, 544 bytes give two records, while 600 leave 56 over and are refused. An
  // empty file passes and yields no records.
  if (bytes.size() % kSize != 0) {
    error = path + ": " + std::to_string(bytes.size()) + " bytes is not a whole number of " +
            std::to_string(kSize) + "-byte records";
    return false;
  }
  records.resize(bytes.size() / kSize);
  if (!bytes.empty()) std::memcpy(records.data(), bytes.data(), bytes.size());
  return true;
}

bool write_record_file(const std::string& path,
                       const std::vector<FACE::DF2navpanel_message_s>& records,
                       std::string& error) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (file) {
    file.write(reinterpret_cast<const char*>(records.data()),
               static_cast<std::streamsize>(records.size() * sizeof(records[0])));
    // Closing flushes the buffered bytes, so a write that fails only at that point still shows in
    // the stream state tested below.
    file.close();
  }
  if (!file) {
    error = path + ": cannot write";
    return false;
  }
  return true;
}

}  // namespace peers
