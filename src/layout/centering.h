#pragma once
// Centring a row and the whole design, on the design alone. The text moves with its
// colours, and the blanks around it with theirs; cells opened at an edge are blanks in the
// colour `blank` the caller gives (the editor's current colour).
#include <cstdint>

#include "design/design.h"

namespace glyph {

// Centres the text of `row` (from its first to its last non-blank character) by its own
// width. Returns false, changing nothing, when the row is blank.
bool centerRow(Design& design, int row, uint8_t blank = Design::kDefaultColour);

// Moves the block of rows from the first to the last non-blank one so that it starts in
// row 13 - H, H being half its height less one, rounded to even. Returns false, changing
// nothing, when the design is blank.
bool centerVertically(Design& design, uint8_t blank = Design::kDefaultColour);

// Moves the cells of `block` (characters with their colours) as one piece so that it sits
// between columns 1 and 80 where centerRow puts a row's text of the block's width: its
// left column is 41 - W, W being half its width rounded to even (a block one column wide
// counts as two, like a single character). The cells it leaves become blanks in
// `blankColour`. Returns the block's new rectangle.
Rect centerBlockHorizontally(Design& design, const Rect& block, uint8_t blankColour);

// The same between rows 1 and 24, where centerVertically puts rows of the block's height:
// its top row is 13 - H, H being half its height less one rounded to even.
Rect centerBlockVertically(Design& design, const Rect& block, uint8_t blankColour);

}  // namespace glyph
