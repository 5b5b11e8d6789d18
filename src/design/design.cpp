/*
 * Stores a design as two flat row-major arrays, one of codes and one of attribute bytes, reached
 * through a 1-based index that asserts its bounds. Rectangle reads, fills and paints go cell by
 * cell, while putBlock clips whatever falls outside the design. Screen files become 24 CR LF-ended
 * rows, and they are read back through splitLines and fromLines.
 */
#include "design/design.h"

#include <algorithm>
#include <cassert>

#include "console/text_file.h"

namespace glyph {

// Members in the order UL, UR, LL, LR, VS, HS.
const BoxSet kSingleBox{"\xDA", "\xBF", "\xC0", "\xD9", "\xB3", "\xC4"};
const BoxSet kDoubleBox{"\xC9", "\xBB", "\xC8", "\xBC", "\xBA", "\xCD"};

Rect Rect::spanning(int row1, int col1, int row2, int col2) {
    return {std::min(row1, row2), std::min(col1, col2), std::max(row1, row2), std::max(col1, col2)};
}

// Row 2, column 1 gives 80; row 24, column 80 gives 1919.
size_t Design::index(int row, int col) {
    assert(row >= 1 && row <= kRows && col >= 1 && col <= kCols);
    return static_cast<size_t>((row - 1) * kCols + (col - 1));
}

std::string Design::row(int row) const {
    const auto* first = cells_.data() + index(row, 1);
    // The codes are bytes, so the row's 80 cells read straight into one string.
    return std::string(reinterpret_cast<const char*>(first), kCols);
}

void Design::setRow(int row, std::string_view text) {
    const size_t start = index(row, 1);
    for (size_t i = 0; i < kCols; ++i) {
        // Short text is padded with blanks, and only the first 80 bytes of long text are used.
        cells_[start + i] = i < text.size() ? static_cast<uint8_t>(text[i]) : ' ';
    }
}

std::vector<std::string> Design::rows() const {
    std::vector<std::string> all;
    for (int r = 1; r <= kRows; ++r) all.push_back(row(r));
    return all;
}

bool Design::rowBlank(int row) const {
    const auto first = cells_.begin() + static_cast<std::ptrdiff_t>(index(row, 1));
    return std::all_of(first, first + kCols, [](uint8_t c) { return c == ' '; });
}

bool Design::hasColour() const {
    // Bright backgrounds count as colour even when every cell has the default attribute, because
    // bit 7 then means something else.
    return brightBackgrounds || std::any_of(colours_.begin(), colours_.end(),
                                            [](uint8_t a) { return a != kDefaultColour; });
}

bool Design::blank() const {
    return std::all_of(cells_.begin(), cells_.end(), [](uint8_t c) { return c == ' '; });
}

std::vector<std::string> Design::block(const Rect& area) const {
    std::vector<std::string> lines;
    for (int r = area.top; r <= area.bottom; ++r) {
        // Columns are 1-based: left 5 with width 3 takes bytes 4 to 6 of the row.
        lines.push_back(
            row(r).substr(static_cast<size_t>(area.left - 1), static_cast<size_t>(area.width())));
    }
    return lines;
}

void Design::putBlock(int row, int col, const std::vector<std::string>& lines) {
    for (size_t i = 0; i < lines.size(); ++i) {
        const int r = row + static_cast<int>(i);
        // Each row and column is checked on its own, so a block starting above or left of the
        // design still places its visible part.
        if (r < 1 || r > kRows) continue;
        for (size_t j = 0; j < lines[i].size(); ++j) {
            const int c = col + static_cast<int>(j);
            if (c < 1 || c > kCols) continue;
            set(r, c, static_cast<uint8_t>(lines[i][j]));
        }
    }
}

// No clipping here: every cell of area must lie inside the design, since set asserts its bounds.
void Design::fill(const Rect& area, uint8_t code) {
    for (int r = area.top; r <= area.bottom; ++r) {
        for (int c = area.left; c <= area.right; ++c) set(r, c, code);
    }
}

void Design::fill(const Rect& area, uint8_t code, uint8_t attribute) {
    fill(area, code);
    paint(area, attribute);
}

void Design::paint(const Rect& area, uint8_t attribute) {
    for (int r = area.top; r <= area.bottom; ++r) {
        for (int c = area.left; c <= area.right; ++c) setColour(r, c, attribute);
    }
}

CellBlock Design::cellBlock(const Rect& area) const {
    // Codes come from block, and the colours are gathered in the same order, so both lists have
    // the same shape.
    CellBlock cells{block(area), {}};
    for (int r = area.top; r <= area.bottom; ++r) {
        std::string line;
        for (int c = area.left; c <= area.right; ++c)
            line.push_back(static_cast<char>(colour(r, c)));
        cells.colours.push_back(std::move(line));
    }
    return cells;
}

void Design::putBlock(int row, int col, const CellBlock& cells) {
    // Codes go first, then colours, with the same clipping; cells beyond a shorter colour row keep
    // their colour.
    putBlock(row, col, cells.codes);
    for (size_t i = 0; i < cells.colours.size(); ++i) {
        const int r = row + static_cast<int>(i);
        if (r < 1 || r > kRows) continue;
        for (size_t j = 0; j < cells.colours[i].size(); ++j) {
            const int c = col + static_cast<int>(j);
            if (c < 1 || c > kCols) continue;
            setColour(r, c, static_cast<uint8_t>(cells.colours[i][j]));
        }
    }
}

std::string Design::screenFileBytes() const {
    std::string bytes;
    // 24 rows of 80 bytes plus CR LF each give 1968 bytes.
    bytes.reserve(kScreenFileBytes);
    for (int r = 1; r <= kRows; ++r) {
        bytes += row(r);
        bytes += "\r\n";
    }
    return bytes;
}

Design Design::fromScreenFile(std::string_view bytes) {
    // Lines after the 24th are ignored by fromLines.
    return fromLines(splitLines(bytes));
}

Design Design::fromLines(const std::vector<std::string>& lines) {
    Design design;
    // Rows that lines does not reach keep the blanks and default colour of the new design.
    for (size_t i = 0; i < lines.size() && i < kRows; ++i) {
        design.setRow(static_cast<int>(i) + 1, lines[i]);
    }
    return design;
}

std::string fitWidth(std::string_view text, size_t width) {
    // "abc" at width 5 gives "abc  "; at width 2 it gives "ab".
    std::string fitted(text.substr(0, std::min(text.size(), width)));
    fitted.resize(width, ' ');
    return fitted;
}

}  // namespace glyph
