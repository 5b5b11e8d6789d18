#pragma once
// Smart junctions: the forty line characters of code page 437 (codes 179 to 218) as arms
// (up, down, left, right) of a weight (single or double), and the character that joins
// the arms the neighbouring cells of a design offer a cell.
//
// A neighbour offers a cell an arm when its own character is a line character with an arm
// pointing at that cell; the offered arm has that neighbour's arm's weight. Cells beyond
// the edges of the design offer nothing.
//
// Code page 437 has a character for every set of arms except two kinds, and the join
// resolves them by two rules, in this order:
//   1. Mixed weights on one axis (double arm on the left, single arm on the right, say):
//      both arms of that axis take the weight the cell's own line character has on that
//      axis, when it has an arm there; otherwise both take double. So a double line that
//      meets a single line end to end keeps both lines as they are, and a new junction
//      placed between them is double.
//   2. A single arm alone: the straight line along that axis in that arm's weight (an arm
//      from the left only gives ─ or ═), so the end of a line stays a line.
// Every other set of arms has exactly one character: both arms of an axis always share a
// weight, the arms of the other axis may have the other weight (╞ ╟ ╤ ╥ ╪ ╫ ╒ ╓ ...).
#include <array>
#include <cstdint>
#include <optional>

#include "design/design.h"

namespace glyph {

enum class Weight : uint8_t { None, Single, Double };

// The arms of a line character, or the arms a cell's neighbours offer it.
struct Arms {
    Weight up = Weight::None, down = Weight::None, left = Weight::None, right = Weight::None;

    bool empty() const { return count() == 0; }
    int count() const;
    bool operator==(const Arms&) const = default;
};

// One line character and its arms.
struct LineCharacter {
    uint8_t code;
    Arms arms;
};

// The forty line characters of code page 437, codes 179 to 218 in order.
extern const std::array<LineCharacter, 40> kLineCharacters;

// True for the forty line characters, codes 179 to 218.
bool isLineCharacter(uint8_t code);

// The arms of a line character; nothing for any other code.
std::optional<Arms> armsOf(uint8_t code);

// The line character with exactly these arms; nothing when code page 437 has none.
std::optional<uint8_t> characterWith(const Arms& arms);

// The arms the four neighbours of (row, col) offer it.
Arms offeredArms(const Design& design, int row, int col);

// The line character that joins `offered` by the rules above; `own` is the cell's present
// character, whose weights settle mixed axes. Nothing when no arm is offered.
std::optional<uint8_t> joinArms(const Arms& offered, uint8_t own);

// The line character that joins the arms the neighbours of (row, col) offer it; nothing
// when none offers an arm (the caller rings the bell).
std::optional<uint8_t> joinAt(const Design& design, int row, int col);

// `design` with every cell of `area` (clipped to the design) that holds a line character
// replaced by the join of the arms its neighbours offer it. Every cell is computed from
// `design` as given, never from cells already repaired, so the result does not depend on
// the order of the cells. A junction left by an erased line loses the arms nobody offers
// any more, lines that only run side by side stay apart, and a line character whose
// neighbours offer no arm at all is kept as it is.
Design repairJunctions(const Design& design, const Rect& area);

// The whole design repaired.
Design repairJunctions(const Design& design);

}  // namespace glyph
