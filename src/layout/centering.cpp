#include "layout/centering.h"

#include <string>

namespace glyph {

namespace {
// n / 2 rounded to the nearest integer, an exact half going to the even neighbour.
int halfRoundedEven(int n) {
    const int q = n / 2;
    if (n % 2 == 0) return q;
    return q % 2 == 0 ? q : q + 1;
}
}  // namespace

bool centerRow(Design& design, int row) {
    if (design.rowBlank(row)) return false;
    const std::string line = design.row(row);
    // Only the space counts as blank; blanks inside the text stay as they are.
    const size_t first = line.find_first_not_of(' ');
    const size_t last = line.find_last_not_of(' ');
    std::string text = line.substr(first, last - first + 1);
    if (text.size() == 1) text += ' ';
    const int pad = 40 - halfRoundedEven(static_cast<int>(text.size()));
    const std::string blanks(static_cast<size_t>(pad), ' ');
    design.setRow(row, blanks + text + blanks + " ");
    return true;
}

bool centerVertically(Design& design) {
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
    Design moved;
    for (int r = first; r <= last; ++r) moved.setRow(r - first + target, design.row(r));
    design = moved;
    return true;
}

}  // namespace glyph
