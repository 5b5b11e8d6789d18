#pragma once
// The model of the PC text screen that everything is drawn on: 25 rows of 80 cells,
// each a code page 437 code with colours, and the cursor. Backends only show it.
#include <array>
#include <cstdint>

namespace glyph {

struct Cell {
    uint8_t ch = ' ';
    uint8_t fg = 7;  // 0..15, the PC text palette
    uint8_t bg = 0;  // 0..15 (8..15: the bright backgrounds a design may use)
    bool reverse = false;
    bool operator==(const Cell&) const = default;
};

struct Screen {
    static constexpr int kRows = 25;
    static constexpr int kCols = 80;

    std::array<Cell, kRows * kCols> cells{};
    int cursorRow = 1;  // 1..25
    int cursorCol = 1;  // 1..80
    bool cursorVisible = true;
    int scanStart = 6;  // cursor shape: first and last scan line of an 8-line cell
    int scanEnd = 7;
    int border = 0;
    // A rectangle of rows 1..24 shown in reverse video over the cells (a marked block);
    // top 0: none. It is part of what is shown, never of the cells themselves.
    int highlightTop = 0, highlightLeft = 0, highlightBottom = 0, highlightRight = 0;

    bool highlighted(int row, int col) const {
        return highlightTop > 0 && row >= highlightTop && row <= highlightBottom &&
               col >= highlightLeft && col <= highlightRight;
    }
    // The cell as the display shows it: reversed once more where it is highlighted.
    Cell shown(int row, int col) const {
        Cell cell = at(row, col);
        if (highlighted(row, col)) cell.reverse = !cell.reverse;
        return cell;
    }

    Cell& at(int row, int col) { return cells[static_cast<size_t>((row - 1) * kCols + (col - 1))]; }
    const Cell& at(int row, int col) const {
        return cells[static_cast<size_t>((row - 1) * kCols + (col - 1))];
    }
};

}  // namespace glyph
