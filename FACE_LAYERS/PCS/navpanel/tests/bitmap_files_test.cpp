// The bitmap loaders on real files: the cell rules, rows and columns cut off
// at the matrix's edge, unreadable files, and the two shipped bitmaps.
#include <gtest/gtest.h>

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "bitmap_files.h"

namespace {

using Cell = std::pair<int, int>;  // row, column

// A fresh directory per test, removed afterwards.
class BitmapFile : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/navpanel_bitmap_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    unlink(path().c_str());
    rmdir((dir_ + "/sub").c_str());
    rmdir(dir_.c_str());
  }
  std::string path() const { return dir_ + "/plane_model.csv"; }
  void write(const std::string& contents) const { std::ofstream(path()) << contents; }

  // Loads into a plane matrix filled with 7s, so that a cell the loader
  // forgot to clear shows; returns the cells that hold 1 and what was printed.
  std::pair<std::vector<Cell>, std::string> load(const std::string& from) {
    for (auto& row : plane_)
      for (auto& cell : row) cell = 7;
    testing::internal::CaptureStdout();
    load_bitmap(from, plane_);
    const std::string printed = testing::internal::GetCapturedStdout();
    std::vector<Cell> ones;
    for (int r = 0; r < PLANE_ROWS; ++r)
      for (int c = 0; c < PLANE_COLUMNS; ++c) {
        EXPECT_TRUE(plane_[r][c] == 0 || plane_[r][c] == 1) << r << "," << c;
        if (plane_[r][c] == 1) ones.emplace_back(r, c);
      }
    return {ones, printed};
  }

  std::string dir_;
  PlaneBitmap plane_;
};

std::string repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

std::vector<Cell> whole_rows(int first, int last, int columns) {
  std::vector<Cell> cells;
  for (int r = first; r <= last; ++r)
    for (int c = 0; c < columns; ++c) cells.emplace_back(r, c);
  return cells;
}

TEST_F(BitmapFile, TokensAreRowsAndDigitsAreCells) {
  struct Case {
    const char* name;
    std::string contents;
    std::vector<Cell> ones;
  };
  const std::string row_of_ones = repeated("1;", PLANE_COLUMNS - 1) + "1";
  const Case cases[] = {
      {"one line", "0;1;1\n", {{0, 1}, {0, 2}}},
      {"a letter takes no column", "1;0\nx;1\n", {{0, 0}, {1, 0}}},
      {"a blank splits a line into two rows", "1;1 0;1\n", {{0, 0}, {0, 1}, {1, 1}}},
      {"tabs and CR LF end rows", "1\t0;1\r\n1\r\n", {{0, 0}, {1, 1}, {2, 0}}},
      {"a token without digits is a row", "abc\n;;\n1\n", {{2, 0}}},
      {"no separators needed", "0110\n", {{0, 1}, {0, 2}}},
      {"40 rows: the last five dropped", repeated(row_of_ones + "\n", 40),
       whole_rows(0, PLANE_ROWS - 1, PLANE_COLUMNS)},
      {"70 digits: the rest of the row dropped", repeated("1;", 69) + "1\n",
       whole_rows(0, 0, PLANE_COLUMNS)},
      {"a very long token", std::string(100000, '1') + "\n1",
       [] {
         auto cells = whole_rows(0, 0, PLANE_COLUMNS);
         cells.emplace_back(1, 0);
         return cells;
       }()},
      {"empty file", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write(c.contents);
    const auto [ones, printed] = load(path());
    EXPECT_EQ(ones, c.ones);
    EXPECT_EQ(printed, "");
  }
}

TEST_F(BitmapFile, UnreadableFileIsReportedAndLeavesTheBitmapEmpty) {
  ASSERT_EQ(mkdir((dir_ + "/sub").c_str(), 0700), 0);
  const struct {
    std::string path;
    const char* printed;
  } cases[] = {
      {dir_ + "/missing.csv", "Errore nell'apertura del file: No such file or directory\n"},
      {dir_ + "/sub", "Errore nell'apertura del file: Is a directory\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const auto [ones, printed] = load(c.path);
    EXPECT_TRUE(ones.empty());
    EXPECT_EQ(printed, c.printed);
  }
}

// The installed directory first. A program of the build tree (this test is
// one) takes a file missing there from the source tree; an installed program
// keeps the installed path, so that the open reports the missing file. A
// name found nowhere points at the installed directory too.
TEST(BitmapFilePath, SourceTreeFallbackOnlyForBuildTreePrograms) {
  char real_build_dir[PATH_MAX];
  ASSERT_NE(realpath(NAVPANEL_BUILD_DIR, real_build_dir), nullptr);
  const std::string built = std::string(real_build_dir) + "/FACE_LAYERS/PCS/navpanel/navpanel";
  const std::string installed_program = "/usr/local/bin/navpanel";
  for (const char* name : {PLANE_FILE_NAME, ROSE_FILE_NAME}) {
    SCOPED_TRACE(name);
    const std::string installed = std::string(NAVPANEL_DATA_DIR) + "/" + name;
    const bool is_installed = access(installed.c_str(), F_OK) == 0;
    const std::string source_tree = std::string(NAVPANEL_SOURCE_DATA_DIR) + "/" + name;
    EXPECT_EQ(bitmap_file_path(name, built), is_installed ? installed : source_tree);
    EXPECT_EQ(bitmap_file_path(name), is_installed ? installed : source_tree);
    EXPECT_EQ(bitmap_file_path(name, installed_program), installed);
  }
  for (const std::string& program : {built, installed_program})
    EXPECT_EQ(bitmap_file_path("no_such_bitmap.csv", program),
              std::string(NAVPANEL_DATA_DIR) + "/no_such_bitmap.csv");
}

// Every row of a shipped file is exactly as wide as its matrix, in the
// "d;d;...;d" form.
void expect_well_formed(const std::string& name, int rows, int columns) {
  SCOPED_TRACE(name);
  std::ifstream file(std::string(NAVPANEL_SOURCE_DATA_DIR) + "/" + name);
  ASSERT_TRUE(file.is_open());
  std::string line;
  int count = 0;
  while (std::getline(file, line)) {
    ASSERT_EQ(line.size(), static_cast<std::size_t>(2 * columns - 1)) << "row " << count;
    for (std::size_t i = 0; i < line.size(); ++i)
      EXPECT_TRUE(i % 2 == 1 ? line[i] == ';' : (line[i] == '0' || line[i] == '1'))
          << "row " << count << " char " << i;
    ++count;
  }
  EXPECT_EQ(count, rows);
}

TEST(ShippedBitmaps, WellFormedAndShapedAsTheMapExpects) {
  expect_well_formed(PLANE_FILE_NAME, PLANE_ROWS, PLANE_COLUMNS);
  expect_well_formed(ROSE_FILE_NAME, ROSE_ROWS, ROSE_COLUMNS);

  PlaneBitmap plane;
  testing::internal::CaptureStdout();
  load_bitmap(std::string(NAVPANEL_SOURCE_DATA_DIR) + "/" + PLANE_FILE_NAME, plane);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  // The aircraft turns about its cell at row 16, column 17, on the fuselage;
  // the nose points up, so the topmost cell of that column lies above it.
  EXPECT_EQ(plane[16][17], 1);
  int nose = PLANE_ROWS;
  for (int r = PLANE_ROWS - 1; r >= 0; --r)
    if (plane[r][17] == 1) nose = r;
  EXPECT_LT(nose, 5);
  int wing_span = 0;
  for (int c = 0; c < PLANE_COLUMNS; ++c) wing_span += plane[17][c];
  EXPECT_GT(wing_span, 20);
}

}  // namespace
