#include "bitmap_files.h"

#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

const char* const PLANE_FILE_NAME = "plane_model.csv";
const char* const ROSE_FILE_NAME = "rosa_dei_venti.csv";

namespace {

// The real path of `path`, or `path` itself when it does not resolve.
std::string resolved(const char* path) {
  char real[PATH_MAX];
  return realpath(path, real) != nullptr ? std::string(real) : std::string(path);
}

bool built_here(const std::string& program_path) {
  const std::string build_tree = resolved(NAVPANEL_BUILD_DIR) + "/";
  return program_path.compare(0, build_tree.size(), build_tree) == 0;
}

void report_unreadable(int error) {
  std::printf("Errore nell'apertura del file: %s\n", std::strerror(error));
  std::fflush(stdout);
}

// Reads the tokens character by character, so that a token of any length
// costs no buffer.
void read_rows(std::FILE* file, std::int32_t* cells, int rows, int columns) {
  int row = 0;
  int column = 0;
  bool in_token = false;
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
    if (std::isspace(c)) {
      if (in_token) ++row;
      in_token = false;
      continue;
    }
    if (!in_token) column = 0;
    in_token = true;
    if (c != '0' && c != '1') continue;
    if (row < rows && column < columns) cells[row * columns + column] = c - '0';
    ++column;
  }
}

}  // namespace

std::string bitmap_file_path(const std::string& file_name, const std::string& program_path) {
  const std::string installed = std::string(NAVPANEL_DATA_DIR) + "/" + file_name;
  if (access(installed.c_str(), F_OK) == 0 || !built_here(program_path)) return installed;
  const std::string source_tree = std::string(NAVPANEL_SOURCE_DATA_DIR) + "/" + file_name;
  if (access(source_tree.c_str(), F_OK) == 0) return source_tree;
  return installed;  // neither exists: the open reports the installed path's error
}

std::string bitmap_file_path(const std::string& file_name) {
  return bitmap_file_path(file_name, resolved("/proc/self/exe"));
}

void load_bitmap(const std::string& path, std::int32_t* cells, int rows, int columns) {
  std::memset(cells, 0, sizeof(std::int32_t) * static_cast<std::size_t>(rows * columns));
  std::FILE* file = std::fopen(path.c_str(), "r");
  if (file == nullptr) {
    report_unreadable(errno);
    return;
  }
  errno = 0;
  read_rows(file, cells, rows, columns);
  const bool failed = std::ferror(file) != 0;
  const int error = errno;
  std::fclose(file);
  if (failed) {
    // A half-read bitmap would draw a broken symbol: keep none at all.
    std::memset(cells, 0, sizeof(std::int32_t) * static_cast<std::size_t>(rows * columns));
    report_unreadable(error);
  }
}
