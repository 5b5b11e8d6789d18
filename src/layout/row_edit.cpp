#include "layout/row_edit.h"

namespace glyph {

void insertCellAfter(Design& design, int row, int col) {
    const std::string text = design.row(row);
    const auto c = static_cast<size_t>(col);
    design.setRow(row, text.substr(0, c) + " " + text.substr(c));
}

void deleteCellAfter(Design& design, int row, int col) {
    if (col >= Design::kCols) return;
    const std::string text = design.row(row);
    const auto c = static_cast<size_t>(col);
    design.setRow(row, text.substr(0, c) + text.substr(c + 1));
}

void insertRow(Design& design, int row) {
    for (int k = Design::kRows; k >= row + 1; --k) design.setRow(k, design.row(k - 1));
    design.setRow(row, "");
}

void deleteRow(Design& design, int row) {
    for (int k = row; k <= Design::kRows - 1; ++k) design.setRow(k, design.row(k + 1));
    design.setRow(Design::kRows, "");
}

}  // namespace glyph
