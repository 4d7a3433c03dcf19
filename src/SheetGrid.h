// The grid in which the sheets of a specification are laid out: its total size and the offset of
// each sheet's cell from the first. Pure arithmetic.
#pragma once

struct SheetGridSize {
  double width = 0;
  double height = 0;
};

// The total size of count sheets of sizeX by sizeY in columns, gap apart; a row is started for a
// part-filled last row, and the width counts every column, filled or not. Columns below 1 count
// as 1.
SheetGridSize SheetGridTotal(int count, int columns, double sizeX, double sizeY, int gap);

struct SheetOffset {
  double dx = 0;
  double dy = 0;
};

// How far sheet index (from 0) lies from the first: columns run to the right, rows downwards.
SheetOffset SheetCellOffset(int index, int columns, double sizeX, double sizeY, int gap);
