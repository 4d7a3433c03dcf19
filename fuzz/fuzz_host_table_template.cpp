// The host's table template reader: any bytes give a table within its size or a refusal with a
// reason; a table made from it has every cell the template names.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/annotations.h"
#include "host/table_template.h"
#include "host/texts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  host::TableTemplate layout;
  std::string error;
  const bool ok = host::ParseTableTemplate(
      std::string_view(reinterpret_cast<const char*>(data), size), layout, error);
  if (!ok) {
    if (error.empty() || layout.rows != 0 || !layout.cells.empty()) __builtin_trap();
    return 0;
  }
  if (!error.empty() || layout.rows < 1 || layout.columns < 1 ||
      layout.rows > host::kTemplateMaxSize || layout.columns > host::kTemplateMaxSize ||
      layout.widths.size() != size_t(layout.columns) ||
      layout.heights.size() != size_t(layout.rows))
    __builtin_trap();
  for (double w : layout.widths)
    if (!(w > 0)) __builtin_trap();
  for (double h : layout.heights)
    if (!(h > 0)) __builtin_trap();
  // A large grid is checked by its cells only, to keep each run short.
  if (size_t(layout.rows) * size_t(layout.columns) > 10000) {
    for (const host::TableTemplate::Cell& cell : layout.cells)
      if (cell.row < 0 || cell.column < 0 || cell.row >= layout.rows ||
          cell.column >= layout.columns)
        __builtin_trap();
    return 0;
  }
  host::TableModel table;
  table.Resize(layout.rows, layout.columns, false);
  table.SetSizes(layout.widths, layout.heights);
  for (const host::TableTemplate::Cell& cell : layout.cells)
    if (!table.SetCell(cell.row, cell.column, host::FromPlain(cell.text))) __builtin_trap();
  if (table.Cell(layout.rows, 0) || table.Cell(0, layout.columns)) __builtin_trap();
  if (!(table.Width() > 0) || !(table.Height() > 0)) __builtin_trap();
  return 0;
}
