#pragma once
// Centring a row and the whole design, on the design alone.
#include "design/design.h"

namespace glyph {

// Centres the text of `row` (from its first to its last non-blank character) by its own
// width. Returns false, changing nothing, when the row is blank.
bool centerRow(Design& design, int row);

// Moves the block of rows from the first to the last non-blank one so that it starts in
// row 13 - H, H being half its height less one, rounded to even. Returns false, changing
// nothing, when the design is blank.
bool centerVertically(Design& design);

}  // namespace glyph
