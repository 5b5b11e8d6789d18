#pragma once
// Which codes a screen file can hold where they stand: a few codes end, join or vanish
// from a line when the file is read back, so a design holding them would not come back
// as it was saved.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace glyph {

class Design;

// Why `code` cannot sit at row 1..24, column 1..80 of a screen file without reading back
// differently, or nothing when it can.
std::optional<std::string> unstorableReason(uint8_t code, int row, int col);

// A cell of a design that a screen file cannot keep.
struct UnstorableCell {
    int row = 0, col = 0;
    uint8_t code = 0;
    std::string reason;
    bool operator==(const UnstorableCell&) const = default;
};

// Every cell of `design` that would read back differently from its screen file, row by
// row, left to right.
std::vector<UnstorableCell> unstorableCells(const Design& design);

}  // namespace glyph
