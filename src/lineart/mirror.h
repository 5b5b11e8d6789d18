#pragma once
// Mirror images in code page 437: for every code the code that shows it reflected left to
// right, and the one that shows it reflected top to bottom. The forty line characters
// swap their arms (left with right, or up with down, each arm keeping its weight: ╒ and
// ╕, ┌ and └); the rest come in pairs:
//   left to right: ▌ ▐, ◄ ►, / \, ( ), [ ], { }, < >, « », ≤ ≥, ⌐ ¬
//   top to bottom: ▀ ▄, ▲ ▼, ↑ ↓, / \, ⌠ ⌡
// Every other code (letters, digits, symmetric shapes) is its own image: it keeps its
// shape and only moves. ← keeps its shape too: its image →, code 26, ends a screen file.
#include <cstdint>

#include "design/design.h"

namespace glyph {

// The code showing `code` reflected left to right.
uint8_t mirroredCode(uint8_t code);

// The code showing `code` reflected top to bottom.
uint8_t flippedCode(uint8_t code);

// Reflects the cells of `area` left to right in place: each cell's character becomes its
// mirror image and moves, with its colour, to the other side of the area.
void mirrorBlock(Design& design, const Rect& area);

// Turns the cells of `area` upside down in place, the same way from top to bottom.
void flipBlock(Design& design, const Rect& area);

}  // namespace glyph
