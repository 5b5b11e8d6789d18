#pragma once
// Building the fixed rows of the character utilities' pages.
#include <string>
#include <string_view>

#include "console/cp437.h"

namespace glyph {

// Writes UTF-8 `text` into the code page 437 `row` from column `col` (1-based), over
// what stands there; the row is widened with blanks as needed.
inline void placeText(std::string& row, int col, std::string_view text) {
    std::string bytes = cp437::fromUtf8(text);
    size_t from = static_cast<size_t>(col - 1);
    if (row.size() < from + bytes.size()) row.resize(from + bytes.size(), ' ');
    row.replace(from, bytes.size(), bytes);
}

// A row of `width` blanks with the UTF-8 texts placed at their columns.
struct Placed {
    int col;
    std::string_view text;
};
inline std::string pageRow(size_t width, std::initializer_list<Placed> texts) {
    std::string row(width, ' ');
    for (const Placed& p : texts) placeText(row, p.col, p.text);
    return row;
}

}  // namespace glyph
