// Moving a block as one piece to the middle of the design, across or down.
#include <gtest/gtest.h>

#include "console/cp437.h"
#include "design/design.h"
#include "layout/centering.h"

namespace glyph {
namespace {

// A box `width` wide and `height` high drawn with its top-left corner at (top, left),
// every cell of it in `colour`.
void drawBox(Design& d, int top, int left, int width, int height, uint8_t colour) {
    // Edge rows take one code, edge columns another and the inside takes 'x'; the four corners get
    // four different codes, so a block copied with a wrong offset shows up as a mismatch.
    for (int r = top; r < top + height; ++r) {
        for (int c = left; c < left + width; ++c) {
            const bool edgeRow = r == top || r == top + height - 1;
            const bool edgeCol = c == left || c == left + width - 1;
            uint8_t code = edgeRow ? 196 : edgeCol ? 179 : 'x';
            // A corner is both an edge row and an edge column, and edge rows win in the choice
            // just made, so corners are overwritten here.
            if (edgeRow && edgeCol)
                code = r == top ? (c == left ? 218 : 191) : (c == left ? 192 : 217);
            d.set(r, c, code);
            d.setColour(r, c, colour);
        }
    }
}

// Worked through the rounding: width 3 gives 41 - 1.5, rounded to 2, so column 39; width 7 gives
// 41 - 3.5, rounded to 4, so 37; width 79 gives 41 - 39.5, rounded to 40, so 1. The starting
// column never changes where the box lands.
TEST(CenterBlock, ABoxMovesWholeToTheColumnsCentringARowOfItsWidthGives) {
    // width, where it starts now, where it starts after (41 - width/2 rounded to even).
    const struct {
        int width, from, to;
    } cases[] = {{3, 1, 39},  {4, 70, 39},  {5, 2, 39}, {6, 10, 38}, {7, 60, 37},
                 {11, 1, 35}, {12, 69, 35}, {79, 2, 1}, {80, 1, 1}};
    for (const auto& c : cases) {
        Design d;
        // A full row just above the box and outside the block, which must come through unchanged.
        d.setRow(2, std::string(80, '.'));
        drawBox(d, 3, c.from, c.width, 4, 0x1E);
        const Design before = d;
        // Rect is top, left, bottom, right, all inclusive: rows 3 to 6 and the box's own columns.
        const Rect block{3, c.from, 6, c.from + c.width - 1};
        const Rect moved = centerBlockHorizontally(d, block, 0x47);
        EXPECT_EQ(moved, (Rect{3, c.to, 6, c.to + c.width - 1})) << "width " << c.width;
        for (int r = 1; r <= Design::kRows; ++r) {
            for (int col = 1; col <= Design::kCols; ++col) {
                SCOPED_TRACE("width " + std::to_string(c.width) + " at " + std::to_string(r) + "," +
                             std::to_string(col));
                // The new position is tested first, so where the old and new places overlap the
                // moved copy wins; only cells the box left behind must be blank in the fill colour
                // 0x47.
                if (moved.contains(r, col)) {
                    // The source column shifts back by the move: width 3 moved from 1 to 39 reads
                    // column 40 from column 2.
                    const int from = col - c.to + c.from;
                    EXPECT_EQ(d.at(r, col), before.at(r, from));
                    EXPECT_EQ(d.colour(r, col), before.colour(r, from));
                } else if (block.contains(r, col)) {
                    EXPECT_EQ(d.at(r, col), ' ');
                    EXPECT_EQ(d.colour(r, col), 0x47);
                } else {
                    EXPECT_EQ(d.at(r, col), before.at(r, col));
                    EXPECT_EQ(d.colour(r, col), before.colour(r, col));
                }
            }
        }
    }
}

// A one-row block that spans exactly its text must land where centring the whole row puts it, for
// every width, starting both at column 1 and at 81 - width, where the text ends at column 80.
TEST(CenterBlock, OneRowLandsWhereCentringThatRowPutsIt) {
    for (int width = 1; width <= 80; ++width) {
        for (int from : {1, 81 - width}) {
            Design byBlock;
            byBlock.setRow(9, std::string(static_cast<size_t>(from - 1), ' ') +
                                  std::string(static_cast<size_t>(width), '#'));
            Design byRow = byBlock;
            centerBlockHorizontally(byBlock, Rect{9, from, 9, from + width - 1}, 0x07);
            centerRow(byRow, 9);
            EXPECT_EQ(byBlock.row(9), byRow.row(9)) << "width " << width << " from " << from;
        }
    }
}

// Full-width rows starting at the top or ending at the bottom: the block rule must match centring
// the whole design, keep the height and stay within rows 1 to 24.
TEST(CenterBlock, RowsSpanningTheDesignLandWhereCentringTheDesignPutsThem) {
    for (int height = 1; height <= 24; ++height) {
        for (int from : {1, 25 - height}) {
            Design byBlock;
            for (int r = from; r < from + height; ++r)
                byBlock.setRow(r, "row " + std::to_string(r));
            Design byDesign = byBlock;
            const Rect moved =
                centerBlockVertically(byBlock, Rect{from, 1, from + height - 1, 80}, 0x07);
            centerVertically(byDesign);
            EXPECT_EQ(byBlock, byDesign) << "height " << height << " from " << from;
            EXPECT_EQ(moved.height(), height);
            EXPECT_GE(moved.top, 1);
            EXPECT_LE(moved.bottom, 24);
        }
    }
}

// Height 2 gives 13 - 0.5, rounded to 0, so row 13; height 6 gives 13 - 2.5, rounded to 2, so row
// 11.
TEST(CenterBlock, ABoxMovesDownOrUpWithItsColoursAndLeavesBlanks) {
    // height, top now, top after (13 - (height - 1)/2 rounded to even).
    const struct {
        int height, from, to;
    } cases[] = {{2, 1, 13}, {3, 20, 12}, {4, 1, 11}, {5, 2, 11}, {6, 19, 11}, {24, 1, 1}};
    for (const auto& c : cases) {
        Design d;
        drawBox(d, c.from, 30, 10, c.height, 0x2F);
        Design expected;
        for (int r = 1; r <= 24; ++r) {
            for (int col = 30; col < 40; ++col) expected.setColour(r, col, 0x05);
        }
        drawBox(expected, c.to, 30, 10, c.height, 0x2F);
        // Only columns 30 to 39 change: rows the box left keep the fill colour 0x05, rows it now
        // covers hold the redrawn box, and every other row goes back to the default colour.
        for (int r = 1; r <= 24; ++r) {
            for (int col = 30; col < 40; ++col) {
                const bool inOld = r >= c.from && r < c.from + c.height;
                const bool inNew = r >= c.to && r < c.to + c.height;
                if (!inOld && !inNew) expected.setColour(r, col, Design::kDefaultColour);
            }
        }
        const Rect moved =
            centerBlockVertically(d, Rect{c.from, 30, c.from + c.height - 1, 39}, 0x05);
        EXPECT_EQ(moved, (Rect{c.to, 30, c.to + c.height - 1, 39})) << "height " << c.height;
        EXPECT_EQ(d, expected) << "height " << c.height;
    }
}

}  // namespace
}  // namespace glyph
