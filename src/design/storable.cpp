#include "design/storable.h"

#include "design/design.h"

namespace glyph {

std::optional<std::string> unstorableReason(uint8_t code, int row, int col) {
    switch (code) {
        case 0: return "code 0 is dropped when a screen file is read";
        case 13: return "code 13 ends a line of a screen file";
        case 26: return "code 26 ends a screen file";
        case 10:
            // The carriage return after a line feed is read as a character, so the next
            // row would be read into this one.
            if (col == Design::kCols && row < Design::kRows) {
                return "code 10 in column 80 joins the next row to this one";
            }
            return std::nullopt;
        default: return std::nullopt;
    }
}

std::vector<UnstorableCell> unstorableCells(const Design& design) {
    std::vector<UnstorableCell> cells;
    for (int r = 1; r <= Design::kRows; ++r) {
        for (int c = 1; c <= Design::kCols; ++c) {
            uint8_t code = design.at(r, c);
            if (auto why = unstorableReason(code, r, c)) cells.push_back({r, c, code, *why});
        }
    }
    return cells;
}

}  // namespace glyph
