#pragma once
// The cells a colour art file draws. A file may draw far more than a design holds, so the
// canvas keeps the cells of its top-left corner and only measures the rest.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "design/design.h"
#include "files/sauce.h"

namespace glyph {

class ArtCanvas {
  public:
    // Keeps the cells of rows 1..keptRows and columns 1..keptCols.
    explicit ArtCanvas(int keptCols = Design::kCols, int keptRows = Design::kRows);

    // Draws `code` in `attribute` at row, column (1-based, any size).
    void put(int row, int col, uint8_t code, uint8_t attribute);
    // Makes the canvas at least `rows` x `cols` large, as a file of declared size is.
    void extend(int rows, int cols);
    // Blanks a cell in the default colour; the canvas keeps its size.
    void clear(int row, int col);
    // Blanks everything and makes the canvas empty again.
    void clearAll();

    // The columns and rows from the top-left corner to the last cell drawn (0 when
    // nothing was).
    int width() const { return width_; }
    int height() const { return height_; }
    int keptCols() const { return keptCols_; }
    int keptRows() const { return keptRows_; }

    // The code and attribute of a kept cell; a cell never drawn is a blank in the
    // default colour.
    uint8_t code(int row, int col) const { return codes_[index(row, col)]; }
    uint8_t attribute(int row, int col) const { return attributes_[index(row, col)]; }

    // The top-left 80 x 24 cells as a design.
    Design design(bool brightBackgrounds) const;

  private:
    bool kept(int row, int col) const {
        return row >= 1 && col >= 1 && row <= keptRows_ && col <= keptCols_;
    }
    size_t index(int row, int col) const {
        return static_cast<size_t>(row - 1) * static_cast<size_t>(keptCols_) +
               static_cast<size_t>(col - 1);
    }
    int keptCols_, keptRows_;
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> codes_, attributes_;
};

// What a reader of a colour art file found in it.
struct ArtRead {
    ArtCanvas canvas;
    bool brightBackgrounds = false;
    std::optional<Sauce> sauce;
    bool paletteDropped = false;     // the file's own palette was not loaded
    bool fontDropped = false;        // the file's own font was not loaded
    std::vector<std::string> notes;  // more the user should be told, one sentence each
};

}  // namespace glyph
