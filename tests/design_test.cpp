// The Design value: rows, cells, blocks and screen-file bytes.
#include "design/design.h"

#include <gtest/gtest.h>

namespace glyph {
namespace {

Design sample() {
    Design d;
    d.setRow(1, "abc");
    d.setRow(24, std::string(85, 'z'));  // cut to 80
    d.set(12, 80, 0xDB);
    return d;
}

TEST(Design, RowsArePaddedOrCutAndCopiesAreSnapshots) {
    Design d = sample();
    EXPECT_EQ(d.row(1), "abc" + std::string(77, ' '));
    EXPECT_EQ(d.row(24), std::string(80, 'z'));
    EXPECT_EQ(d.at(12, 80), 0xDB);
    EXPECT_FALSE(d.blank());
    EXPECT_TRUE(d.rowBlank(2));
    Design copy = d;
    d.set(1, 1, 'X');
    EXPECT_EQ(copy.at(1, 1), 'a');
    EXPECT_NE(copy, d);
    EXPECT_TRUE(Design().blank());
}

TEST(Design, ScreenFileBytesRoundTrip) {
    const Design d = sample();
    const std::string bytes = d.screenFileBytes();
    ASSERT_EQ(bytes.size(), Design::kScreenFileBytes);
    EXPECT_EQ(bytes.substr(0, 82), "abc" + std::string(77, ' ') + "\r\n");
    EXPECT_EQ(Design::fromScreenFile(bytes), d);
    // Lenient: short lines, a missing last line end, nothing after the last line.
    Design short_ = Design::fromScreenFile("hi\r\nthere");
    EXPECT_EQ(short_.row(1).substr(0, 3), "hi ");
    EXPECT_EQ(short_.row(2).substr(0, 6), "there ");
    EXPECT_TRUE(short_.rowBlank(3));
}

TEST(Design, BlocksInAnyDirectionAndClippedAtTheEdges) {
    Design d;
    d.setRow(3, "  ABCD");
    d.setRow(4, "  EFGH");
    // The same rectangle from either pair of corners.
    EXPECT_EQ(Rect::spanning(4, 5, 3, 3), (Rect{3, 3, 4, 5}));
    EXPECT_EQ(d.block(Rect::spanning(4, 5, 3, 3)), (std::vector<std::string>{"ABC", "EFG"}));
    struct Case {
        int row, col;
        int probeRow, probeCol;
        uint8_t expected;
    };
    const Case cases[] = {
        {1, 1, 1, 1, 'A'},     {1, 1, 2, 3, 'G'}, {24, 79, 24, 80, 'B'},
        {24, 79, 24, 79, 'A'},  // the second row and column fall outside and are dropped
        {0, 0, 1, 1, 'F'},      // rows and columns before the first are dropped too
    };
    for (const Case& c : cases) {
        Design target;
        target.putBlock(c.row, c.col, {"ABC", "EFG"});
        EXPECT_EQ(target.at(c.probeRow, c.probeCol), c.expected) << c.row << "," << c.col;
    }
    Design filled;
    filled.fill({2, 2, 3, 4}, 0xB0);
    EXPECT_EQ(filled.row(2).substr(0, 5), " \xB0\xB0\xB0 ");
    EXPECT_EQ(filled.row(3).substr(0, 5), " \xB0\xB0\xB0 ");
    EXPECT_TRUE(filled.rowBlank(4));
}

}  // namespace
}  // namespace glyph
