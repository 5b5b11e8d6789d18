/*
 * Implements the junction rules over a fixed table of the forty line characters. armsOf maps a
 * code to its arms by index, and characterWith searches the table the other way. offeredArms
 * collects the neighbour arms that point at a cell, joinArms settles them by the two rules and
 * looks up the result, and repairJunctions applies this across an area. It reads the design as
 * given and writes into a copy.
 */
#include "lineart/junctions.h"

#include <algorithm>

namespace glyph {

namespace {

// Arms from their weights as digits: 0 none, 1 single, 2 double; up, down, left, right.
constexpr Arms arms(int up, int down, int left, int right) {
    // The casts rely on Weight's order None, Single, Double matching the digits 0, 1, 2.
    return {static_cast<Weight>(up), static_cast<Weight>(down), static_cast<Weight>(left),
            static_cast<Weight>(right)};
}

// The line codes form one unbroken range, so armsOf indexes kLineCharacters by the offset from
// kFirstLine.
constexpr uint8_t kFirstLine = 179, kLastLine = 218;

// The heavier of two weights.
Weight heavier(Weight a, Weight b) {
    // Goes by the enum order: Double beats Single, and Single beats None.
    return std::max(a, b);
}

// Settles one axis whose arms `a` and `b` differ in weight (both present): they take
// `own`, the weight the cell's character has on that axis, or double without one.
void settleAxis(Weight& a, Weight& b, Weight own) {
    // Nothing to settle when an arm is missing or both already match; a double left with a single
    // right and no own arm on that axis become double on both sides.
    if (a == Weight::None || b == Weight::None || a == b) return;
    a = b = own == Weight::None ? Weight::Double : own;
}

}  // namespace

// clang-format off
const std::array<LineCharacter, 40> kLineCharacters = {{
    {179, arms(1, 1, 0, 0)},  // │
    {180, arms(1, 1, 1, 0)},  // ┤
    {181, arms(1, 1, 2, 0)},  // ╡
    {182, arms(2, 2, 1, 0)},  // ╢
    {183, arms(0, 2, 1, 0)},  // ╖
    {184, arms(0, 1, 2, 0)},  // ╕
    {185, arms(2, 2, 2, 0)},  // ╣
    {186, arms(2, 2, 0, 0)},  // ║
    {187, arms(0, 2, 2, 0)},  // ╗
    {188, arms(2, 0, 2, 0)},  // ╝
    {189, arms(2, 0, 1, 0)},  // ╜
    {190, arms(1, 0, 2, 0)},  // ╛
    {191, arms(0, 1, 1, 0)},  // ┐
    {192, arms(1, 0, 0, 1)},  // └
    {193, arms(1, 0, 1, 1)},  // ┴
    {194, arms(0, 1, 1, 1)},  // ┬
    {195, arms(1, 1, 0, 1)},  // ├
    {196, arms(0, 0, 1, 1)},  // ─
    {197, arms(1, 1, 1, 1)},  // ┼
    {198, arms(1, 1, 0, 2)},  // ╞
    {199, arms(2, 2, 0, 1)},  // ╟
    {200, arms(2, 0, 0, 2)},  // ╚
    {201, arms(0, 2, 0, 2)},  // ╔
    {202, arms(2, 0, 2, 2)},  // ╩
    {203, arms(0, 2, 2, 2)},  // ╦
    {204, arms(2, 2, 0, 2)},  // ╠
    {205, arms(0, 0, 2, 2)},  // ═
    {206, arms(2, 2, 2, 2)},  // ╬
    {207, arms(1, 0, 2, 2)},  // ╧
    {208, arms(2, 0, 1, 1)},  // ╨
    {209, arms(0, 1, 2, 2)},  // ╤
    {210, arms(0, 2, 1, 1)},  // ╥
    {211, arms(2, 0, 0, 1)},  // ╙
    {212, arms(1, 0, 0, 2)},  // ╘
    {213, arms(0, 1, 0, 2)},  // ╒
    {214, arms(0, 2, 0, 1)},  // ╓
    {215, arms(2, 2, 1, 1)},  // ╫
    {216, arms(1, 1, 2, 2)},  // ╪
    {217, arms(1, 0, 1, 0)},  // ┘
    {218, arms(0, 1, 0, 1)},  // ┌
}};
// clang-format on

int Arms::count() const {
    // Each comparison is a bool that counts as 0 or 1.
    return (up != Weight::None) + (down != Weight::None) + (left != Weight::None) +
           (right != Weight::None);
}

bool isLineCharacter(uint8_t code) {
    return code >= kFirstLine && code <= kLastLine;
}

std::optional<Arms> armsOf(uint8_t code) {
    if (!isLineCharacter(code)) return std::nullopt;
    // Code 197 gives index 18, the entry with four single arms.
    return kLineCharacters[code - kFirstLine].arms;
}

std::optional<uint8_t> characterWith(const Arms& wanted) {
    for (const auto& line : kLineCharacters) {
        // A linear search of the forty entries; none of them has mixed weights on one axis or a
        // lone arm, so such sets find nothing.
        if (line.arms == wanted) return line.code;
    }
    return std::nullopt;
}

Arms offeredArms(const Design& design, int row, int col) {
    // The arms of the character at (r, c), none outside the design.
    auto at = [&](int r, int c) {
        // A cell beyond the edge and a cell with no line character both offer Arms{}, with every
        // arm none.
        if (r < 1 || r > Design::kRows || c < 1 || c > Design::kCols) return Arms{};
        return armsOf(design.at(r, c)).value_or(Arms{});
    };
    // Each neighbour offers the arm that points back at this cell: the one above offers its down
    // arm, the one on the left its right arm.
    return {at(row - 1, col).down, at(row + 1, col).up, at(row, col - 1).right,
            at(row, col + 1).left};
}

std::optional<uint8_t> joinArms(const Arms& offered, uint8_t own) {
    if (offered.empty()) return std::nullopt;
    Arms joined = offered;
    const Arms mine = armsOf(own).value_or(Arms{});
    // The cell's own weight on an axis is its heavier arm there; with ╞ present, both vertical
    // arms are single, so a mixed vertical axis becomes single.
    settleAxis(joined.up, joined.down, heavier(mine.up, mine.down));
    settleAxis(joined.left, joined.right, heavier(mine.left, mine.right));
    // Settling only changes weights and never removes an arm, so a lone arm here was already alone
    // when offered; a double arm from the left alone becomes ═.
    if (joined.count() == 1) {
        // A lone arm is the end of a line: the straight line along its axis.
        Weight w = heavier(heavier(joined.up, joined.down), heavier(joined.left, joined.right));
        bool vertical = joined.up != Weight::None || joined.down != Weight::None;
        joined = vertical ? Arms{w, w, Weight::None, Weight::None}
                          : Arms{Weight::None, Weight::None, w, w};
    }
    return characterWith(joined);
}

std::optional<uint8_t> joinAt(const Design& design, int row, int col) {
    return joinArms(offeredArms(design, row, col), design.at(row, col));
}

Design repairJunctions(const Design& design, const Rect& area) {
    Design repaired = design;
    // Clamped to rows 1 to 24 and columns 1 to 80, so an area reaching past the edges is cut
    // rather than read out of range.
    for (int r = std::max(area.top, 1); r <= std::min(area.bottom, Design::kRows); ++r) {
        for (int c = std::max(area.left, 1); c <= std::min(area.right, Design::kCols); ++c) {
            // Only cells that already hold line characters change; blanks and text next to lines
            // are never turned into junctions.
            if (!isLineCharacter(design.at(r, c))) continue;
            if (auto joined = joinAt(design, r, c)) repaired.set(r, c, *joined);
        }
    }
    return repaired;
}

Design repairJunctions(const Design& design) {
    return repairJunctions(design, Rect{1, 1, Design::kRows, Design::kCols});
}

}  // namespace glyph
