/*
 * Lists the outline cells of a box, each with the BoxSet member that belongs there, and draws an
 * outline from that list, so the order of the cells and the choice of corner and side pieces are
 * kept in one place.
 */
#include "lineart/box_outline.h"

namespace glyph {

std::vector<OutlineCell> boxOutline(const Rect& box) {
    std::vector<OutlineCell> cells;
    for (int row : {box.top, box.bottom}) {
        const bool top = row == box.top;
        cells.push_back({row, box.left, top ? &BoxSet::UL : &BoxSet::LL});
        for (int c = box.left + 1; c <= box.right - 1; ++c) cells.push_back({row, c, &BoxSet::HS});
        cells.push_back({row, box.right, top ? &BoxSet::UR : &BoxSet::LR});
    }
    for (int col : {box.left, box.right}) {
        for (int r = box.top + 1; r <= box.bottom - 1; ++r) cells.push_back({r, col, &BoxSet::VS});
    }
    return cells;
}

void drawBox(Design& design, const Rect& box, const BoxSet& style) {
    for (const OutlineCell& cell : boxOutline(box)) {
        // The member pointer picks the style's string, and only its first byte is written into the
        // cell.
        const std::string& ch = style.*cell.member;
        if (!ch.empty()) design.set(cell.row, cell.col, static_cast<uint8_t>(ch[0]));
    }
}

}  // namespace glyph
