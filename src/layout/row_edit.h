#pragma once
// Opening and closing gaps in a row, and inserting and deleting whole rows.
#include "design/design.h"

namespace glyph {

// Opens a blank just right of `col`; the character of column 80 is lost.
void insertCellAfter(Design& design, int row, int col);
// Removes the character just right of `col` and closes the gap with a blank at column
// 80; at column 80 there is none to remove and nothing changes.
void deleteCellAfter(Design& design, int row, int col);
// Inserts a blank row at `row`; the rows below move down and row 24 is lost.
void insertRow(Design& design, int row);
// Removes `row`; the rows below move up and row 24 becomes blank.
void deleteRow(Design& design, int row);

}  // namespace glyph
