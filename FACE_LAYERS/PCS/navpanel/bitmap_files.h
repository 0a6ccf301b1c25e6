// The two monochrome bitmaps the map draws, read from text files.
//
// A file is a sequence of tokens separated by white space; each token is one
// row, the first token row 0. Inside a token '0' and '1' fill the row's next
// column and every other character (';' among them) is skipped. Rows and
// columns beyond the matrix are read and dropped; cells no token fills are 0.
#ifndef BITMAP_FILES_H
#define BITMAP_FILES_H

#include <cstdint>
#include <string>

constexpr int PLANE_ROWS = 35;
constexpr int PLANE_COLUMNS = 33;
constexpr int ROSE_ROWS = 66;
constexpr int ROSE_COLUMNS = 60;

using PlaneBitmap = std::int32_t[PLANE_ROWS][PLANE_COLUMNS];
using RoseBitmap = std::int32_t[ROSE_ROWS][ROSE_COLUMNS];

extern const char* const PLANE_FILE_NAME;  // "plane_model.csv"
extern const char* const ROSE_FILE_NAME;   // "rosa_dei_venti.csv"

// Where the running program reads a bitmap file: the installed data
// directory. A program run from the build tree takes a file missing there
// from the source tree's copy; an installed one then reports the missing
// file.
std::string bitmap_file_path(const std::string& file_name);

// The same for the program at `program_path` (an absolute path without
// symbolic links).
std::string bitmap_file_path(const std::string& file_name, const std::string& program_path);

// Reads the file at `path` into `cells`, a rows x columns matrix that is
// cleared first. A file that does not open or cannot be read prints
// "Errore nell'apertura del file: <reason>\n" to standard output and leaves
// the matrix all 0.
void load_bitmap(const std::string& path, std::int32_t* cells, int rows, int columns);

template <int Rows, int Columns>
void load_bitmap(const std::string& path, std::int32_t (&cells)[Rows][Columns]) {
  load_bitmap(path, &cells[0][0], Rows, Columns);
}

#endif
