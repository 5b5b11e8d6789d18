/*
 * Stores drawn cells in two flat row-major vectors of keptCols x keptRows, while width and height
 * track the farthest cell any put or extend reached, kept or not; readers draw with put, and
 * design copies the kept corner into a Design.
 */
#include "files/art_canvas.h"

#include <algorithm>

namespace glyph {

// Negative sizes clamp to 0, so the vectors never get a negative count and kept() then rejects
// every cell.
ArtCanvas::ArtCanvas(int keptCols, int keptRows)
    : keptCols_(std::max(keptCols, 0)),
      keptRows_(std::max(keptRows, 0)),
      codes_(static_cast<size_t>(keptCols_) * static_cast<size_t>(keptRows_), ' '),
      attributes_(codes_.size(), Design::kDefaultColour) {}

void ArtCanvas::put(int row, int col, uint8_t code, uint8_t attribute) {
    // Measuring comes before the kept test, so a cell drawn at row 30 still makes the height 30.
    extend(row, col);
    if (!kept(row, col)) return;
    codes_[index(row, col)] = code;
    attributes_[index(row, col)] = attribute;
}

void ArtCanvas::extend(int rows, int cols) {
    width_ = std::max(width_, cols);
    height_ = std::max(height_, rows);
}

void ArtCanvas::clear(int row, int col) {
    if (!kept(row, col)) return;
    codes_[index(row, col)] = ' ';
    attributes_[index(row, col)] = Design::kDefaultColour;
}

void ArtCanvas::clearAll() {
    std::fill(codes_.begin(), codes_.end(), ' ');
    std::fill(attributes_.begin(), attributes_.end(), Design::kDefaultColour);
    width_ = height_ = 0;
}

Design ArtCanvas::design(bool brightBackgrounds) const {
    Design design;
    design.brightBackgrounds = brightBackgrounds;
    const int rows = std::min(keptRows_, Design::kRows);
    const int cols = std::min(keptCols_, Design::kCols);
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= cols; ++c) {
            design.set(r, c, code(r, c));
            design.setColour(r, c, attribute(r, c));
        }
    }
    return design;
}

}  // namespace glyph
