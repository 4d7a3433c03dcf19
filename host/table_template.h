// The host's table templates: a text file that lays out a table (its size, the widths of its
// columns, the heights of its rows) and the texts of its cells.
//
// UTF-8 lines; blank lines and lines starting with '#' are skipped. The first line is
// `zvtable 1`; then `size ROWS COLS` (once, before any cell), `widths W...` (COLS values) and
// `heights H...` (ROWS values) in millimetres, and `cell R C "TEXT"` (a string quoted with \" and
// \\ as escapes). Anything else, a cell outside the size or no size makes the file malformed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {

struct TableTemplate {
  int rows = 0, columns = 0;
  // By column and by row; a default when the file gives none.
  std::vector<double> widths, heights;
  struct Cell {
    int row, column;
    std::wstring text;
  };
  std::vector<Cell> cells;
};

// Rows and columns a template may have, and cells in all: a table of a million cells is no
// template, and the host refuses it as it refuses a malformed one.
constexpr int kTemplateMaxSize = 1000;
constexpr int kTemplateMaxCells = 10000;

// The template in the bytes; false with the reason in error for a malformed one.
bool ParseTableTemplate(std::string_view bytes, TableTemplate& out, std::string& error);
// The same for a file; a missing or unreadable file is an error too.
bool ReadTableTemplate(const std::wstring& path, TableTemplate& out, std::string& error);

}  // namespace host
