// The mirror images of code page 437 and blocks mirrored left to right and turned upside
// down.
#include "lineart/mirror.h"

#include <gtest/gtest.h>

#include <utility>

#include "console/cp437.h"
#include "design/design.h"
#include "design/storable.h"
#include "lineart/junctions.h"

namespace glyph {
namespace {

// Converts one UTF-8 character to its single code-page byte and records a failure if the
// conversion gives any other length.
uint8_t code(const char* utf8) {
    const std::string c = cp437::fromUtf8(utf8);
    EXPECT_EQ(c.size(), 1u) << utf8;
    return static_cast<uint8_t>(c[0]);
}

// Arms lists up, down, left, right: mirroring swaps left and right, flipping swaps up and down,
// and each arm keeps its own value.
TEST(MirrorTable, EveryLineCharacterSwapsItsArmsKeepingTheirWeights) {
    for (const LineCharacter& line : kLineCharacters) {
        const Arms a = line.arms;
        const auto mirrored = armsOf(mirroredCode(line.code));
        const auto flipped = armsOf(flippedCode(line.code));
        // Stops the test here when an image is not a line character, before the optional is
        // dereferenced.
        ASSERT_TRUE(mirrored && flipped) << int(line.code);
        EXPECT_EQ(*mirrored, (Arms{a.up, a.down, a.right, a.left})) << int(line.code);
        EXPECT_EQ(*flipped, (Arms{a.down, a.up, a.left, a.right})) << int(line.code);
    }
}

TEST(MirrorTable, NamedPairsInBothDirections) {
    const std::pair<const char*, const char*> mirrors[] = {
        {"╒", "╕"}, {"╞", "╡"}, {"┌", "┐"},  {"╟", "╢"}, {"╙", "╜"},
        {"▌", "▐"}, {"◄", "►"}, {"/", "\\"}, {"(", ")"}, {"[", "]"},
        {"{", "}"}, {"<", ">"}, {"«", "»"},  {"≤", "≥"}, {"⌐", "¬"}};
    // "/" and "\\" appear in both lists, since each diagonal turns into the other whether mirrored
    // or flipped.
    const std::pair<const char*, const char*> flips[] = {{"┌", "└"}, {"╒", "╘"},  {"╤", "╧"},
                                                         {"╥", "╨"}, {"▀", "▄"},  {"▲", "▼"},
                                                         {"↑", "↓"}, {"/", "\\"}, {"⌠", "⌡"}};
    for (const auto& [a, b] : mirrors) {
        EXPECT_EQ(mirroredCode(code(a)), code(b)) << a;
        EXPECT_EQ(mirroredCode(code(b)), code(a)) << b;
    }
    for (const auto& [a, b] : flips) {
        EXPECT_EQ(flippedCode(code(a)), code(b)) << a;
        EXPECT_EQ(flippedCode(code(b)), code(a)) << b;
    }
    // Shapes without an image keep their shape.
    for (const char* same : {"A", "b", "p", "1", "─", "│", "┼", "╬", "█", "░", "♥", "?", "←"}) {
        EXPECT_EQ(mirroredCode(code(same)), code(same)) << same;
    }
    // ▌, ◄, ( and < swap under mirroring but are their own image under flipping.
    for (const char* same : {"A", "─", "┼", "▌", "◄", "(", "<", "v"}) {
        EXPECT_EQ(flippedCode(code(same)), code(same)) << same;
    }
}

// All 256 codes are tried. Applying either image twice must give the code back. Any image that
// differs from its code must get no reason from unstorableReason, tried with third argument 1 and
// Design::kCols.
TEST(MirrorTable, TwiceIsEveryCodeItselfAndNoImageIsHarderToSave) {
    for (int c = 0; c < 256; ++c) {
        const auto original = static_cast<uint8_t>(c);
        EXPECT_EQ(mirroredCode(mirroredCode(original)), original) << c;
        EXPECT_EQ(flippedCode(flippedCode(original)), original) << c;
        for (uint8_t image : {mirroredCode(original), flippedCode(original)}) {
            if (image == original) continue;
            EXPECT_FALSE(unstorableReason(image, 1, 1)) << c;
            EXPECT_FALSE(unstorableReason(image, 1, Design::kCols)) << c;
        }
    }
}

// The rows of `lines` (UTF-8) as a design, each line starting in column 3 of row 2 on,
// every cell of row r in colour r.
Design drawing(const std::vector<std::string>& lines) {
    Design d;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int row = static_cast<int>(i) + 2;
        d.setRow(row, "  " + cp437::fromUtf8(lines[i]));
        // Every column of a row takes the row's number as its colour, so moving cells along a row
        // leaves the colours equal.
        for (int c = 1; c <= Design::kCols; ++c) d.setColour(row, c, static_cast<uint8_t>(row));
    }
    return d;
}

TEST(MirrorBlock, AMixedDrawingComesOutMirroredAndTwiceAsItWas) {
    const Design original = drawing({
        "╒══╤══╕ab",
        "│◄ │▌ ╟─(",
        "╞══╪══╡[>",
        "└──┴──┘/ ",
    });
    // Rows 2 to 5 and columns 3 to 11: exactly the nine characters of each line.
    const Rect area{2, 3, 5, 11};
    Design d = original;
    // Each row is reversed within the area and each character replaced by its mirror image. For
    // example, "│◄ │▌ ╟─(" reverses to "(─╟ ▌│ ◄│" and becomes ")─╢ ▐│ ►│".
    mirrorBlock(d, area);
    const Design expected = drawing({
        "ba╒══╤══╕",
        ")─╢ ▐│ ►│",
        "<]╞══╪══╡",
        " \\└──┴──┘",
    });
    for (int r = 1; r <= Design::kRows; ++r) EXPECT_EQ(d.row(r), expected.row(r)) << r;
    EXPECT_EQ(d, expected);  // colours moved along the rows, which are one colour each
    mirrorBlock(d, area);
    EXPECT_EQ(d, original);
}

TEST(FlipBlock, AMixedDrawingComesOutUpsideDownAndTwiceAsItWas) {
    const Design original = drawing({
        "╓──╥──┐▀",
        "║▲ ║↑ │/",
        "╟──╫──┤ ",
        "╙──╨──┘▄",
    });
    // Columns 3 to 10 hold the eight characters of each line.
    const Rect area{2, 3, 5, 10};
    Design d = original;
    // Colours follow their characters: give one cell a colour of its own.
    d.setColour(3, 4, 0x4E);
    flipBlock(d, area);
    Design expected = drawing({
        "╓──╥──┐▀",
        "╟──╫──┤ ",
        "║▼ ║↓ │\\",
        "╙──╨──┘▄",
    });
    // Rows 2 and 5 swap, 3 and 4 swap: each row's colour goes with it.
    for (int c = 1; c <= Design::kCols; ++c) {
        for (int r = 2; r <= 5; ++r) {
            const bool inside = c >= 3 && c <= 10;
            // Inside the area, row r takes the colour of row 7 − r (2 with 5, 3 with 4); cells
            // outside keep their own row's colour.
            expected.setColour(r, c, static_cast<uint8_t>(inside ? 7 - r : r));
        }
    }
    // The cell coloured at (3, 4) lands on row 4 after the flip.
    expected.setColour(4, 4, 0x4E);
    for (int r = 1; r <= Design::kRows; ++r) EXPECT_EQ(d.row(r), expected.row(r)) << r;
    EXPECT_EQ(d, expected);
    flipBlock(d, area);
    // A second flip brings the extra colour back to (3, 4) along with everything else.
    Design back = original;
    back.setColour(3, 4, 0x4E);
    EXPECT_EQ(d, back);
}

TEST(MirrorBlock, TheMiddleColumnOfAnOddWidthTakesItsImageInPlace) {
    Design d;
    d.setRow(1, cp437::fromUtf8("a┌b"));
    // With width 3, 'a' and 'b' swap ends while the middle ┌ stays in column 2 as its mirror image
    // ┐.
    mirrorBlock(d, Rect{1, 1, 1, 3});
    EXPECT_EQ(d.row(1).substr(0, 3), cp437::fromUtf8("b┐a"));
    // A one-cell area changes only that cell's character, turning ┐ into ┘.
    flipBlock(d, Rect{1, 2, 1, 2});
    EXPECT_EQ(d.row(1).substr(0, 3), cp437::fromUtf8("b┘a"));
}

}  // namespace
}  // namespace glyph
