#pragma once
// Opening and closing gaps in a row, inserting and deleting whole rows, and shifting rows
// along. Every cell moves with its colour; a blank these open takes the colour `blank`
// the caller gives (the editor's current colour).
#include <cstdint>

#include "design/design.h"

namespace glyph {

// Opens a blank just right of `col`; the character of column 80 is lost.
void insertCellAfter(Design& design, int row, int col, uint8_t blank = Design::kDefaultColour);
// Removes the character just right of `col` and closes the gap with a blank at column
// 80; at column 80 there is none to remove and nothing changes.
void deleteCellAfter(Design& design, int row, int col, uint8_t blank = Design::kDefaultColour);
// Inserts a blank row at `row`; the rows below move down and row 24 is lost.
void insertRow(Design& design, int row, uint8_t blank = Design::kDefaultColour);
// Removes `row`; the rows below move up and row 24 becomes blank.
void deleteRow(Design& design, int row, uint8_t blank = Design::kDefaultColour);

// Moves every cell of `row` `by` columns right (left when negative); what passes column 1
// or 80 is lost and the cells opened at the other end are blanks.
void shiftRow(Design& design, int row, int by, uint8_t blank);
// Moves every row `by` rows down (up when negative); what passes row 1 or 24 is lost and
// the rows opened at the other end are blank.
void shiftRows(Design& design, int by, uint8_t blank);

}  // namespace glyph
