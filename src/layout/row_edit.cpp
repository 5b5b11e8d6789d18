/*
 * Edits the design's cells in place, copying code and colour together, one cell or one whole row
 * at a time. Each move walks in the direction that reads every source before it is overwritten:
 * from the far end back toward the gap when moving right or down, from the near end when moving
 * left or up. The cells or rows left behind become blanks in the caller's colour.
 */
#include "layout/row_edit.h"

namespace glyph {

namespace {

// Copies the cell (row, from) to (row, to), its code and its colour.
void moveCell(Design& design, int row, int from, int to) {
    design.put(row, to, design.at(row, from), design.colour(row, from));
}

// Copies row `from` to row `to`, codes and colours.
void moveRow(Design& design, int from, int to) {
    for (int c = 1; c <= Design::kCols; ++c) {
        design.put(to, c, design.at(from, c), design.colour(from, c));
    }
}

void blankRowIn(Design& design, int row, uint8_t blank) {
    design.fill({row, 1, row, Design::kCols}, ' ', blank);
}

}  // namespace

void insertCellAfter(Design& design, int row, int col, uint8_t blank) {
    if (col >= Design::kCols) return;
    // Right to left, so each cell is copied before its left neighbour overwrites it; with col 10,
    // columns 11 to 79 move to 12 to 80.
    for (int c = Design::kCols; c >= col + 2; --c) moveCell(design, row, c - 1, c);
    design.put(row, col + 1, ' ', blank);
}

void deleteCellAfter(Design& design, int row, int col, uint8_t blank) {
    if (col >= Design::kCols) return;
    // Left to right: with col 10, column 12 moves into 11 first, and so on until column 80 moves
    // into 79.
    for (int c = col + 1; c < Design::kCols; ++c) moveCell(design, row, c + 1, c);
    design.put(row, Design::kCols, ' ', blank);
}

void insertRow(Design& design, int row, uint8_t blank) {
    // Bottom up, row 23 into 24 first, so no row is overwritten before it has been copied.
    for (int k = Design::kRows; k >= row + 1; --k) moveRow(design, k - 1, k);
    blankRowIn(design, row, blank);
}

void deleteRow(Design& design, int row, uint8_t blank) {
    for (int k = row; k <= Design::kRows - 1; ++k) moveRow(design, k + 1, k);
    blankRowIn(design, Design::kRows, blank);
}

void shiftRow(Design& design, int row, int by, uint8_t blank) {
    if (by > 0) {
        for (int c = Design::kCols; c >= 1; --c) {
            // With by 3, columns 4 to 80 take columns 1 to 77 and columns 1 to 3 become blanks; a
            // shift of 80 or more blanks the whole row.
            if (c - by >= 1) {
                moveCell(design, row, c - by, c);
            } else {
                design.put(row, c, ' ', blank);
            }
        }
    } else if (by < 0) {
        for (int c = 1; c <= Design::kCols; ++c) {
            // `c - by` lies right of c here: with by -3, columns 1 to 77 take 4 to 80 and 78 to 80
            // become blanks.
            if (c - by <= Design::kCols) {
                moveCell(design, row, c - by, c);
            } else {
                design.put(row, c, ' ', blank);
            }
        }
    }
}

void shiftRows(Design& design, int by, uint8_t blank) {
    if (by > 0) {
        for (int r = Design::kRows; r >= 1; --r) {
            // The same scheme with whole rows: with by 2, rows 3 to 24 take rows 1 to 22 and rows
            // 1 and 2 are blanked.
            if (r - by >= 1) {
                moveRow(design, r - by, r);
            } else {
                blankRowIn(design, r, blank);
            }
        }
    } else if (by < 0) {
        for (int r = 1; r <= Design::kRows; ++r) {
            if (r - by <= Design::kRows) {
                moveRow(design, r - by, r);
            } else {
                blankRowIn(design, r, blank);
            }
        }
    }
}

}  // namespace glyph
