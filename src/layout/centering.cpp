#include "layout/centering.h"

#include <algorithm>
#include <string>

#include "layout/row_edit.h"

namespace glyph {

namespace {
// n / 2 rounded to the nearest integer, an exact half going to the even neighbour.
int halfRoundedEven(int n) {
    const int q = n / 2;
    if (n % 2 == 0) return q;
    return q % 2 == 0 ? q : q + 1;
}
// Moves the cells of `from` so that its top-left corner is at (top, left); the cells it
// leaves become blanks in `blankColour`. Returns the rectangle it covers now.
Rect moveBlock(Design& design, const Rect& from, int top, int left, uint8_t blankColour) {
    const Design before = design;
    const Rect to{top, left, top + from.height() - 1, left + from.width() - 1};
    for (int r = from.top; r <= from.bottom; ++r) {
        for (int c = from.left; c <= from.right; ++c) {
            design.set(r, c, ' ');
            design.setColour(r, c, blankColour);
        }
    }
    for (int r = 0; r < from.height(); ++r) {
        for (int c = 0; c < from.width(); ++c) {
            design.set(to.top + r, to.left + c, before.at(from.top + r, from.left + c));
            design.setColour(to.top + r, to.left + c, before.colour(from.top + r, from.left + c));
        }
    }
    return to;
}

}  // namespace

bool centerRow(Design& design, int row, uint8_t blank) {
    if (design.rowBlank(row)) return false;
    const std::string line = design.row(row);
    // Only the space counts as blank; blanks inside the text stay as they are.
    const size_t first = line.find_first_not_of(' ');
    const size_t last = line.find_last_not_of(' ');
    int width = static_cast<int>(last - first + 1);
    if (width == 1) width = 2;
    const int pad = 40 - halfRoundedEven(width);
    // Everything outside the text is blank, so moving the whole row moves the text alone
    // as far as characters go, and keeps every colour with its cell.
    shiftRow(design, row, pad - static_cast<int>(first), blank);
    return true;
}

bool centerVertically(Design& design, uint8_t blank) {
    int first = 0, last = 0;
    for (int r = 1; r <= Design::kRows && first == 0; ++r) {
        if (!design.rowBlank(r)) first = r;
    }
    if (first == 0) return false;
    for (int r = Design::kRows; r >= 1 && last == 0; --r) {
        if (!design.rowBlank(r)) last = r;
    }
    // The block of rows first..last moves to start in row 13 - H; it always still ends at
    // row 24 or above, so no text is lost.
    const int h = halfRoundedEven(last - first);
    const int target = 13 - h;
    shiftRows(design, target - first, blank);
    return true;
}

Rect centerBlockHorizontally(Design& design, const Rect& block, uint8_t blankColour) {
    const int left = 41 - halfRoundedEven(std::max(block.width(), 2));
    return moveBlock(design, block, block.top, left, blankColour);
}

Rect centerBlockVertically(Design& design, const Rect& block, uint8_t blankColour) {
    const int top = 13 - halfRoundedEven(block.height() - 1);
    return moveBlock(design, block, top, block.left, blankColour);
}

}  // namespace glyph
