#pragma once
// Rows of character cells as SVG pictures: pixel for pixel, each glyph drawn once and placed
// in every cell that shows it, or as text, strokes and shapes that a reader can select,
// search and scale.
#include <string>
#include <vector>

#include "picture/picture.h"
#include "picture/psf_font.h"

namespace glyph::picture {

// Rows of `columns` cells as an SVG file with exactly the pixels of drawCells, shown `scale`
// times their size. `rows` stretches the picture as withRows does (row y of the SVG repeats
// row rows[y] of the drawn cells); empty, the picture keeps its height.
std::string encodeSvg(const std::vector<CellLook>& cells, int columns, const PsfFont& font,
                      const std::vector<int>& rows, int scale);

// Rows of `columns` cells as an SVG file of text and shapes: letters and signs as <text> in
// a monospace font stack, one character centred in each cell; the line characters 179 to
// 218 as strokes that join from cell to cell; the shades 176 to 178 as the font's dot
// pattern and the blocks 219 to 223 and 254 as filled shapes. The picture is as wide as
// drawCells makes it and `shownHeight` pixels high (the cells stretched to fill it), both
// times `scale`.
std::string encodeSvgText(const std::vector<CellLook>& cells, int columns, const PsfFont& font,
                          int shownHeight, int scale);

}  // namespace glyph::picture
