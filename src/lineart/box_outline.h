#pragma once
// The cells of a box outline, in the order the editor draws them.
#include <string>
#include <vector>

#include "design/design.h"

namespace glyph {

// One cell of an outline and the member of the box style that goes there.
struct OutlineCell {
    int row, col;
    std::string BoxSet::*member;
};

// The top side (left to right, corners included), the bottom side likewise, then the
// left and the right side between the corners, top to bottom.
std::vector<OutlineCell> boxOutline(const Rect& box);

// Draws the outline of `box` in `style`; an empty member of the style leaves its cells.
void drawBox(Design& design, const Rect& box, const BoxSet& style);

}  // namespace glyph
