/*
 * Lays out equal sheets by stepping one sheet plus one gap per cell.
 */
#include "SheetGrid.h"

#include <algorithm>

SheetGridSize SheetGridTotal(int count, int columns, double sizeX, double sizeY, int gap) {
  columns = std::max(columns, 1);
  // Five sheets in 2 columns need 5 / 2 + 1 = 3 rows.
  const int rows = count / columns + (count % columns ? 1 : 0);
  const double interval = gap;
  // No gap follows the last cell: 2 columns of 100 with gap 10 give 2 * 110 - 10 = 210.
  return {columns * (sizeX + interval) - interval, rows * (sizeY + interval) - interval};
}

SheetOffset SheetCellOffset(int index, int columns, double sizeX, double sizeY, int gap) {
  columns = std::max(columns, 1);
  const int column = index % columns;
  const int row = index / columns;
  const double interval = gap;
  // Written as a difference so that the first row gives 0, not -0.
  return {column * (sizeX + interval), 0.0 - row * (sizeY + interval)};
}
